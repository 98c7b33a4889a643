// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "molecule/CMolecule.h"

// A molecule that offers the functional groups the library's finder sees in
// it: for a selection, those it holds or lies in; with show-all, every group
// found. Every method gets the same offer.
class CatalogueMolecule : public CMolecule {
protected:
    void getFunctionalGroups(int method, Array<CString>& names, bool showAll) override;
};
