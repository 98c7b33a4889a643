// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/ProgressLine.h"

namespace {

std::string contents(std::FILE* file)
{
    // The same handle was written to, so its position is at the end. The character is held in an
    // int to keep EOF apart from a byte of value 255.
    std::rewind(file);
    std::string text;
    for (int ch; (ch = std::fgetc(file)) != EOF;) {
        text += static_cast<char>(ch);
    }
    return text;
}

}  // namespace

// The line only appears after a second of work, so one wait serves all.
TEST(ProgressLine, NamesTheFileAndTheShareDoneWhenTheSizeIsKnown)
{
    std::FILE* known = std::tmpfile();
    std::FILE* unknown = std::tmpfile();
    {
        // The inner scope destroys both lines before the files are read, which is when the erasing
        // sequence checked below gets written.
        ProgressLine withSize(true, known);
        ProgressLine withoutSize(true, unknown);
        withSize.SetFile("big.sdf", 2000);
        withoutSize.SetFile("stdin", -1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        // 840 of 2000 bytes gives the 42% expected below; a size of -1 stands for unknown, and
        // then no share is shown.
        withSize.Update(120, 840);
        withoutSize.Update(120, 840);
    }
    const std::string line = contents(known);
    // The rate depends on timing, so only the text before and after it is compared. A result of 0
    // from rfind means that the line starts with this text.
    EXPECT_EQ(line.rfind("\rbig.sdf: 120 records, ", 0), 0u) << line;
    EXPECT_NE(line.find(" records/s, 42%\033[K"), std::string::npos) << line;
    // Erased at the end.
    EXPECT_EQ(line.substr(line.size() - 4), "\r\033[K");
    const std::string streamed = contents(unknown);
    EXPECT_EQ(streamed.rfind("\rstdin: 120 records, ", 0), 0u) << streamed;
    EXPECT_EQ(streamed.find('%'), std::string::npos) << streamed;
    std::fclose(known);
    std::fclose(unknown);
}
