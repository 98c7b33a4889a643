#pragma once

#include "molecule/CMolecule.h"

// A molecule that offers the library's catalogue of functional groups: for
// a selection, the groups its atoms can be; with show-all, every name. Every
// method gets the same catalogue.
class CatalogueMolecule : public CMolecule {
protected:
    void getFunctionalGroups(int method, Array<CString>& names, bool showAll) override;
};
