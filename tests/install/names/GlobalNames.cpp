// SPDX-License-Identifier: BSD-3-Clause
// A host that writes the library's names as they are, without the namespace.
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"

#include "Hosts.h"

static_assert(RGB(1, 2, 3) == 0x030201);

std::string formulaWithGlobalNames(const char* molfile)
{
    RecordingMessageBox messages;
    CMolecule molecule;
    if (!molecule.ParseLines(molfile) || !messages.texts().empty()) {
        return std::string();
    }
    const CString formula = molecule.GetFormula();
    return formula.str();
}
