// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "app/dialogs/DialogCommand.h"

// kelvane renumber: the property sheet on its numbering page alone, then
// every atom's user number.
class RenumberCommand : public DialogCommand {
public:
    explicit RenumberCommand(std::FILE* out = stdout) : DialogCommand(out) {}

    const char* Name() const override { return "renumber"; }
    const char* Summary() const override { return ""; }

protected:
    const char* help() const override;
    size_t helpColumn() const override { return 18; }
    bool takesMethods() const override { return false; }
    bool runDialog(CatalogueMolecule& molecule) override;
    std::string report(CatalogueMolecule& molecule, const std::string& file, long record,
                       bool json) const override;
    CString molfile(CatalogueMolecule& molecule) const override;
};
