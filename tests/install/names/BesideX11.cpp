// SPDX-License-Identifier: BSD-3-Clause
// A host that includes X11 first, whose typedef Atom and macros (None,
// Status, Bool, True, ...) would meet the library's names.
#include <X11/Xlib.h>

#define KELVANE_NO_GLOBAL_NAMES
#include "molecule/CMolecule.h"
#include "platform/MessageBox.h"
#if KELVANE_HOST_QT
#include "dialogs/CDialogGroupAndNumber.h"
#include "dialogs/CDialogMolGroup.h"
#include "module/KelvaneModule.h"
#endif

#include <type_traits>

#include "Hosts.h"

// The global Atom stays X11's; the library's is reached by its namespace.
static_assert(std::is_same_v<Atom, XID>);
static_assert(!std::is_same_v<Atom, kelvane::Atom>);

// No other library name reaches the global namespace either: each probe is
// found alone, where a global name of the library would make it ambiguous
// and stop the build.
namespace probe {
struct CMolecule {};
struct CString {};
struct Bond {};
struct CDC {};
struct LOGFONTA {};
struct CWnd {};
struct CDialogMolGroup {};
}  // namespace probe
using namespace probe;
static_assert(std::is_same_v<CMolecule, probe::CMolecule>);
static_assert(std::is_same_v<CString, probe::CString>);
static_assert(std::is_same_v<Bond, probe::Bond>);
static_assert(std::is_same_v<CDC, probe::CDC>);
static_assert(std::is_same_v<LOGFONTA, probe::LOGFONTA>);
static_assert(std::is_same_v<CWnd, probe::CWnd>);
static_assert(std::is_same_v<CDialogMolGroup, probe::CDialogMolGroup>);
#if KELVANE_HOST_QT
static_assert(std::is_base_of_v<kelvane::CDialog, kelvane::CDialogMolGroup>);
static_assert(std::is_base_of_v<kelvane::CPropertySheet, kelvane::CDialogGroupAndNumber>);
static_assert(std::is_same_v<decltype(kelvane::KelvaneInitExtDLL()), void>);
#endif

std::string formulaBesideX11(const char* molfile)
{
    kelvane::RecordingMessageBox messages;
    kelvane::CMolecule molecule;
    if (!molecule.ParseLines(molfile) || !messages.texts().empty()) {
        return std::string();
    }
    const kelvane::CString formula = molecule.GetFormula();
    return formula.str();
}
