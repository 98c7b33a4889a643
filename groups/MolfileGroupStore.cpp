// SPDX-License-Identifier: BSD-3-Clause
#include "groups/MolfileGroupStore.h"

#include "platform/MessageBox.h"

namespace kelvane {

// Carries groups and user numbers between the method table and atom list and the molfile text,
// leaving the S-group lines themselves to MolfileSGroups in both directions.
CString MolfileGroupStore::Write(const CString& text, MethodTable& methods, const List<Atom>& atoms,
                                 bool withUserNumbers)
{
    std::vector<int> userNumbers;
    // Without withUserNumbers the loop never runs, so an empty list is passed on.
    for (int i = 0; withUserNumbers && i < atoms.GetCount(); ++i) {
        userNumbers.push_back(atoms.GetAt(i).GetUserNumber());
    }
    return MolfileSGroups::Write(text, methods.ExportGroups(), userNumbers);
}

bool MolfileGroupStore::Read(const CString& text, MethodTable& methods, List<Atom>& atoms, bool replace)
{
    const MolfileSGroupReading reading = MolfileSGroups::Read(text);
    for (const CString& error : reading.errors) {
        AfxMessageBox(error);
    }
    methods.ImportGroups(reading.groups, replace);
    // Numbers go to atoms by position, so a list of another length, say 5 for 6 atoms, is dropped
    // whole.
    if (static_cast<int>(reading.userNumbers.size()) == atoms.GetCount()) {
        for (int i = 0; i < atoms.GetCount(); ++i) {
            atoms.GetAt(i).SetUserNumber(reading.userNumbers[static_cast<size_t>(i)]);
        }
    }
    return reading.errors.empty();
}

}  // namespace kelvane
