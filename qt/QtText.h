#pragma once

#include <QString>

#include "platform/CString.h"

namespace kelvane {

// CString holds 8-bit Latin-1 text; Qt holds UTF-16. Both ways convert
// byte for character, so every CString survives a round trip.
inline QString toQString(const CString& text)
{
    return QString::fromLatin1(text.GetString(), text.GetLength());
}

inline CString fromQString(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return CString(bytes.constData(), static_cast<int>(bytes.size()));
}

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::toQString;
using kelvane::fromQString;
#endif
