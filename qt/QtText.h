// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

#include "platform/CString.h"

namespace kelvane {

// CString holds 8-bit text, which on this platform is UTF-8 wherever a
// window shows it (captions, labels, list rows, drawn text); Qt holds
// UTF-16. A byte that begins no UTF-8 character shows as U+FFFD.
inline QString toQString(const CString& text)
{
    return QString::fromUtf8(text.GetString(), text.GetLength());
}

inline CString fromQString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return CString(bytes.constData(), static_cast<int>(bytes.size()));
}

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::toQString;
using kelvane::fromQString;
#endif
