// SPDX-License-Identifier: BSD-3-Clause
#include "dialogs/KelvaneResources.h"

#include <initializer_list>

#include "dialogs/ResourceIds.h"

namespace kelvane {

namespace {

// The 16-colour palette of the button faces: the standard colours, index 0
// black and 7 the system grey the faces stand on.
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Has to stay at palette index 7, the value face() writes for the ground.
constexpr COLORREF kSystemGrey = RGB(192, 192, 192);

// A face drawn as text: '#' black, anything else the grey ground.
BitmapResource face(std::initializer_list<const char*> rows)
{
    // The rows {"#.", ".#"} give a height and width of 2 and the indices 0, 7, 7, 0.
    BitmapResource bitmap;
    // The order counts, because the pixels below are stored as positions in this list and not as
    // colours.
    bitmap.palette = {kBlack,           RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                      RGB(0, 0, 128),   RGB(128, 0, 128), RGB(0, 128, 128), kSystemGrey,
                      RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0),   RGB(255, 255, 0),
                      RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    bitmap.height = static_cast<LONG>(rows.size());
    for (const char* row : rows) {
        // Counted afresh for each row, so the last row decides the bitmap's width. All rows must
        // be equally long, or width times height no longer matches the number of indices.
        LONG width = 0;
        for (const char* pixel = row; *pixel != '\0'; ++pixel, ++width) {
            // One entry per pixel, left to right and top row first, with no padding between rows.
            bitmap.indices.push_back(*pixel == '#' ? 0 : 7);
        }
        bitmap.width = width;
    }
    return bitmap;
}

using control = DialogItemTemplate;

// SS_NOTIFY is left out on purpose of the mouse handling: a static control without it lets the
// mouse through to its parent, and the owners forward the events from there.
constexpr DWORD kCanvasStyle = WS_BORDER | SS_SUNKEN;
// Report view gives the lists their columns, single selection keeps one entry picked at a time,
// and LVS_SHOWSELALWAYS leaves the pick visible when the focus moves to a button.
constexpr DWORD kListStyle = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
// Radio buttons that look like push buttons and stay down while chosen. With BS_BITMAP they show
// the picture that loadFace sends them, not the "Radio1" and "Radio2" of the templates.
constexpr DWORD kModeButtonStyle = BS_AUTORADIOBUTTON | BS_PUSHLIKE | BS_BITMAP;
// For the sheet's pages only; functionalGroupDialog sets no style and keeps the default of
// DialogTemplate.
constexpr DWORD kPageStyle = WS_CHILD | WS_DISABLED | WS_CAPTION | DS_SETFONT;

// Shown by both the dialog and the page, in boxes of 394 by 19 and 403 by 21 dialog units, so a
// longer text has to fit the smaller one.
const char* const kGroupsIntro =
    "To define the functional groups in the molecule, use the mouse to select atoms below. After each selection, "
    "choose the appropriate functional group on the right. Repeat this process for each desired method.";
const char* const kNumberingIntro =
    "To assign a new numbering scheme for the atoms in this molecule, click on each atom in the order in which you "
    "want them to be used in the general structure. Note that the atom numbering must be consecutive along the main "
    "structure of the molecule. ";

DialogTemplate functionalGroupDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Define Functional Groups";
    dialog.cx = 423;
    dialog.cy = 258;
    // The frame spans 4 to 418 across and 4 to 254 down and encloses all the other items; the
    // lowest buttons end at 232 + 15 = 247. An item moved or enlarged has to stay within it.
    dialog.items = {
        control(IDOK, ControlClass::Button, "OK", 188, 232, 50, 15, BS_DEFPUSHBUTTON | WS_TABSTOP),
        control(IDCANCEL, ControlClass::Button, "Cancel", 251, 232, 50, 15, BS_PUSHBUTTON | WS_TABSTOP),
        control(IDC_MOLGROUP_CANVAS, ControlClass::Static, " ", 16, 46, 306, 181, kCanvasStyle),
        control(IDC_STATIC, ControlClass::Static, kGroupsIntro, 16, 27, 394, 19, SS_LEFT),
        control(IDC_MOLGROUP_LISTGROUPS, ControlClass::ListView, "List1", 327, 118, 81, 72, kListStyle | LVS_ALIGNLEFT),
        control(IDC_MOLGROUP_LISTMETHODS, ControlClass::ListView, "List1", 327, 46, 81, 65, kListStyle),
        control(IDC_MOLGROUP_DELETE, ControlClass::Button, "Delete", 122, 232, 50, 15, BS_PUSHBUTTON | WS_TABSTOP),
        control(IDC_MOLGROUP_GETFUNCGROUPS, ControlClass::Button, "Get Functional Groups", 327, 213, 81, 14,
                BS_PUSHBUTTON | WS_TABSTOP),
        control(IDC_MOLGROUP_SETFUNCGROUP, ControlClass::Button, "Set Functional Group", 327, 232, 81, 15,
                BS_PUSHBUTTON | WS_TABSTOP),
        control(IDC_MOLGROUP_SELRECT, ControlClass::Button, "Radio1", 16, 232, 20, 15, kModeButtonStyle),
        control(IDC_MOLGROUP_SELFREE, ControlClass::Button, "Radio2", 38, 232, 20, 15, kModeButtonStyle),
        control(IDC_MOLGROUP_CHECKALL, ControlClass::Button, "Show all groups", 327, 195, 81, 17,
                BS_AUTOCHECKBOX | WS_TABSTOP),
        control(IDC_MOLGROUP_FRAME, ControlClass::TabControl, "Tab2", 4, 4, 414, 250, 0),
        control(IDC_MOLGROUP_TEST, ControlClass::Button, "Test", 75, 232, 28, 15, BS_PUSHBUTTON | WS_TABSTOP),
    };
    return dialog;
}

// A property page of the sheet: its caption labels the tab. Both pages
// have the canvas first, at the same place.
DialogTemplate pageTemplate(const char* caption)
{
    DialogTemplate page;
    page.caption = caption;
    page.cx = 424;
    page.cy = 236;
    page.style = kPageStyle;
    // The canvas begins at y 34, just where the introductions the callers add end (13 + 21), and
    // ends at x 329 (7 + 322), which leaves the right-hand column to the callers' own controls.
    page.items = {control(IDC_MOLGROUP_CANVAS, ControlClass::Static, " ", 7, 34, 322, 176, kCanvasStyle)};
    return page;
}

// Uses the same control ids as the dialog, since CPageFuncGroup binds its controls by them. An id
// dropped here would leave DoDataExchange without a control to bind.
DialogTemplate functionalGroupPage()
{
    DialogTemplate page = pageTemplate("Select Functional Groups");
    // Appending keeps the canvas first. The bottom row ends at 214 + 15 = 229, inside the page's
    // height of 236, and "Get Functional Groups" ends at 253 + 76 = 329, flush with the canvas.
    page.items.insert(page.items.end(), {
        control(IDC_STATIC, ControlClass::Static, kGroupsIntro, 7, 13, 403, 21, SS_LEFT),
        control(IDC_MOLGROUP_LISTGROUPS, ControlClass::ListView, "List1", 334, 130, 76, 80, kListStyle | LVS_ALIGNLEFT),
        control(IDC_MOLGROUP_LISTMETHODS, ControlClass::ListView, "List1", 334, 34, 76, 91, kListStyle),
        control(IDC_MOLGROUP_DELETE, ControlClass::Button, "Delete", 72, 214, 50, 15, BS_PUSHBUTTON | WS_TABSTOP),
        control(IDC_MOLGROUP_GETFUNCGROUPS, ControlClass::Button, "Get Functional Groups", 253, 214, 76, 15,
                BS_PUSHBUTTON | WS_TABSTOP),
        control(IDC_MOLGROUP_SETFUNCGROUP, ControlClass::Button, "Set Functional Group", 151, 214, 76, 15,
                BS_PUSHBUTTON | WS_TABSTOP),
        control(IDC_MOLGROUP_SELRECT, ControlClass::Button, "Radio1", 7, 214, 20, 15, kModeButtonStyle),
        control(IDC_MOLGROUP_SELFREE, ControlClass::Button, "Radio2", 30, 214, 20, 15, kModeButtonStyle),
        control(IDC_MOLGROUP_CHECKALL, ControlClass::Button, "Show all groups", 334, 214, 76, 15,
                BS_AUTOCHECKBOX | WS_TABSTOP),
    });
    return page;
}

DialogTemplate numberingPage()
{
    DialogTemplate page = pageTemplate("Change Atom Numbering");
    // The arrows are placed by hand against the field, which ends at 372 + 28 = 400 where they
    // begin. They have neither UDS_AUTOBUDDY nor UDS_SETBUDDYINT, so the number changes only
    // through the page's UDN_DELTAPOS handler. The two labels can share IDC_STATIC because the
    // page binds neither.
    page.items.insert(page.items.end(), {
        control(IDC_STATIC, ControlClass::Static, kNumberingIntro, 8, 13, 403, 21, SS_LEFT),
        control(IDC_STATIC, ControlClass::Static, "Next assigned number will be:", 342, 42, 68, 18, SS_LEFT),
        control(IDC_NUMBER_SPIN, ControlClass::UpDown, "Spin1", 400, 62, 10, 11, UDS_ARROWKEYS),
        control(IDC_NUMBER_NEXT, ControlClass::Edit, "", 372, 62, 28, 12, WS_BORDER | ES_READONLY | ES_AUTOHSCROLL),
        control(IDC_NUMBER_RESET, ControlClass::Button, "Reset", 342, 62, 25, 11, BS_PUSHBUTTON),
    });
    return page;
}

ResourceModule buildResources()
{
    ResourceModule module;
    // The ids are the link to the window classes: each page's constructor names its template by
    // the id registered here, and loadFace looks up the two faces by theirs.
    module.AddDialog(IDD_PAGE_FUNCGROUP, functionalGroupPage());
    module.AddDialog(IDD_DIALOG_MOLGROUP, functionalGroupDialog());
    module.AddDialog(IDD_PAGE_NUMBERATOMS, numberingPage());
    // A dashed square: selection by rectangle.
    module.AddBitmap(IDB_SELECT_RECT, face({
        "........................",
        "........................",
        "........................",
        "........................",
        "....##..##..##..##.#....",
        "....#..............#....",
        "........................",
        "........................",
        "....#..............#....",
        "....#..............#....",
        "........................",
        "........................",
        "....#..............#....",
        "....#..............#....",
        "........................",
        "........................",
        "....#..............#....",
        "....#..............#....",
        "........................",
        "........................",
        "....##..##..##..##.#....",
        "........................",
        "........................",
        "........................",
        "........................",
    }));
    // A closed free-hand loop: selection by outline.
    module.AddBitmap(IDB_SELECT_FREE, face({
        "........................",
        "........................",
        "........................",
        "........................",
        "........................",
        "........#####...........",
        "......###...###.........",
        ".....##.......##........",
        "....##.........##.......",
        "....#...........##......",
        "....#............##.....",
        "....#.............##....",
        "....#..............##...",
        "....##..............#...",
        ".....#..............#...",
        ".....###...........##...",
        ".......#####......##....",
        "...........########.....",
        "...............##.......",
        "........................",
        "........................",
        "........................",
        "........................",
        "........................",
    }));
    return module;
}

}  // namespace

// The handle is the address of the module itself, so callers neither own nor free it.
HINSTANCE KelvaneResources()
{
    // Built on the first call and once only, even when threads race for it; later calls return the
    // same address, which holds until the program's statics are destroyed.
    static const ResourceModule resources = buildResources();
    return &resources;
}

}  // namespace kelvane
