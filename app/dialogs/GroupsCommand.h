// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "app/dialogs/DialogCommand.h"

// kelvane groups: the functional-group dialog on one record, then every
// method's groups and the stored molfile string.
class GroupsCommand : public DialogCommand {
public:
    explicit GroupsCommand(std::FILE* out = stdout) : DialogCommand(out) {}

    const char* Name() const override { return "groups"; }
    const char* Summary() const override { return ""; }

protected:
    const char* help() const override;
    size_t helpColumn() const override { return 24; }
    bool takesMethods() const override { return true; }
    bool runDialog(CatalogueMolecule& molecule) override;
    std::string report(CatalogueMolecule& molecule, const std::string& file, long record,
                       bool json) const override;
    CString molfile(CatalogueMolecule& molecule) const override;
};
