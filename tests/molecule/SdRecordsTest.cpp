// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "molecule/CMolecule.h"
#include "molecule/SdRecords.h"

namespace {

// A plain copy of what a record held, so that results outlive the iteration and whole lists can be
// compared at once.
struct Seen {
    long number;
    std::string name;
    std::string text;

    bool operator==(const Seen& other) const
    {
        return number == other.number && name == other.name && text == other.text;
    }
};

// Lets a failed comparison print its values; the brackets make empty names and trailing blanks
// visible.
std::ostream& operator<<(std::ostream& out, const Seen& seen)
{
    return out << seen.number << " [" << seen.name << "] [" << seen.text << "]";
}

// Iterating may use up the records: over a stream, a second call gives what the first left behind.
std::vector<Seen> seen(SdRecords& records)
{
    std::vector<Seen> result;
    for (const SdRecord& record : records) {
        result.push_back({record.number, record.Name().str(), record.text.str()});
    }
    EXPECT_FALSE(records.Failed());
    return result;
}

// Gives its text, then fails the way a broken file or pipe does.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string text) : m_text(std::move(text)) {}

protected:
    // The first call exposes the whole text as the read area, straight from m_text. The next one,
    // made when that is used up, throws; std::istream catches this and sets its bad bit. The text
    // needs at least one byte, as its first is returned.
    int_type underflow() override
    {
        if (m_given) {
            throw std::runtime_error("device gone");
        }
        m_given = true;
        setg(&m_text[0], &m_text[0], &m_text[0] + m_text.size());
        return traits_type::to_int_type(m_text[0]);
    }

private:
    std::string m_text;
    bool m_given = false;
};

}  // namespace

TEST(SdRecords, GivesEachRecordWithItsNumberNameAndText)
{
    struct Case {
        const char* what;
        std::string input;
        std::vector<Seen> records;
    };
    // The name is the first line without its trailing CRs: "name \r\r" gives "name " with the
    // blank kept. The text keeps the bytes of that line as they were, and an empty record still
    // takes a number.
    const Case cases[] = {
        {"empty input", "", {}},
        {"white space only", " \n\r\n\t\n", {}},
        {"a molfile without terminator", "water\nline 2\n", {{1, "water", "water\nline 2\n"}}},
        {"two records", "first\nx\n$$$$\nsecond\ny\n$$$$\n",
         {{1, "first", "first\nx\n"}, {2, "second", "second\ny\n"}}},
        {"no final terminator", "first\n$$$$\nsecond\n", {{1, "first", "first\n"}, {2, "second", "second\n"}}},
        {"CRLF lines and terminators", "first\r\nx\r\n$$$$\r\nsecond\r\n$$$$\r\n",
         {{1, "first", "first\r\nx\r\n"}, {2, "second", "second\r\n"}}},
        {"trailing CRs and blanks of the name line", "name \r\r\nx\n$$$$\n", {{1, "name ", "name \r\r\nx\n"}}},
        {"an empty name line", "\nx\n$$$$\n", {{1, "", "\nx\n"}}},
        {"a record of one line without line end", "only", {{1, "only", "only"}}},
        {"an empty record between terminators", "a\n$$$$\n$$$$\n", {{1, "a", "a\n"}, {2, "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SdRecords fromText{CString(c.input)};
        EXPECT_EQ(seen(fromText), c.records) << "from a CString";
        SdRecords fromBytes(c.input.data(), c.input.size());
        EXPECT_EQ(seen(fromBytes), c.records) << "from bytes";
        std::istringstream in(c.input);
        SdRecords fromStream(in);
        EXPECT_EQ(seen(fromStream), c.records) << "from a stream";
    }
}

TEST(SdRecords, EmbeddedZeroBytesStayInTheText)
{
    // The length is spelled out because a plain literal would end at the zero byte: 4 bytes of
    // text and 5 of terminator make 9.
    const std::string input("a\0b\n$$$$\n", 9);
    SdRecords records(input.data(), input.size());
    const std::vector<Seen> result = seen(records);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].text, std::string("a\0b\n", 4));
}

TEST(SdRecords, NullBytesReadAsEmptyInput)
{
    // The size is not 0 here on purpose: a null pointer counts as empty input whatever size comes
    // with it.
    SdRecords records(nullptr, 100);
    EXPECT_TRUE(seen(records).empty());
}

TEST(SdRecords, TextIsReadAgainFromTheStartAndAStreamGoesOn)
{
    const std::string input = "a\n$$$$\nb\n$$$$\nc\n$$$$\n";
    // The braces are needed, since with parentheses this line would declare a function taking a
    // CString named input. The temporary CString ends with this statement, so the object must hold
    // the text itself for both readings.
    SdRecords text{CString(input)};
    const std::vector<Seen> first = seen(text);
    EXPECT_EQ(seen(text), first);

    std::istringstream in(input);
    SdRecords stream(in);
    // begin already takes the first record from the stream. Asking for it again in seen therefore
    // starts at "b", numbered 2, and leaves nothing for the last call.
    SdRecords::iterator it = stream.begin();
    ASSERT_NE(it, stream.end());
    EXPECT_EQ(it->Name().str(), "a");
    const std::vector<Seen> rest = seen(stream);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].number, 2);
    EXPECT_EQ(rest[0].name, "b");
    EXPECT_TRUE(seen(stream).empty());
}

TEST(SdRecords, AFailingStreamGivesTheRecordsBeforeAndSaysSo)
{
    FailingBuffer buffer("a\n$$$$\n");
    std::istream in(&buffer);
    SdRecords records(in);
    std::vector<std::string> names;
    // This loop is written out because seen expects Failed to be false. The record "a" is complete
    // before the buffer throws, so it is delivered, and the failure shows after the loop.
    for (const SdRecord& record : records) {
        names.push_back(record.Name().str());
    }
    EXPECT_EQ(names, std::vector<std::string>{"a"});
    EXPECT_TRUE(records.Failed());
}

TEST(SdRecords, EachRecordGoesStraightIntoAMolecule)
{
    const std::string water =
        "water\n  test\n\n"
        "  1  0  0  0  0  0  0  0  0  0999 V2000\n"
        "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "M  END\n";
    const std::string methane =
        "methane\n  test\n\n"
        "  1  0  0  0  0  0  0  0  0  0999 V2000\n"
        "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "M  END\n";
    std::vector<std::string> formulas;
    // The records carry no terminator line, so their text can be parsed as a molfile as it stands.
    // Each molfile lists one heavy atom, and the H2 and H4 in the formulas come from the hydrogens
    // the molecule adds.
    for (const SdRecord& record : SdRecords(CString(water + "$$$$\n" + methane + "$$$$\n"))) {
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(record.text)) << record.number;
        formulas.push_back(molecule.GetFormula().str());
    }
    EXPECT_EQ(formulas, (std::vector<std::string>{"H2O", "CH4"}));
}
