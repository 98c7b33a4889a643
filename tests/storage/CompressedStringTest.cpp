// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "platform/MessageBox.h"
#include "storage/CompressedString.h"
#include "storage/SixBitArmour.h"
#include "tests/storage/StorageTestSupport.h"

// Internal to the library; these tests reach them by name.
using kelvane::decodeSixBit;
using kelvane::encodeSixBit;

using namespace storage_test;

namespace {

// The 13 characters that mark a text as compressed. That is three whole groups of four and one
// character over, so the marker alone decodes to nine bytes. Its first group is the armour of
// "BZh", as KnownGroupsAndWholeGroupsOnly shows.
const char kMarker[] = "@UYX<C51FBICF";

// Compress then Decompress must give the text back byte for byte, with the
// compressed form well-formed in between and nothing shown.
void expectRoundTrip(const Bytes& plain)
{
    // Declared before the storage is used, so that it records every message box the calls below
    // would show.
    RecordingMessageBox messages;
    CompressedString storage(toCString(plain));
    ASSERT_TRUE(storage.Compress());
    ASSERT_TRUE(storage.IsCompressed());
    const CString compressed = textOf(storage);
    EXPECT_EQ(compressed.GetLength() % 4, 0);
    EXPECT_EQ(compressed.Left(13), kMarker);
    // The armour adds '0' to each six-bit value, so 0 to 63 become the 64 characters from '0' to
    // 'o'.
    for (int i = 0; i < compressed.GetLength(); ++i) {
        ASSERT_TRUE(compressed[i] >= '0' && compressed[i] <= 'o') << "character " << i;
    }
    ASSERT_TRUE(storage.Decompress());
    EXPECT_FALSE(storage.IsCompressed());
    // Compared as byte strings with their lengths, so zero bytes inside the text count too.
    EXPECT_TRUE(textOf(storage).str() == plain);
    EXPECT_TRUE(messages.texts().empty());
}

Bytes compressedForm(const Bytes& plain)
{
    CompressedString storage(toCString(plain));
    // A function that returns a value cannot use ASSERT_TRUE. After a failure here the caller goes
    // on with the text as it is.
    EXPECT_TRUE(storage.Compress());
    return textOf(storage).str();
}

}  // namespace

TEST(CompressedStringRoundTrip, ShortTextsOfOneToTwentyBytes)
{
    // Exactly 20 bytes, so the longest prefix is the whole text, with its tab and both newlines.
    const Bytes source = "C1=CC=CC=C1\n\tM  END\n";
    for (size_t length = 1; length <= 20; ++length) {
        SCOPED_TRACE(length);
        expectRoundTrip(source.substr(0, length));
    }
}

TEST(CompressedStringRoundTrip, ZeroBytesAndBytesAbove127)
{
    // Holds each of the 256 byte values once, in ascending order.
    Bytes all;
    for (int i = 0; i < 256; ++i) {
        all += static_cast<char>(i);
    }
    // The explicit lengths matter: built from the literal alone, "a\0b\0" would end at its first
    // zero byte and be a single character.
    const Bytes cases[] = {Bytes(1, '\0'), Bytes(5, '\0'), Bytes("a\0b\0", 4), Bytes("\xff\xfe\x80\x7f", 4), all,
                           all + all + "\r\n"};
    for (const Bytes& text : cases) {
        SCOPED_TRACE(text.size());
        expectRoundTrip(text);
    }
}

TEST(CompressedStringRoundTrip, MolfilesInlineAndLarge)
{
    expectRoundTrip(benzeneMolfile());
    expectRoundTrip(molfileLikeText(1000 * 1000));
}

TEST(CompressedStringRoundTrip, EveryExampleMolfile)
{
    const auto files = exampleMolfiles();
    // Without this, an empty directory would let the loop pass having tested nothing.
    ASSERT_FALSE(files.empty()) << "no molfiles in examples/";
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        expectRoundTrip(readFile(file));
    }
}

TEST(CompressedStringForm, IsThePaddedArmourOfTheBzip2Stream)
{
    // Streams of 37, 38 and 39 bytes get 2, 1 and 3 zero bytes: never 0.
    // (No non-empty text has a shorter stream than 37 bytes.)
    struct Case {
        Bytes plain;
        size_t streamLength;
        int armouredLength;
    };
    // The padding is 3 minus the remainder of the length by 3, so a length that divides evenly
    // gets a whole extra group: 37 and 38 bytes both fill 13 groups (52 characters), but 39 bytes
    // take 14 (56). Zeros in the last case mean that its lengths are not fixed here; only the
    // general formula is checked.
    const Case cases[] = {{"A", 37, 52}, {"AHO", 38, 52}, {"Cl", 39, 56}, {benzeneMolfile(), 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        const Bytes stream = bzip2Stream(c.plain);
        if (c.streamLength != 0) {
            ASSERT_EQ(stream.size(), c.streamLength);
        }
        const Bytes compressed = compressedForm(c.plain);
        if (c.armouredLength != 0) {
            EXPECT_EQ(static_cast<int>(compressed.size()), c.armouredLength);
        }
        EXPECT_EQ(compressed, armour(stream));
        // Integer division: for 38 bytes, 38 / 3 is 12, and 13 groups of four make 52 characters.
        EXPECT_EQ(compressed.size(), (stream.size() / 3 + 1) * 4);
    }
}

TEST(CompressedStringForm, CompressAndDecompressLeaveTheirTargetFormAlone)
{
    RecordingMessageBox messages;
    const CString compressed = toCString(compressedForm(benzeneMolfile()));
    CompressedString already(compressed);
    // True means that the text is in the wanted form, not that work was done. Compressing again
    // would wrap the armour in a second one, which a single Decompress could not undo.
    EXPECT_TRUE(already.Compress());
    EXPECT_EQ(textOf(already), compressed);

    CompressedString plain(benzeneMolfile());
    EXPECT_TRUE(plain.Decompress());
    EXPECT_EQ(textOf(plain), benzeneMolfile());
    EXPECT_TRUE(messages.texts().empty());
}

TEST(CompressedStringForm, TwelveCharactersOrFewerAreNeverCompressed)
{
    RecordingMessageBox messages;
    for (int length = 0; length <= 12; ++length) {
        // Each prefix of the marker itself, the closest a short text can come to looking
        // compressed.
        const CString prefix(kMarker, length);
        CompressedString storage(prefix);
        EXPECT_FALSE(storage.IsCompressed()) << length;
        EXPECT_TRUE(storage.Decompress()) << length;
        EXPECT_EQ(textOf(storage), prefix);
    }
    // All 13 characters are enough. Recognition looks at the start of the text only and does not
    // ask whether a complete stream follows; Decompress finds that out, as the "marker only" case
    // below shows.
    EXPECT_TRUE(CompressedString(CString(kMarker)).IsCompressed());
    EXPECT_TRUE(messages.texts().empty());
}

TEST(CompressedStringForm, EmptyTextStaysEmptyAndCompressFails)
{
    // Its stream has no block, so its armour would lack the marker.
    RecordingMessageBox messages;
    // Braces are needed: with parentheses this line would declare a function instead of an object.
    CompressedString storage{CString()};
    // This failure is silent, unlike those of texts that are too long or grow too much, which show
    // a message.
    EXPECT_FALSE(storage.Compress());
    EXPECT_TRUE(textOf(storage).IsEmpty());
    EXPECT_FALSE(storage.IsCompressed());
    EXPECT_TRUE(storage.Decompress());
    EXPECT_TRUE(messages.texts().empty());
}

TEST(CompressedStringForm, TrailingPartialGroupIsIgnored)
{
    // The armour's length is a multiple of four, so one to three added characters never complete a
    // group. That is why even "zzz", outside the armour's range, does no harm.
    const Bytes compressed = compressedForm(benzeneMolfile());
    for (const char* tail : {"0", "oo", "zzz"}) {
        CompressedString storage(toCString(compressed + tail));
        EXPECT_TRUE(storage.Decompress()) << tail;
        EXPECT_EQ(textOf(storage), benzeneMolfile());
    }
}

TEST(CompressedStringErrors, DamagedOrCutStreamsReportBzip2sCodeAndStay)
{
    const Bytes good = compressedForm(molfileLikeText(5000));
    Bytes flipped = good;
    // Picks a character that surely differs from the old one and is still valid armour, so only
    // the stream's content is wrong.
    flipped[good.size() / 2] = flipped[good.size() / 2] == '0' ? '1' : '0';
    Bytes outOfRange = good;
    // Position 40 lies behind the 13-character marker, so the text still counts as compressed and
    // does reach the decoder.
    outOfRange[40] = '~';
    struct Case {
        const char* name;
        Bytes text;
        const char* message;
    };
    // The cut length is rounded to a multiple of four, so the text ends between groups: 1000
    // characters would be cut to 500, and 1004 also to 500. In bzip2's codes, -7 is an unexpected
    // end of the data and -4 a data error.
    const Case cases[] = {
        {"cut in half", good.substr(0, good.size() / 8 * 4), "Error decompressing:  -7\n"},
        {"marker only", kMarker, "Error decompressing:  -7\n"},
        {"one character changed", flipped, "Error decompressing:  -4\n"},
        {"character outside the armour", outOfRange, "Error decompressing:  -4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageBox messages;
        CompressedString storage(toCString(c.text));
        EXPECT_FALSE(storage.Decompress());
        // A failed Decompress keeps the stored text, so the caller loses nothing.
        EXPECT_EQ(textOf(storage).str(), c.text);
        EXPECT_EQ(messages.count(c.message), 1);
        // Together with the count above: the expected message is shown once, and no other one with
        // it.
        EXPECT_EQ(messages.texts().size(), 1u);
    }
}

TEST(CompressedStringErrors, OutputIsLimitedToFourMebibytes)
{
    const size_t limit = CompressedString::kMaxPlainLength;
    // Exactly at the limit reads back.
    expectRoundTrip(Bytes(limit, 'C'));

    // One byte more: a stream made elsewhere is refused with bzip2's
    // full-output code, not allocated without end.
    for (size_t length : {limit + 1, size_t{8} * limit}) {
        SCOPED_TRACE(length);
        // Built with the test helpers because Compress refuses texts above the limit. The zero
        // bytes shrink to a short stream, so the length of the armour gives no hint of the size of
        // the output.
        const Bytes bomb = armour(bzip2Stream(Bytes(length, '\0')));
        RecordingMessageBox messages;
        CompressedString storage(toCString(bomb));
        EXPECT_FALSE(storage.Decompress());
        EXPECT_EQ(textOf(storage).str(), bomb);
        EXPECT_EQ(messages.count("Error decompressing:  -8\n"), 1);
    }

    // Our own form of such a text would not read back, so it is not made.
    RecordingMessageBox messages;
    // A run of one letter compresses very well, so it is the plain length that makes Compress fail
    // here, not a stream that outgrew its buffer.
    const CString tooLong(Bytes(limit + 1, 'C'));
    CompressedString storage(tooLong);
    EXPECT_FALSE(storage.Compress());
    EXPECT_EQ(textOf(storage), tooLong);
    EXPECT_EQ(messages.count("Error compressing:  -8\n"), 1);
}

TEST(CompressedStringErrors, StreamLongerThanTextPlus1024StaysPlain)
{
    // Random bytes grow by about 1 % under bzip2: past the 1024-byte margin.
    std::mt19937 random(7);
    // The length matters: the growth rises with the text while the margin stays at 1024 bytes, so
    // much shorter noise would fit and compress. The fixed seed gives the same bytes on each run.
    Bytes noise(300000, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(random());
    }
    RecordingMessageBox messages;
    CompressedString storage(toCString(noise));
    EXPECT_FALSE(storage.Compress());
    EXPECT_EQ(textOf(storage).str(), noise);
    EXPECT_EQ(messages.count("Error compressing:  -8\n"), 1);
}

TEST(CompressedStringCopyFragment, ClipsAtTheEndAndRejectsOutsideStarts)
{
    // Ten characters, so valid starts are 0 to 9.
    const CompressedString storage(CString("ABCDEFGHIJ"));
    struct Case {
        int start;
        int length;
        bool result;
        const char* out;
    };
    // A fragment that runs past the end is clipped: start 8 and length 10 leave two characters.
    // With start 9 and INT_MAX the sum of both would overflow an int, so the clipping has to work
    // without it. Length 0 succeeds with an empty result, whereas start 10, a negative start or a
    // negative length fail and leave the output alone.
    const Case cases[] = {
        {8, 10, true, "IJ"},        {0, 10, true, "ABCDEFGHIJ"}, {3, 0, true, ""},
        {9, INT_MAX, true, "J"},    {0, INT_MAX, true, "ABCDEFGHIJ"},
        {10, 1, false, "untouched"}, {-1, 3, false, "untouched"}, {INT_MIN, 3, false, "untouched"},
        {2, -1, false, "untouched"},
    };
    for (const Case& c : cases) {
        CString out("untouched");
        EXPECT_EQ(storage.CopyFragment(out, c.start, c.length), c.result) << c.start << "," << c.length;
        EXPECT_EQ(out, c.out) << c.start << "," << c.length;
    }
    CString out("untouched");
    // An empty text has no valid start, so even a request for nothing at 0 is refused.
    EXPECT_FALSE(CompressedString(CString()).CopyFragment(out, 0, 0));
    EXPECT_EQ(out, "untouched");
}

TEST(CompressedStringObject, CopiesAndMovesKeepBothTexts)
{
    // The length is given so that the part behind the zero byte belongs to the text; a copy that
    // stopped at the zero would keep only "ABC".
    CompressedString source(CString("ABC\0DEF", 7), true);
    CompressedString copied(source);
    CompressedString moved(std::move(source));
    CompressedString assigned;
    assigned = copied;
    CompressedString moveAssigned;
    moveAssigned = std::move(copied);
    // The two objects moved from are checked as well: moving must leave their text in place, as
    // copying does.
    for (const CompressedString* each : {&source, &copied, &moved, &assigned, &moveAssigned}) {
        EXPECT_EQ(textOf(*each), CString("ABC\0DEF", 7));
    }
    moved.SetCompressed(true);
    // The answer comes from the text, which lacks the marker, and not from the flag just set.
    EXPECT_FALSE(moved.IsCompressed());
}

TEST(SixBitArmour, KnownGroupsAndWholeGroupsOnly)
{
    const unsigned char bytes[] = {0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 'B', 'Z', 'h', 0x12, 0x34};
    char text[17];
    // Filler that shows where writing stopped: three groups fill 12 of the 17 characters, and the
    // last five must stay '#'.
    std::fill(std::begin(text), std::end(text), '#');
    encodeSixBit(bytes, text, 11);  // three whole groups; the last two bytes are left out
    // The bytes of "BZh" split into the six-bit values 16, 37, 41 and 40; adding '0' (48) gives
    // '@', 'U', 'Y' and 'X'.
    EXPECT_EQ(std::string(text, 17), "0000oooo@UYX#####");

    unsigned char back[10];
    // One byte more than the nine expected, preset so that a write past the end shows.
    std::fill(std::begin(back), std::end(back), 0xAA);
    decodeSixBit(text, back, 15);  // three whole groups; the '#'s of the fourth are left out
    EXPECT_TRUE(std::equal(bytes, bytes + 9, back));
    EXPECT_EQ(back[9], 0xAA);
}

TEST(SixBitArmour, EveryByteValueRoundTripsAndStaysPrintable)
{
    unsigned char bytes[3 * 256];
    for (int i = 0; i < 256; ++i) {
        bytes[3 * i] = static_cast<unsigned char>(i);
        bytes[3 * i + 1] = static_cast<unsigned char>(255 - i);
        // The cast keeps the low eight bits: 7 * 37 = 259 becomes 3. As 37 is odd, this place also
        // takes every byte value once.
        bytes[3 * i + 2] = static_cast<unsigned char>(i * 37);
    }
    char text[4 * 256];
    encodeSixBit(bytes, text, sizeof bytes);
    EXPECT_TRUE(std::all_of(std::begin(text), std::end(text), [](char ch) { return ch >= '0' && ch <= 'o'; }));
    // The helper pads even whole groups: 768 bytes give it 257 groups, 1028 characters, while
    // encodeSixBit writes 256 groups, 1024 characters. The extra group is cut off before
    // comparing.
    EXPECT_EQ(Bytes(text, sizeof text), armour(Bytes(reinterpret_cast<char*>(bytes), sizeof bytes)).substr(0, sizeof text));
    unsigned char back[3 * 256];
    decodeSixBit(text, back, sizeof text);
    EXPECT_TRUE(std::equal(std::begin(bytes), std::end(bytes), back));
}

TEST(SixBitArmour, CharactersOutsideTheRangeDecodeModulo256)
{
    // Each difference is taken as an 8-bit unsigned value: ' ' - '0' is 240.
    const char text[] = {' ', '~', '\x80', '\xff', 0};
    unsigned char out[3];
    decodeSixBit(text, out, 4);
    EXPECT_EQ(Bytes(reinterpret_cast<char*>(out), 3), unarmour(Bytes(text, 4)));
    // The differences are 240, 78, 80 and 207. Here 240 * 4 = 960, or'ed with 78 / 16 = 4, gives
    // 964, and the cast to a byte leaves 196.
    EXPECT_EQ(out[0], static_cast<unsigned char>((240u << 2) | (78u >> 4)));
    // 80 shifted by six is 5120, whose low byte is 0, so the result is 207 with its two upper bits
    // kept rather than masked to six.
    EXPECT_EQ(out[2], static_cast<unsigned char>((80u << 6) | 207u));
}
