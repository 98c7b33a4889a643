// SPDX-License-Identifier: BSD-3-Clause
// A Qt Widgets host of the Kelvane library. `kelvane-qt-host [FILE]` opens
// the main window (with FILE read); `kelvane-qt-host --check FILE [PNG [WxH]]`
// reads and draws FILE off screen (into PNG when given, the window 640 x 480
// or WxH), prints a line and exits, so a build can be checked without a user.

#include <QApplication>
#include <QPixmap>
#include <QTextStream>

#include "HostWindow.h"
#include "platform/MessageBox.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool check = arguments.size() >= 3 && arguments.size() <= 5 && arguments[1] == "--check";
    if (check) {
        // The library shows its messages (a format error, say) in modal
        // boxes; a check run has no user to press OK.
        SetMessageBoxHandler([](const CString& text, UINT) {
            QTextStream(stderr) << QString::fromLocal8Bit(text.GetString(), text.GetLength()) << "\n";
            return IDOK;
        });
    }
    HostWindow window;
    const QString file = check ? arguments[2] : arguments.value(1);
    QString reason;
    if (!file.isEmpty() && !window.openMolfile(file, &reason)) {
        QTextStream(stderr) << file << " cannot be opened: " << reason << "\n";
        return 1;
    }
    if (check) {
        const QStringList size = arguments.value(4, "640x480").split('x');
        window.resize(size.value(0).toInt(), size.value(1).toInt());
        const QPixmap picture = window.grab();
        if (arguments.size() >= 4 && !picture.save(arguments[3])) {
            QTextStream(stderr) << "cannot write " << arguments[3] << "\n";
            return 1;
        }
        QTextStream(stdout) << "opened " << file << ": " << window.molecule().GetNumAtoms() << " atoms\n";
        return 0;
    }
    window.show();
    return application.exec();
}
