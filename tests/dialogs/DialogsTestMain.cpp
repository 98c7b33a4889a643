// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/MessageBox.h"

// Widgets need a QApplication; without a display they run offscreen. A
// message box would block the run, so an unexpected message fails the test
// that showed it instead; tests that expect one record it.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    SetMessageBoxHandler([](const CString& text, UINT) {
        ADD_FAILURE() << "unexpected message box: " << text.GetString();
        return IDOK;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
