/*
 * Checks how a stream is cut into records at lines of four dollar signs, and how the records are
 * numbered. Each small text is read twice, once from a temporary file and once from a pipe fed
 * byte by byte, and both ways must give the same list. The texts are then compared after their
 * numbers have been checked to run from 1. Two larger inputs test a line of 700000 characters and
 * a record beyond the size limit, each followed by a short record that must still come out intact.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/SdRecordReader.h"

namespace {

// Lets unique_ptr close the stream with fclose on each way out of a function.
struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::vector<SdRecord> readAll(const std::string& text)
{
    std::unique_ptr<std::FILE, Closer> file(std::tmpfile());
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::rewind(file.get());
    SdRecordReader reader(file.get());
    std::vector<SdRecord> records;
    SdRecord record;
    while (reader.Next(record)) {
        // Stores a copy, since the same record object is filled again by the next call.
        records.push_back(record);
    }
    // Next returns false at the end of the input as well as on a read error; this tells the two
    // apart.
    EXPECT_EQ(reader.ErrorNumber(), 0);
    return records;
}

// The same through a pipe written one byte at a time, so record and line
// boundaries fall across reads everywhere.
std::vector<SdRecord> readAllTrickled(const std::string& text)
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    // Writing on a second thread lets the reader start while bytes are still arriving, so it meets
    // input that stops in the middle of a line or terminator.
    std::thread writer([&] {
        for (char ch : text) {
            EXPECT_EQ(write(fds[1], &ch, 1), 1);
        }
        // The reader sees the end of the file only once the write end is closed; without this its
        // last read would wait forever.
        close(fds[1]);
    });
    // The stream takes over the read end, so closing it also closes fds[0].
    std::unique_ptr<std::FILE, Closer> file(fdopen(fds[0], "rb"));
    SdRecordReader reader(file.get());
    std::vector<SdRecord> records;
    SdRecord record;
    while (reader.Next(record)) {
        records.push_back(record);
    }
    // The thread uses text and fds by reference, and destroying it unjoined would end the program.
    writer.join();
    return records;
}

std::vector<std::string> texts(const std::vector<SdRecord>& records)
{
    std::vector<std::string> result;
    for (size_t i = 0; i < records.size(); ++i) {
        // Empty records take a number as well: "a", an empty one and "b" are 1, 2 and 3.
        EXPECT_EQ(records[i].number, static_cast<long>(i + 1));
        result.push_back(records[i].text);
    }
    return result;
}

}  // namespace

TEST(SdRecordReader, SplitsRecordsAtDollarLines)
{
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {"a molfile is one record", "a\nb\nc\n", {"a\nb\nc\n"}},
        {"a molfile without final line break", "a\nb", {"a\nb"}},
        {"two records", "a\n$$$$\nb\n$$$$\n", {"a\n", "b\n"}},
        {"CR LF and trailing blanks on the terminator", "a\r\n$$$$ \r\nb\r\n$$$$\r\n", {"a\r\n", "b\r\n"}},
        {"blank text after the last terminator is no record", "a\n$$$$\n\n  \n", {"a\n"}},
        {"text after the last terminator is a record", "a\n$$$$\nb\n", {"a\n", "b\n"}},
        {"an empty record between terminators counts", "a\n$$$$\n$$$$\nb\n$$$$\n", {"a\n", "", "b\n"}},
        {"a line that only starts with $$$$ is not a terminator", "$$$$x\n$$$$\n", {"$$$$x\n"}},
        {"$$$$ inside a line is text", "a $$$$\nb$$$$\n$$$$\n", {"a $$$$\nb$$$$\n"}},
        {"a terminator without line break ends the file", "a\n$$$$", {"a\n"}},
        {"an empty file has no record", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts(readAll(c.file)), c.records) << c.what;
        EXPECT_EQ(texts(readAllTrickled(c.file)), c.records) << c.what << ", through a pipe";
    }
}

TEST(SdRecordReader, KeepsLinesThatSpanItsBuffer)
{
    // The line has to come back whole, and the next record has to start right after its
    // terminator.
    const std::string longLine(700000, 'x');
    const std::vector<SdRecord> records = readAll(longLine + "\n$$$$\nb\n$$$$\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text, longLine + "\n");
    EXPECT_EQ(records[1].text, "b\n");
}

TEST(SdRecordReader, OversizedRecordIsMarkedAndTheNextOneIsRead)
{
    const std::string line(1000, 'x');
    std::string file;
    // Stops at the first line that passes the limit, so the record is too large by at most 1001
    // bytes.
    while (file.size() <= SdRecordReader::kMaxRecordBytes) {
        file += line + "\n";
    }
    file += "$$$$\nnext\n$$$$\n";
    const std::vector<SdRecord> records = readAll(file);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].oversized);
    // The text kept of such a record stays within the limit. The rest up to its terminator must be
    // skipped, or it would turn up in the next record.
    EXPECT_LE(records[0].text.size(), SdRecordReader::kMaxRecordBytes);
    EXPECT_FALSE(records[1].oversized);
    EXPECT_EQ(records[1].text, "next\n");
}
