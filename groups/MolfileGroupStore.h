// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/List.h"
#include "groups/MethodTable.h"
#include "molecule/Atom.h"
#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

// A molecule's methods, groups and user numbers kept in its molfile text as
// data S-groups (molecule/MolfileSGroups), so they travel with the text.
class KELVANE_API MolfileGroupStore {
public:
    // text with every group of the table and, with withUserNumbers, every
    // atom's user number.
    static CString Write(const CString& text, MethodTable& methods, const List<Atom>& atoms, bool withUserNumbers);
    // Adds the groups text carries to the table (replace: in place of every
    // group it had) and gives the atoms the user numbers it carries when
    // they number exactly these atoms. Each bad S-group line is shown with
    // AfxMessageBox; false when there was one, the rest being read all the
    // same.
    static bool Read(const CString& text, MethodTable& methods, List<Atom>& atoms, bool replace);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::MolfileGroupStore;
#endif
