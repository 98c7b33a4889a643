// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "dialogs/KelvaneResources.h"
#include "dialogs/ResourceIds.h"
#include "module/KelvaneModule.h"
#include "platform/MessageBox.h"
#include "qt/CDialog.h"
#include "qt/CDynLinkLibrary.h"
#include "qt/CPropertyPage.h"
#include "qt/CPropertySheet.h"
#include "qt/QtMessageBox.h"

namespace {

// Checks what loading and unloading the library do to the chain of registered modules and to the
// process-wide message box handler, by calling KelvaneInitExtDLL and DllMain directly.
// registrations() counts the library's entries in the current chain, and the ids in this table are
// looked up by type. The chain and the handler outlive a single test, so a test that changes them
// has to put them back: one registration, with the Qt handler installed. The last two tests rely
// on the process having no QApplication.
const std::vector<std::pair<UINT, ResourceType>> kLibraryResources = {
    {IDD_PAGE_FUNCGROUP, RT_DIALOG}, {IDD_DIALOG_MOLGROUP, RT_DIALOG}, {IDD_PAGE_NUMBERATOMS, RT_DIALOG},
    {IDB_SELECT_RECT, RT_BITMAP},    {IDB_SELECT_FREE, RT_BITMAP},
};

// How often the library stands in the current chain.
int registrations()
{
    int count = 0;
    for (const CDynLinkLibrary* library = AfxGetModuleState()->m_libraryList; library != nullptr;
         library = library->m_pNextDLL) {
        // Entries of other modules may stand in the same chain, so only those with the library's
        // own handle count.
        count += library->m_hModule == KelvaneResources() ? 1 : 0;
    }
    return count;
}

TEST(StartUp, LoadingTheLibraryRegistersItsResources)
{
    // Nothing is initialised in this test; the single entry comes from the library having been
    // loaded.
    EXPECT_EQ(registrations(), 1);
    for (const auto& [id, type] : kLibraryResources) {
        SCOPED_TRACE(id);
        EXPECT_EQ(AfxFindResourceHandle(id, type), KelvaneResources());
    }
    EXPECT_EQ(AfxFindResourceHandle(IDB_SELECT_RECT, RT_DIALOG), nullptr) << "ids are kept per type";
    EXPECT_EQ(AfxFindResourceHandle(4242, RT_DIALOG), nullptr);
}

TEST(StartUp, TheBitmapsAreSixteenColourFacesOfTheirSizes)
{
    // The first tuple is spelled out because the list's element type is deduced from it; the
    // second pair of braces then takes that type.
    for (const auto& [id, width, height] : {std::tuple<UINT, LONG, LONG>{IDB_SELECT_RECT, 24, 25}, {IDB_SELECT_FREE, 24, 24}}) {
        SCOPED_TRACE(id);
        CBitmap face;
        ASSERT_TRUE(face.Attach(LoadBitmap(AfxFindResourceHandle(id, RT_BITMAP), id)));
        BITMAP info;
        ASSERT_TRUE(face.GetBitmap(&info));
        EXPECT_EQ(info.bmWidth, width);
        EXPECT_EQ(info.bmHeight, height);
        int black = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const COLORREF pixel = face.GetPixel(x, y);
                // The faces may contain only the grey background and black, so a wrongly decoded
                // palette shows up at the first stray pixel.
                EXPECT_TRUE(pixel == RGB(192, 192, 192) || pixel == RGB(0, 0, 0));
                black += pixel == 0 ? 1 : 0;
            }
        }
        EXPECT_GT(black, 20) << "a drawn figure on the grey";
    }
    // An id without a bitmap and, below, a null module both give null and no bitmap.
    EXPECT_EQ(LoadBitmap(KelvaneResources(), IDD_DIALOG_MOLGROUP + 100), nullptr);
    EXPECT_EQ(LoadBitmap(nullptr, IDB_SELECT_RECT), nullptr);
}

TEST(StartUp, EachInitCallRegistersOnceMoreAndDetachRemovesThemAll)
{
    KelvaneInitExtDLL();
    KelvaneInitExtDLL();
    // One entry from loading plus one for each of the two calls.
    EXPECT_EQ(registrations(), 3);
    EXPECT_EQ(AfxFindResourceHandle(IDD_DIALOG_MOLGROUP, RT_DIALOG), KelvaneResources());

    // A single detach must clear all three entries, not just the latest.
    EXPECT_EQ(DllMain(KelvaneResources(), DLL_PROCESS_DETACH, nullptr), 1);
    EXPECT_EQ(registrations(), 0);
    EXPECT_EQ(AfxFindResourceHandle(IDD_DIALOG_MOLGROUP, RT_DIALOG), nullptr);

    // Attaching again restores the one registration that the other tests expect.
    EXPECT_EQ(DllMain(KelvaneResources(), DLL_PROCESS_ATTACH, nullptr), 1);
    EXPECT_EQ(registrations(), 1);
    // Thread notifications also arrive at DllMain; they report success but must not register the
    // library again.
    EXPECT_EQ(DllMain(KelvaneResources(), DLL_THREAD_ATTACH, nullptr), 1);
    EXPECT_EQ(registrations(), 1);
}

// Whether the process-wide handler is the Qt message box; leaves it in place.
bool qtMessageBoxInstalled()
{
    // Setting a handler returns the previous one, so the current handler is read by swapping in an
    // empty one and is put back below.
    MessageBoxHandler current = SetMessageBoxHandler(MessageBoxHandler());
    // target() gives null unless the handler holds a plain function pointer of exactly this type,
    // as it does not for a lambda, hence the null check before the comparison.
    const auto* function = current.target<int (*)(const CString&, UINT)>();
    const bool installed = function != nullptr && *function == &ShowQtMessageBox;
    // function points into current, so the result has to be worked out before current is moved
    // away.
    SetMessageBoxHandler(std::move(current));
    return installed;
}

TEST(StartUp, TheQtMessageBoxIsTheHandlerUnlessTheHostSetOne)
{
    EXPECT_TRUE(qtMessageBoxInstalled());
    DllMain(KelvaneResources(), DLL_PROCESS_DETACH, nullptr);
    EXPECT_FALSE(qtMessageBoxInstalled()) << "unloading takes it out";

    auto hosts = [](const CString&, UINT) { return IDOK; };
    // The host's handler is set while the library is detached, so the next attach finds one
    // already in place and must leave it.
    SetMessageBoxHandler(hosts);
    DllMain(KelvaneResources(), DLL_PROCESS_ATTACH, nullptr);
    EXPECT_FALSE(qtMessageBoxInstalled()) << "the host's own handler stays";
    DllMain(KelvaneResources(), DLL_PROCESS_DETACH, nullptr);
    // Takes the host's handler out and leaves none, which lets the following attach install the Qt
    // one again for later tests.
    MessageBoxHandler left = SetMessageBoxHandler(MessageBoxHandler());
    EXPECT_TRUE(static_cast<bool>(left)) << "nor does unloading take the host's away";

    DllMain(KelvaneResources(), DLL_PROCESS_ATTACH, nullptr);
    EXPECT_TRUE(qtMessageBoxInstalled());
    EXPECT_EQ(registrations(), 1);
}

TEST(StartUp, AFailingInitialisationRefusesTheLoad)
{
    // Without a module the attach returns 0, and the existing registration stays as it was.
    EXPECT_EQ(DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr), 0);
    EXPECT_EQ(registrations(), 1);
}

TEST(StartUp, AModuleEarlierInTheChainWinsTheLookup)
{
    ResourceModule resources;
    DialogTemplate other;
    other.caption = "Someone else's";
    resources.AddDialog(IDD_DIALOG_MOLGROUP, other);
    AFX_EXTENSION_MODULE record;
    ASSERT_TRUE(AfxInitExtensionModule(record, &resources));
    // The new entry goes to the head of the chain, so its dialog hides the library's dialog of the
    // same id.
    auto* library = new CDynLinkLibrary(record, false);
    EXPECT_EQ(AfxFindResourceHandle(IDD_DIALOG_MOLGROUP, RT_DIALOG), &resources);
    EXPECT_EQ(AfxFindResourceHandle(IDD_PAGE_FUNCGROUP, RT_DIALOG), KelvaneResources()) << "what it lacks comes from later";
    EXPECT_EQ(AfxGetModuleState()->m_libraryList, library);
    // The entry has to leave the chain before resources, a local object, is destroyed; the lookup
    // then falls through to the library again.
    AfxTermExtensionModule(record, false);
    EXPECT_EQ(AfxFindResourceHandle(IDD_DIALOG_MOLGROUP, RT_DIALOG), KelvaneResources());
    EXPECT_EQ(registrations(), 1);
}

TEST(StartUp, AHostLibraryWithItsOwnChainRegistersTheLibraryItself)
{
    AFX_MODULE_STATE own;
    // From here on, lookups and registrations use the empty chain in own, so the library is not
    // found until it is initialised once more.
    AFX_MODULE_STATE* process = AfxSetModuleState(&own);
    EXPECT_EQ(AfxFindResourceHandle(IDD_DIALOG_MOLGROUP, RT_DIALOG), nullptr);
    KelvaneInitExtDLL();
    EXPECT_EQ(AfxFindResourceHandle(IDD_DIALOG_MOLGROUP, RT_DIALOG), KelvaneResources());
    // The library's detach removes what is in the chain current then.
    DllMain(KelvaneResources(), DLL_PROCESS_DETACH, nullptr);
    EXPECT_EQ(own.m_libraryList, nullptr);
    // Null switches back to the process's state. It must happen before own goes out of scope, or
    // the current state would point to a destroyed object.
    AfxSetModuleState(nullptr);
    EXPECT_EQ(AfxGetModuleState(), process);
    EXPECT_EQ(registrations(), 1) << "the process's chain is untouched";
}

TEST(WithoutQApplication, DialogsAndSheetsDoNotRun)
{
    CDialog dialog(IDD_DIALOG_MOLGROUP);
    // With no QApplication to run an event loop, DoModal returns -1 at once and Create returns
    // false.
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.Create(IDD_DIALOG_MOLGROUP));
    CPropertyPage page(IDD_PAGE_NUMBERATOMS);
    CPropertySheet sheet("Hello");
    sheet.AddPage(&page);
    EXPECT_EQ(sheet.DoModal(), -1);
}

TEST(WithoutQApplication, MessagesGoToStandardError)
{
    // Capturing has to start before the call; the message is written with a line break, and the
    // answer is IDOK although nobody pressed a button.
    testing::internal::CaptureStderr();
    EXPECT_EQ(AfxMessageBox("You have chosen unconnected atoms"), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "You have chosen unconnected atoms\n");
}

}  // namespace
