// SPDX-License-Identifier: BSD-3-Clause
// Every record of the SD files that rdkit-data ships must read without a
// message and give the element counts, implicit hydrogens included, that
// RDKit gives (derived once into tests/data by
// scripts/derive-rdkit-expectations.py).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "tests/support/SdCorpus.h"

namespace {

// Reduces a molecule to a line such as "C:2 H:6 O:1" for ethanol and compares it with the line
// RDKit's table holds for the same record. The test loads the installed corpus, checks that the
// table has as many rows, then parses record by record and also expects that no message was shown.
std::string elementCounts(CMolecule& molecule)
{
    // The ordered map puts the symbols in a fixed order whatever the order of the atoms, which a
    // comparison of plain text needs.
    std::map<std::string, int> counts;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        ++counts[atom.GetId().str()];
        // Implicit hydrogens join the entry that explicit "H" atoms use. The test for more than
        // zero also keeps a molecule without hydrogen from gaining an "H:0".
        if (atom.GetNumHydrogens() > 0) {
            counts["H"] += atom.GetNumHydrogens();
        }
    }
    std::string text;
    for (const auto& [symbol, count] : counts) {
        text += (text.empty() ? "" : " ") + symbol + ":" + std::to_string(count);
    }
    return text;
}

TEST(Corpus, EveryRdkitSdRecordReadsWithRdkitsElementCounts)
{
    const std::vector<kelvane::test::CorpusRecord> records = kelvane::test::loadSdCorpus();
    if (records.empty()) {
        GTEST_SKIP() << "rdkit-data is not installed (" << kelvane::test::sdCorpusRoot() << ")";
    }
    const kelvane::test::RecordTable expected =
        kelvane::test::loadRecordTable(KELVANE_SOURCE_DIR "/tests/data/rdkit-sd-counts.tsv");
    ASSERT_EQ(expected.size(), records.size()) << "tests/data/rdkit-sd-counts.tsv is out of date";

    for (const kelvane::test::CorpusRecord& record : records) {
        SCOPED_TRACE(record.file + " record " + std::to_string(record.index));
        // A fresh recorder per record, so that a message is blamed on the record that caused it.
        RecordingMessageBox messages;
        CMolecule molecule;
        EXPECT_TRUE(molecule.ParseLines(record.text));
        // The text after << is evaluated only when the expectation fails, and then there is a
        // first message to show.
        EXPECT_TRUE(messages.texts().empty()) << messages.texts().front().str();
        const auto found = expected.find({record.file, record.index});
        ASSERT_NE(found, expected.end());
        EXPECT_EQ(found->second, elementCounts(molecule));
    }
}

}  // namespace
