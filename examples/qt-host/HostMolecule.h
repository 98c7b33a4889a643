// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "molecule/CMolecule.h"

// The host's molecule: it tells the library which functional-group names
// fit the atoms the user selected. A real host would look at the atoms and
// bonds; this one offers names by the elements in the selection.
class HostMolecule : public CMolecule {
protected:
    void getFunctionalGroups(int method, Array<CString>& names, bool showAll) override;
};
