// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "molecule/SdRecordReader.h"

namespace {

// Gives its text a piece at a time, so record and line boundaries fall
// across reads wherever the pieces end.
class PieceSource : public ByteSource {
public:
    PieceSource(std::string text, size_t pieceBytes) : m_text(std::move(text)), m_pieceBytes(pieceBytes) {}

    // Hands out the smallest of the room in the buffer, the piece size and what is left, so the
    // last term brings the result to 0 at the end of the text. A piece size of 0 would look like
    // the end at once. This source does not fail, and its reason stays empty.
    long Read(char* buffer, size_t size) override
    {
        const size_t count = std::min({size, m_pieceBytes, m_text.size() - m_offset});
        std::memcpy(buffer, m_text.data() + m_offset, count);
        m_offset += count;
        return static_cast<long>(count);
    }
    const std::string& Reason() const override { return m_reason; }

private:
    std::string m_text;
    size_t m_pieceBytes;
    size_t m_offset = 0;
    std::string m_reason;
};

std::vector<SdRecord> readAll(SdRecordReader& reader)
{
    std::vector<SdRecord> records;
    SdRecord record;
    // Next fills the same record again on each turn, so a copy is stored. It also means that flags
    // such as oversized must be set afresh for each record. The loop merely stops on false, which
    // is why Failed is asked afterwards.
    while (reader.Next(record)) {
        records.push_back(record);
    }
    EXPECT_FALSE(reader.Failed());
    return records;
}

std::vector<SdRecord> readAll(const std::string& text, size_t pieceBytes = size_t(1) << 20)
{
    PieceSource source(text, pieceBytes);
    SdRecordReader reader(source);
    return readAll(reader);
}

// The records of text read as ranges of rangeBytes each, one reader per
// range, numbered on across them; the readers share one small buffer.
std::vector<SdRecord> readInRanges(const std::string& text, size_t rangeBytes)
{
    // One reader is finished before the next is built, so they can take turns with the buffer.
    // Bytes of the previous range are still in it when a new reader starts.
    static char buffer[4096];
    std::vector<SdRecord> records;
    // The test for begin == 0 gives an empty text one range too. For 10 bytes in ranges of 4 the
    // starts are 0, 4 and 8, with lengths 4, 4 and UINT64_MAX, so the last range is open-ended.
    for (size_t begin = 0; begin == 0 || begin < text.size(); begin += rangeBytes) {
        SdRange range;
        range.skipFirst = begin > 0;
        // A reader sees nothing before its own start, so it has to be told whether the byte before
        // it ended a line. Otherwise "$$$$" in the middle of a line could pass for a terminator.
        range.atLineStart = begin == 0 || text[begin - 1] == '\n';
        range.length = begin + rangeBytes < text.size() ? rangeBytes : UINT64_MAX;
        // The source runs on to the end of the whole text, not just of the range, so that a record
        // begun inside the range can be finished beyond it.
        PieceSource source(text.substr(begin), 3);
        SdRecordReader reader(source, range, buffer, sizeof buffer);
        // Taken before the loop because records grows inside it. Each reader numbers from 1, so
        // after two earlier records the first one of the next range becomes 1 + 2 = 3.
        const long before = static_cast<long>(records.size());
        for (SdRecord& record : readAll(reader)) {
            record.number += before;
            records.push_back(std::move(record));
        }
    }
    return records;
}

std::vector<std::string> texts(const std::vector<SdRecord>& records)
{
    std::vector<std::string> result;
    for (size_t i = 0; i < records.size(); ++i) {
        // The numbers are checked on the way, so comparing two results of this function also
        // covers gapless numbering from 1.
        EXPECT_EQ(records[i].number, static_cast<long>(i + 1));
        result.push_back(records[i].text.str());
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
        {"terminators with many blanks", "a\n$$$$     \t  \nb\n$$$$          \n\n", {"a\n", "b\n"}},
        {"a byte-order mark at the start is no part of the first record", "\xEF\xBB\xBF" "a\n$$$$\nb\n",
         {"a\n", "b\n"}},
        {"a byte-order mark later is text", "a\n$$$$\n\xEF\xBB\xBF" "b\n", {"a\n", "\xEF\xBB\xBF" "b\n"}},
        {"a file of a byte-order mark alone has no record", "\xEF\xBB\xBF", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts(readAll(c.file)), c.records) << c.what;
        EXPECT_EQ(texts(readAll(c.file, 1)), c.records) << c.what << ", a byte at a time";
        // Trying all lengths up to the file size puts a range start at each byte in turn,
        // including inside terminators, CR LF pairs and the byte-order mark. An empty file skips
        // this loop.
        for (size_t rangeBytes = 1; rangeBytes <= c.file.size(); ++rangeBytes) {
            EXPECT_EQ(texts(readInRanges(c.file, rangeBytes)), c.records) << c.what << ", ranges of " << rangeBytes;
        }
    }
}

TEST(SdRecordReader, SaysWhichRecordsADollarLineEnded)
{
    const std::vector<SdRecord> sd = readAll("a\n$$$$\nb\n$$$$\nc\n");
    ASSERT_EQ(sd.size(), 3u);
    EXPECT_TRUE(sd[0].terminated);
    EXPECT_TRUE(sd[1].terminated);
    EXPECT_FALSE(sd[2].terminated) << "text after the last terminator";
    const std::vector<SdRecord> molfile = readAll("a\nb\nc\n");
    ASSERT_EQ(molfile.size(), 1u);
    EXPECT_FALSE(molfile[0].terminated);
}

TEST(SdRecordReader, KeepsLinesThatSpanItsBuffer)
{
    const std::string longLine(700000, 'x');
    const std::vector<SdRecord> records = readAll(longLine + "\n$$$$\nb\n$$$$\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text.str(), longLine + "\n");
    EXPECT_EQ(records[1].text, "b\n");
    // Hundreds of these ranges start inside the long line. They must give no record of their own,
    // or the list would hold more than the two of the plain reading.
    EXPECT_EQ(texts(readInRanges(longLine + "\n$$$$\nb\n$$$$\n", 1000)), texts(records));
}

TEST(SdRecordReader, OversizedRecordIsMarkedAndTheNextOneIsRead)
{
    const std::string line(1000, 'x');
    std::string file;
    // Adds 1001 bytes a turn until the first record is just over the limit. The terminator comes
    // after that, so the reader has to pass over the excess to find "next".
    while (file.size() <= SdRecordReader::kMaxRecordBytes) {
        file += line + "\n";
    }
    file += "$$$$\nnext\n$$$$\n";
    const std::vector<SdRecord> records = readAll(file);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].oversized);
    EXPECT_LE(static_cast<size_t>(records[0].text.GetLength()), SdRecordReader::kMaxRecordBytes);
    // Being over the limit marks that record alone; the mark must not stick to the one after it.
    EXPECT_FALSE(records[1].oversized);
    EXPECT_EQ(records[1].text, "next\n");
}

// Texts made of the pieces that matter to the splitting, read in ranges of
// many lengths, give the records of one reading from start to end.
TEST(SdRecordReader, RangesOfRandomTextsGiveTheWholeReading)
{
    const char* const pieces[] = {"$$$$\n", "$$$$ \r\n", "$$$$x\n", "a$$$$\n", "\n", "\r\n", "  ", "M  END\n",
                                  "line\n", "$", "$$", "\n$$$$", "\t\n"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
        }
        const std::vector<std::string> whole = texts(readAll(text));
        // The random length is 1 to 64. It must not be 0, since readInRanges moves on by this
        // amount and would stay at the start for good.
        for (size_t rangeBytes : {size_t(1), size_t(2), size_t(5), size_t(13), size_t(1) + random() % 64}) {
            ASSERT_EQ(texts(readInRanges(text, rangeBytes)), whole) << "ranges of " << rangeBytes << " in\n" << text;
        }
    }
}
