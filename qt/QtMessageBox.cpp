// SPDX-License-Identifier: BSD-3-Clause
#include "qt/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/MessageBox.h"
#include "qt/QtText.h"

namespace kelvane {

namespace {

// Shows a modal Qt message box, or passes the text to standard error when no QApplication exists.
// One function-local string holds the caption: the setter replaces it and the next box reads it.
CString& caption()
{
    static CString s_caption;
    return s_caption;
}

QMessageBox::Icon iconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::Warning;
    }
}

}  // namespace

int ShowQtMessageBox(const CString& text, UINT type)
{
    // A plain QCoreApplication fails this cast just as a missing instance does, and neither can
    // show widgets.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return WriteMessageToStandardError(text, type);
    }
    const QString title = caption().IsEmpty() ? QCoreApplication::applicationName() : toQString(caption());
    QMessageBox box(iconOf(type), title, toQString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
    return IDOK;
}

CString SetQtMessageBoxCaption(const CString& text)
{
    // Copied before the assignment, because caption() returns a reference to the string about to
    // be overwritten.
    CString previous = caption();
    caption() = text;
    return previous;
}

}  // namespace kelvane
