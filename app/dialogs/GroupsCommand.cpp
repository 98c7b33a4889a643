// SPDX-License-Identifier: BSD-3-Clause
#include "app/dialogs/GroupsCommand.h"

#include "app/GroupsReport.h"
#include "dialogs/CDialogMolGroup.h"

// Supplies the group-editing steps that the base class runs in order: the help text, the dialog,
// then the molfile if one was asked for, and the report. The dialog works on the caller's molecule
// itself, so the later steps find the user's groups there and nothing is handed back separately.
// The option descriptions in the help start at column 24, the number helpColumn returns, so that
// the style options added after them line up; the two must change together.
const char* GroupsCommand::help() const
{
    return "Usage: kelvane groups [OPTIONS] FILE\n"
           "       kelvane groups --auto [OPTIONS] FILE...  (no window: --auto --help)\n"
           "\n"
           "Opens the functional-group dialog on one record of a molfile or SD file\n"
           "(FILE '-' reads standard input). Pick a method, select atoms with the\n"
           "mouse, get the groups they can be and set one. When the dialog closes\n"
           "(OK or Cancel: both keep the groups), prints every method's groups with\n"
           "their atoms' user numbers, and the molfile in its stored form.\n"
           "\n"
           "Options:\n"
           "  -m, --method ID=NAME  a method to define groups for, repeatable; by\n"
           "                        default two: 1=Method 1 and 2=Method 2\n"
           "      --record N        the record to open, counted from 1 (default 1)\n"
           "      --json            print one JSON object instead of text\n"
           "  -o, --output OUT      also write the molecule to the molfile OUT with\n"
           "                        its groups as data S-groups (read back when OUT\n"
           "                        is opened again)\n"
           "  -h, --help            show this help\n";
}

bool GroupsCommand::runDialog(CatalogueMolecule& molecule)
{
    CDialogMolGroup dialog(molecule, nullptr);
    // DoModal gives -1 when the window could not be created. OK and Cancel both count as opened,
    // so the report follows either.
    return dialog.DoModal() != -1;
}

std::string GroupsCommand::report(CatalogueMolecule& molecule, const std::string& file, long record,
                                  bool json) const
{
    return GroupsReport::Write(molecule, file, record, json);
}

CString GroupsCommand::molfile(CatalogueMolecule& molecule) const
{
    // False leaves the user numbers out, since this command changes only groups.
    return molecule.GetMolfileStringWithGroups(false);
}
