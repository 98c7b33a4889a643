#include "qt/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/MessageBox.h"
#include "qt/QtText.h"

namespace kelvane {

int ShowQtMessageBox(const CString& text, UINT type)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return WriteMessageToStandardError(text, type);
    }
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), toQString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
    return IDOK;
}

}  // namespace kelvane
