// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <string>

#include "app/MessageCollector.h"
#include "app/MoleculeReader.h"

namespace {

const std::string kHeader = "water\n  test\n\n";
// The counts line announces one atom and no bonds, which matches the single atom line below it.
const std::string kTable =
    "  1  0  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n";

// The text the molecule was given of the record: the first of an SD file
// (ended by "$$$$"), or a molfile's only one.
std::string connectionTableOf(const std::string& text, bool ofSdFile = true)
{
    SdRecord record;
    record.number = 1;
    // This flag is what separates the two cases: a record ended by a terminator is cut after its
    // end line, one without is passed on whole.
    record.terminated = ofSdFile;
    record.text = CString(text);
    CMolecule molecule;
    MessageCollector messages;
    MoleculeReader().Read(molecule, record, messages);
    return molecule.GetMolfileString().str();
}

}  // namespace

TEST(MoleculeReader, TheConnectionTableEndsAtTheFirstLineStartingWithMEnd)
{
    struct Case {
        const char* what;
        std::string record;
        std::string table;
    };
    // The data item holds an end line of its own, so a search for the last one instead of the
    // first would keep too much.
    const std::string data = "> <note>\nM  END\n\n";
    // An end line in the three header lines does not count, as a title may read like that. Later
    // on only the start of the line matters: "M  ENDING" ends the table, "XM  END" does not.
    // Without such a line the whole text is kept.
    const Case cases[] = {
        {"data items after the end line", kHeader + kTable + "M  END\n" + data, kHeader + kTable + "M  END\n"},
        {"an end line in the header", "M  END\n  test\n\n" + kTable + "M  END\n" + data,
         "M  END\n  test\n\n" + kTable + "M  END\n"},
        {"M elsewhere in lines", kHeader + kTable + "M  CHG  1   1  -1\nXM  END\nM  ENDING\n" + data,
         kHeader + kTable + "M  CHG  1   1  -1\nXM  END\nM  ENDING\n"},
        {"an end line without a line end", kHeader + kTable + "M  END", kHeader + kTable + "M  END"},
        {"no end line", kHeader + kTable + "M  EN", kHeader + kTable + "M  EN"},
        {"an end line cut short", kHeader + kTable + "M  E", kHeader + kTable + "M  E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(connectionTableOf(c.record), c.table) << c.what;
    }
    const std::string molfile = kHeader + kTable + "M  END\n" + data;
    EXPECT_EQ(connectionTableOf(molfile, false), molfile) << "a molfile is read whole, as the library reads it";
}
