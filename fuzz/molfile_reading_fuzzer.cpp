// SPDX-License-Identifier: BSD-3-Clause
// Molfile text into CMolecule::ParseLines, then every query of the model.
// The drawing rectangle, the selection, the numbering and the group name
// come from the end of the input; the rest is the text.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "molecule/CMolecule.h"
#include "platform/RecordingDC.h"

namespace {

// Text that ParseLines refuses ends the run at once. An accepted molecule goes through the
// chemistry queries, then through drawing and selection calls that give it a method, a selection,
// groups and numbers, and is copied last, with that state in it. The results are not compared with
// anything, so a fault shows only as a crash, a hang or a sanitizer report.
void queryChemistry(CMolecule& molecule)
{
    molecule.GetFormula();
    molecule.GetHillFormula();
    molecule.GetMolWt();
    Hash<int, Array<int>> rings;
    molecule.GetRings(rings);
    molecule.IsRingSearchComplete();
    Array<long> numbers1;
    Array<long> numbers2;
    Array<CString> symbols1;
    Array<CString> symbols2;
    Array<char> orders;
    molecule.GetBondInfo(numbers1, numbers2, symbols1, symbols2, orders);
}

void queryDrawingAndSelection(CMolecule& molecule, FuzzedDataProvider& input)
{
    RecordingDC dc;
    CRect drawRect = kelvane::fuzz::rectangle(input);
    const CRect selection = kelvane::fuzz::rectangle(input);
    const CPoint numberAt(input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>());
    const int number = input.ConsumeIntegral<int>();
    const auto color = input.ConsumeIntegral<unsigned long>();

    molecule.AddNewMethod(1, "method");
    // Makes the method current before the group calls below, which work on the current method.
    molecule.SetCurrentMethod(1);
    molecule.DrawSelectionsAndGroups(&dc, drawRect, color);
    molecule.SetSelectedRegion(selection);
    Array<CPoint> points;
    molecule.GetSelectedPoints(points);
    CRect box;
    molecule.GetSelectionRect(box);
    Array<CString> names;
    molecule.GetFunctionalGroups(names);
    if (molecule.AreSelectedAtomsAvailable()) {
        molecule.SetFunctionalGroup("group");
    }
    molecule.SetAtomNumber(numberAt, number);
    int user = number;
    molecule.MolToUser(user);
    molecule.UserToMol(user);
    // The same drawing call as before the selection, now with the region, group and number set; it
    // runs again with all groups shown and once more in modern style.
    molecule.DrawSelectionsAndGroups(&dc, drawRect, color);
    molecule.SetShowAllGroups(true);
    molecule.DrawSelectionsAndGroups(&dc, drawRect, color);
    molecule.SelectGroupByPoint(numberAt);
    molecule.DeleteSelectedGroup();
    molecule.Draw(&dc, drawRect, color);
    molecule.DrawWithNumbers(&dc, drawRect, color);
    molecule.SetDrawingStyle(DrawingStyle::Modern(input.ConsumeBool()));
    molecule.Draw(&dc, drawRect, color);
    molecule.DrawWithNumbers(&dc, drawRect, color);
    molecule.DrawSelectionsAndGroups(&dc, drawRect, color);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kelvane::fuzz::silenceMessages();
    return 0;
}

// The tail is 32 + 12 + 8 = 52 bytes: an input of 100 bytes gives 48 bytes of text, while one of
// 52 or fewer is all text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Two rectangles, a point, a number and a colour.
    kelvane::fuzz::TextAndArguments input(data, size, 2 * 4 * 4 + 3 * 4 + 8);
    CMolecule molecule;
    if (!molecule.ParseLines(input.text)) {
        return 0;
    }
    queryChemistry(molecule);
    queryDrawingAndSelection(molecule, input.arguments);
    CMolecule copy(molecule);
    // Assigns over a copy that is already filled, so the assignment has old contents to release,
    // unlike the copy constructor above.
    copy = molecule;
    copy.GetHillFormula();
    return 0;
}
