// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "storage/CompressedString.h"
#include "tests/storage/SameMolecule.h"
#include "tests/storage/StorageTestSupport.h"

// The stored form against the stock bzip2 tool, both ways: strings written
// by other programs must read back, and ours must read in theirs.

using namespace storage_test;

namespace {

std::vector<Bytes> sampleTexts()
{
    std::vector<Bytes> texts = {benzeneMolfile(), Bytes("x\0\xff\x80y", 5), molfileLikeText(300000)};
    for (const auto& file : exampleMolfiles()) {
        texts.push_back(readFile(file));
    }
    return texts;
}

}  // namespace

TEST(Bzip2Tool, DecompressesOurForm)
{
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    for (const Bytes& text : sampleTexts()) {
        SCOPED_TRACE(text.substr(0, text.find('\n')));
        CompressedString storage(toCString(text));
        ASSERT_TRUE(storage.Compress());
        // The decoded armour carries the pad bytes; the tool warns about
        // them after the end of the stream and ignores them.
        writeFile(dir.path() / "ours.bz2", unarmour(textOf(storage).str()));
        ASSERT_EQ(runBzip2("-dc", dir.path() / "ours.bz2", dir.path() / "ours.out"), 0);
        EXPECT_TRUE(readFile(dir.path() / "ours.out") == text);
    }
}

TEST(Bzip2Tool, ItsStreamsReadBackIntoTheSameMolecule)
{
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const auto files = exampleMolfiles();
    ASSERT_FALSE(files.empty()) << "no molfiles in examples/";
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        ASSERT_EQ(runBzip2("-1c", file, dir.path() / "theirs.bz2"), 0);
        const CString stored = toCString(armour(readFile(dir.path() / "theirs.bz2")));
        const CString plain = toCString(readFile(file));

        RecordingMessageBox messages;
        CompressedString storage(stored);
        ASSERT_TRUE(storage.IsCompressed());
        ASSERT_TRUE(storage.Decompress());
        EXPECT_EQ(textOf(storage), plain);

        CMolecule expected;
        expected.ParseLines(plain);
        CMolecule molecule;
        molecule.ParseCompressedString(stored, true);
        expectSameMolecule(molecule, expected);
        EXPECT_TRUE(messages.texts().empty());
    }
}
