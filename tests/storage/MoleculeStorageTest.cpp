// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "storage/CompressedString.h"
#include "tests/storage/SameMolecule.h"
#include "tests/storage/StorageTestSupport.h"

using namespace storage_test;

namespace {

// Checks that a molecule can hand out its molfile text in compressed form and take either form
// back. Most tests make the compressed text with one CMolecule, feed it to another, then compare
// text, atoms and bonds with a molecule that read the plain text. This helper goes round CMolecule
// and unpacks with CompressedString itself, so a round trip is judged apart from the molecule's
// own reading. Where a RecordingMessageBox is used, it has to exist before the calls whose
// messages are counted.
CString decompressed(const CString& text)
{
    CompressedString storage(text);
    EXPECT_TRUE(storage.Decompress());
    return textOf(storage);
}

}  // namespace

TEST(MoleculeStorage, CompressedMolfileStringReadsBackAndLeavesTheTextAlone)
{
    RecordingMessageBox messages;
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(benzeneMolfile()));
    const CString compressed = molecule.GetCompressedMolfileString();
    EXPECT_TRUE(CompressedString(compressed).IsCompressed());
    EXPECT_EQ(decompressed(compressed), benzeneMolfile());
    // Asking for the compressed form must not swap the stored text for it.
    EXPECT_EQ(molecule.GetMolfileString(), benzeneMolfile());
    EXPECT_TRUE(messages.texts().empty());
}

TEST(MoleculeStorage, CompressedMolfileStringOfNoTextOrCompressedText)
{
    RecordingMessageBox messages;
    CMolecule empty;
    EXPECT_TRUE(empty.GetCompressedMolfileString().IsEmpty());

    // Text stored already compressed is handed out as it is.
    CMolecule source;
    source.ParseLines2(benzeneMolfile());
    const CString form = source.GetCompressedMolfileString();
    CMolecule stored;
    stored.ParseLines2(form);
    EXPECT_EQ(stored.GetCompressedMolfileString(), form);
    EXPECT_TRUE(messages.texts().empty());
}

TEST(MoleculeStorage, ParseReadsCompressedAndPlainTextLikeParseLines)
{
    auto files = exampleMolfiles();
    // exampleMolfiles gives an empty list when the directory cannot be read, so without this the
    // test would pass on benzene alone.
    ASSERT_FALSE(files.empty()) << "no molfiles in examples/";
    std::vector<Bytes> texts = {benzeneMolfile()};
    for (const auto& file : files) {
        texts.push_back(readFile(file));
    }
    for (const Bytes& text : texts) {
        SCOPED_TRACE(text.substr(0, text.find('\n')));
        const CString plain = toCString(text);
        CMolecule expected;
        expected.ParseLines(plain);

        CMolecule source;
        source.ParseLines2(plain);
        CMolecule fromCompressed;
        // The flag true asks for atoms and bonds as well as the text; the plain text below goes
        // through the same call.
        fromCompressed.ParseCompressedString(source.GetCompressedMolfileString(), true);
        expectSameMolecule(fromCompressed, expected);

        CMolecule fromPlain;
        fromPlain.ParseCompressedString(plain, true);
        expectSameMolecule(fromPlain, expected);
    }
}

TEST(MoleculeStorage, WithoutParseOnlyTheTextIsStored)
{
    CMolecule molecule;
    ASSERT_TRUE(molecule.ParseLines(benzeneMolfile()));
    CMolecule other;
    // The counts line announces 2 atoms and 1 bond, unlike the ring's 6 and 6, so a parse that did
    // take place would show in the counts checked below.
    other.ParseLines2("ethane\n\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n");
    molecule.ParseCompressedString(other.GetCompressedMolfileString(), false);
    EXPECT_EQ(molecule.GetMolfileString(), other.GetMolfileString());
    EXPECT_EQ(molecule.GetNumAtoms(), 6);
    EXPECT_EQ(molecule.GetNumBonds(), 6);
}

TEST(MoleculeStorage, DamagedTextIsKeptAsGivenAndReported)
{
    CMolecule source;
    source.ParseLines2(benzeneMolfile());
    const CString compressed = source.GetCompressedMolfileString();
    // Dividing by 8 before multiplying by 4 keeps about half the text and a whole number of
    // four-character groups: 300 characters give 37 * 4 = 148. The cut therefore leaves valid
    // groups but a bzip2 stream that stops early, which bzlib reports as -7, BZ_UNEXPECTED_EOF.
    const CString damaged = compressed.Left(compressed.GetLength() / 8 * 4);
    for (bool parse : {true, false}) {
        SCOPED_TRACE(parse);
        // A fresh recorder in each round keeps the count of 1 to a single call.
        RecordingMessageBox messages;
        CMolecule molecule;
        molecule.ParseCompressedString(damaged, parse);
        EXPECT_EQ(molecule.GetMolfileString(), damaged);
        EXPECT_EQ(molecule.GetNumAtoms(), 0);
        EXPECT_EQ(messages.count("Error decompressing:  -7\n"), 1);
    }
}
