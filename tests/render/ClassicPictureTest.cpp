// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "molecule/CMolecule.h"
#include "platform/RecordingDC.h"

namespace {

// Every call a drawing records, with its arguments, text and the state it
// was made in, as text.
std::string recordedCalls(const RecordingDC& dc)
{
    std::string text;
    char line[160];
    for (const RecordedCall& call : dc.calls()) {
        text += call.name;
        for (const long value : call.args) {
            std::snprintf(line, sizeof line, " %ld", value);
            text += line;
        }
        std::snprintf(line, sizeof line, " |%s| %ld %ld %ld %lu %lu %lu %d %d\n", call.text.GetString(),
                      static_cast<long>(call.font.lfHeight), static_cast<long>(call.font.lfWidth),
                      static_cast<long>(call.pen.lopnWidth.x), static_cast<unsigned long>(call.pen.lopnStyle),
                      static_cast<unsigned long>(call.pen.lopnColor), static_cast<unsigned long>(call.brush.lbColor),
                      call.bkMode, call.mapMode);
        text += line;
    }
    return text;
}

std::uint64_t fnv1a(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char ch : text) {
        hash = (hash ^ ch) * 1099511628211ull;
    }
    return hash;
}

// The classic pictures of molecules without stereo bonds, isotopes,
// radicals, negative charges or query bonds are the library's pictures of
// before those were drawn, call for call: the hashes were taken from the
// drawing code of then, on these files, with the same overlays.
TEST(ClassicPictures, AreTheLongStandingOnesCallForCall)
{
    struct Case {
        const char* file;
        std::uint64_t labels;
        std::uint64_t numbers;
        std::uint64_t groups;
    };
    const Case cases[] = {
        {"examples/caffeine.mol", 17488149668478067985ull, 6296410065661057677ull, 13525782509099277957ull},
        {"examples/benzene-aromatic.mol", 7744016913037564480ull, 3118769197611145469ull, 15555188177391752289ull},
        {"examples/ethanol.mol", 8230730065944056523ull, 2372342391463656055ull, 17499089782866544605ull},
        // Cholesterol with its wedges left out.
        {"examples/cholesterol.mol", 2883177132477466161ull, 7706546688345228765ull, 7601166531547934291ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(std::string(KELVANE_SOURCE_DIR) + "/" + c.file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        CMolecule molecule;
        ASSERT_TRUE(molecule.ParseLines(CString(text.str())));
        for (int b = 0; b < molecule.GetNumBonds(); ++b) {
            molecule.GetBondAt(b).m_stereo = 0;
        }
        molecule.AddNewMethod(1, "m");
        molecule.SetCurrentMethod(1);
        Array<int> atoms;
        atoms.Add(0);
        atoms.Add(1);
        molecule.SetAtomsForFuncGroup(1, "g", atoms);
        molecule.SetAtomSelection(2, true);
        const CRect rect(0, 0, 30000, -20000);
        RecordingDC labels;
        molecule.Draw(&labels, rect, 0xFFFFFF);
        RecordingDC numbers;
        molecule.DrawWithNumbers(&numbers, rect, 0xFFFFFF);
        RecordingDC groups;
        molecule.DrawSelectionsAndGroups(&groups, rect, 0xFFFFFF);
        EXPECT_EQ(fnv1a(recordedCalls(labels)), c.labels);
        EXPECT_EQ(fnv1a(recordedCalls(numbers)), c.numbers);
        EXPECT_EQ(fnv1a(recordedCalls(groups)), c.groups);
    }
}

}  // namespace
