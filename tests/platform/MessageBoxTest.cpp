// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <thread>

#include "platform/MessageBox.h"

// Checks where AfxMessageBox delivers its text: to a RecordingMessageBox alive on the calling
// thread, otherwise to the handler set for the process. The recorder keeps repeats, so two
// distinct texts in three calls leave three entries.
TEST(MessageBox, RecordingHandlerCountsEachText)
{
    RecordingMessageBox messages;
    AfxMessageBox("one");
    AfxMessageBox("two");
    AfxMessageBox("one");
    EXPECT_EQ(messages.count("one"), 2);
    EXPECT_EQ(messages.count("two"), 1);
    EXPECT_EQ(messages.texts().size(), 3u);
}

TEST(MessageBox, ThreadHandlerOverridesTheProcessHandler)
{
    int processCalls = 0;
    MessageBoxHandler previous = SetMessageBoxHandler([&](const CString&, UINT) {
        ++processCalls;
        return IDOK;
    });
    {
        RecordingMessageBox messages;
        AfxMessageBox("mine");
        EXPECT_EQ(messages.count("mine"), 1);
        std::thread other([] { AfxMessageBox("theirs"); });
        // Joining first means that processCalls is read only after the other thread is done with
        // it.
        other.join();
        EXPECT_EQ(messages.count("theirs"), 0);
    }
    EXPECT_EQ(processCalls, 1);
    // The lambda holds a reference to the local processCalls, so it must be replaced before this
    // function returns.
    SetMessageBoxHandler(previous);
}
