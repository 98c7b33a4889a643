// SPDX-License-Identifier: BSD-3-Clause
#include "app/dialogs/RenumberCommand.h"

#include "app/NumberingReport.h"
#include "dialogs/CDialogGroupAndNumber.h"

// Supplies the numbering steps that the base class runs in order: the help text, the property
// sheet, then the molfile if one was asked for, and the report. The sheet gets a pointer to the
// caller's molecule, and the later steps read the new numbers from that same molecule. The style
// options' help lines are appended to this text at the column helpColumn returns.
const char* RenumberCommand::help() const
{
    return "Usage: kelvane renumber [OPTIONS] FILE\n"
           "\n"
           "Opens the atom-numbering page on one record of a molfile or SD file\n"
           "(FILE '-' reads standard input). Click the atoms in the order they are\n"
           "to be numbered. When the window closes (OK or Cancel: both keep the\n"
           "numbers), prints every atom's new user number, atom by atom.\n"
           "\n"
           "Options:\n"
           "      --record N  the record to open, counted from 1 (default 1)\n"
           "      --json      print one JSON object instead of text\n"
           "  -o, --output OUT  also write the molecule to the molfile OUT with the\n"
           "                  user numbers (and any groups) as data S-groups\n"
           "  -h, --help      show this help\n";
}

bool RenumberCommand::runDialog(CatalogueMolecule& molecule)
{
    CDialogGroupAndNumber sheet("Renumber Atoms", &molecule, false, true, nullptr, 0);
    // Only -1, a sheet that could not be created, is a failure; Cancel still leads to the report.
    return sheet.DoModal() != -1;
}

std::string RenumberCommand::report(CatalogueMolecule& molecule, const std::string& file, long record,
                                    bool json) const
{
    return NumberingReport::Write(molecule, file, record, json);
}

CString RenumberCommand::molfile(CatalogueMolecule& molecule) const
{
    // True adds the user numbers to the groups, as the numbers are what this command changes.
    return molecule.GetMolfileStringWithGroups(true);
}
