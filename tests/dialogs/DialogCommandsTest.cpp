// SPDX-License-Identifier: BSD-3-Clause
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <QMessageBox>

#include "DialogFixtures.h"
#include "app/dialogs/GroupsCommand.h"
#include "app/dialogs/RenumberCommand.h"
#include "molecule/MolfileSGroups.h"
#include "qt/CPropertyPage.h"
#include "qt/CPropertySheet.h"
#include "qt/QtMessageBox.h"

namespace {

// A command run in this process, its report written to a temporary file.
class DialogCommands : public ::testing::Test {
protected:
    // Every test starts from a file of two ethanol records, the second followed by a name data
    // field, so a record number of 1 or 2 exists and 3 does not.
    void SetUp() override
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before a command opens it.
        std::ofstream(m_path, std::ios::binary) << kEthanol << "$$$$\n" << kEthanol << "> <name>\nethanol\n\n$$$$\n";
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    // The words are taken by value because argv needs writable characters that live for the whole
    // call. The tool's name is at 0 and the command's at 1, so index 2 is the first word after
    // both.
    int run(DialogCommand& command, std::vector<std::string> words)
    {
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        return command.Run(static_cast<int>(argv.size()), argv.data(), 2);
    }
    // Returns everything the commands have written so far in this test, since two commands may
    // share m_out.
    std::string report()
    {
        // The stream was last written to, and C requires a repositioning before the same stream is
        // read; this also goes back to the first byte.
        std::rewind(m_out);
        std::string text;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_out)) > 0;) {
            text.append(buffer, n);
        }
        return text;
    }
    // The dialog object behind a modal window, its canvas and molecule.
    static CWnd& dialogOf(QWidget* window) { return *CWnd::FromHandlePermanent(window); }
    static CMolGroupCanvas& canvasOf(CWnd& dialog)
    {
        // The id is trusted to name a canvas: the cast is unchecked and the result is
        // dereferenced, so the window passed must hold this control itself. For a sheet that means
        // its page.
        return static_cast<CMolGroupCanvas&>(*dialog.GetDlgItem(IDC_MOLGROUP_CANVAS));
    }
    // On the numbering page, clicks O3, C2 and C1 in that order.
    static void clickAtomsFromTheLast(CWnd& page)
    {
        CMolGroupCanvas& canvas = canvasOf(page);
        DialogDriver driver(page);
        DialogDriver::NextTick();
        // AtAtom answers where an atom was drawn, so the canvas has to paint before the first
        // point is taken.
        canvas.UpdateWindow();
        // Indices count from 0 and numbers are given in click order: index 2 (O3) gets 1, index 1
        // (C2) gets 2 and index 0 (C1) gets 3.
        for (int atom : {2, 1, 0}) {
            driver.Click(driver.AtAtom(canvas, *canvas.m_molecule, atom));
        }
    }
    // The user picks the first method, drags over O3, gets the groups and sets
    // the first one offered, then closes with OK.
    static void setTheGroupOfO3(QWidget* window)
    {
        CWnd& dialog = dialogOf(window);
        CMolGroupCanvas& canvas = canvasOf(dialog);
        DialogDriver driver(dialog);
        DialogDriver::NextTick();
        canvas.UpdateWindow();
        driver.Click(driver.AtRow(IDC_MOLGROUP_LISTMETHODS, 0));
        const QPoint o3 = driver.AtAtom(canvas, *canvas.m_molecule, 2);
        // A band of 20 by 20 pixels centred on O3, small enough to leave C1 and C2 unselected.
        driver.Drag(o3 - QPoint(10, 10), o3 + QPoint(10, 10));
        // The dialog enables its buttons from its timer, so a click sent before the tick would
        // find the button still disabled.
        DialogDriver::NextTick();
        driver.ClickControl(IDC_MOLGROUP_GETFUNCGROUPS);
        driver.Click(driver.AtRow(IDC_MOLGROUP_LISTGROUPS, 0));
        DialogDriver::NextTick();
        driver.ClickControl(IDC_MOLGROUP_SETFUNCGROUP);
        // Closing the dialog ends its modal loop, which lets the command's Run go on and write its
        // report.
        driver.ClickControl(IDOK);
    }

    // ctest runs each case in a process of its own, side by side.
    const std::string m_path = ::testing::TempDir() + "kelvane-dialog-commands-" + std::to_string(::getpid()) + ".sdf";
    std::FILE* m_out = std::tmpfile();
    RecordingMessageBox messages;
};

TEST_F(DialogCommands, GroupsPrintsWhatTheUserSetInTheDialog)
{
    GroupsCommand command(m_out);
    // This only starts a poll and returns. It must come before run, which does not return until
    // the dialog is closed.
    DialogDriver::WhenModal(setTheGroupOfO3);
    // The methods are given as 5 then 3, but the dialog lists them by id, so the row 0 that is
    // clicked is 3, Bases. The group is therefore expected there and 5 stays empty.
    ASSERT_EQ(run(command, {"kelvane", "groups", m_path, "--method", "5=Acids", "-m", "3=Bases", "--json"}), 0);
    const std::string out = report();
    // Atoms are printed counting from 1, so index 2 appears as 3.
    EXPECT_NE(out.find("{\"id\":3,\"name\":\"Bases\",\"groups\":[{\"name\":\"alcohol\",\"atoms\":[3]}]}"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("{\"id\":5,\"name\":\"Acids\",\"groups\":[]}"), std::string::npos) << out;
    // The text sought has no closing quote, so only the beginning of the stored value is checked.
    EXPECT_NE(out.find("\"stored\":\"@UYX<C51FBICF"), std::string::npos) << out;
    EXPECT_TRUE(messages.texts().empty());
}

TEST_F(DialogCommands, OutputWritesTheMoleculeWithTheGroupsAndNumbersTheUserSet)
{
    const std::string written = m_path + ".out.mol";
    GroupsCommand groups(m_out);
    DialogDriver::WhenModal(setTheGroupOfO3);
    ASSERT_EQ(run(groups, {"kelvane", "groups", m_path, "-m", "3=Bases", "-o", written}), 0);
    std::ifstream in(written, std::ios::binary);
    // The extra parentheses keep this from being parsed as the declaration of a function named
    // text.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const MolfileSGroupReading reading = MolfileSGroups::Read(CString(text));
    ASSERT_EQ(1u, reading.groups.size());
    EXPECT_EQ("Bases", reading.groups[0].methodName.str());
    EXPECT_EQ("alcohol", reading.groups[0].name.str());
    // The reader counts atoms from 0, unlike the JSON report: O3 is 2 here.
    EXPECT_EQ(std::vector<int>{2}, reading.groups[0].atoms);
    // Header, atoms and bonds as read; only the counts line's S-group count is new.
    const std::string ethanol = kEthanol;
    // The counts line begins with 3 atoms and 2 bonds in fields three characters wide.
    const size_t counts = ethanol.find("  3  2");
    // The offset is found in the source text but applied to the written one too, which works only
    // while the counts line keeps its length.
    const size_t atoms = ethanol.find('\n', counts) + 1;
    EXPECT_EQ(ethanol.substr(0, counts), text.substr(0, counts));
    EXPECT_EQ(ethanol.substr(atoms, ethanol.find("M  END") - atoms), text.substr(atoms, ethanol.find("M  END") - atoms));

    // Opened again, the group is there; renumbering keeps it and adds the numbers.
    RenumberCommand renumber(m_out);
    DialogDriver::WhenModal([](QWidget* window) {
        // The canvas belongs to the page, not to the sheet, so the clicks go through the active
        // page.
        clickAtomsFromTheLast(*static_cast<CPropertySheet&>(dialogOf(window)).GetActivePage());
        DialogDriver::ClickWidget(DialogDriver::Button(window, "OK"));
    });
    ASSERT_EQ(run(renumber, {"kelvane", "renumber", written, "-o", written + "2"}), 0);
    std::ifstream again(written + "2", std::ios::binary);
    const MolfileSGroupReading renumbered = MolfileSGroups::Read(
        CString(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>())));
    EXPECT_EQ((std::vector<int>{3, 2, 1}), renumbered.userNumbers);
    ASSERT_EQ(1u, renumbered.groups.size());
    EXPECT_EQ("alcohol", renumbered.groups[0].name.str());
    // TearDown removes only m_path, so the two files written here are removed by the test.
    std::remove(written.c_str());
    std::remove((written + "2").c_str());
}

TEST_F(DialogCommands, RenumberOpensTheRecordAskedForAndPrintsTheNewNumbers)
{
    RenumberCommand command(m_out);
    DialogDriver::WhenModal([](QWidget* window) {
        auto& sheet = static_cast<CPropertySheet&>(dialogOf(window));
        EXPECT_EQ(window->windowTitle(), "Renumber Atoms");
        EXPECT_EQ(sheet.GetPageCount(), 1);
        clickAtomsFromTheLast(*sheet.GetActivePage());
        // The sheet is closed with Cancel, yet status 0 and the clicked numbers are expected
        // below: cancelling does not take them back.
        DialogDriver::ClickWidget(DialogDriver::Button(window, "Cancel"));
    });
    ASSERT_EQ(run(command, {"kelvane", "renumber", "--record", "2", m_path}), 0);
    EXPECT_EQ(report(), "atom 1 C: 3\natom 2 C: 2\natom 3 O: 1\n");
}

TEST_F(DialogCommands, ARecordTheLibraryRefusesIsToldInAMessageBoxAndNoDialogOpens)
{
    // Opening for output truncates, so this one V3000 record replaces the two written by SetUp.
    std::ofstream(m_path, std::ios::binary) << "bad\n\n\n  0  0  0  0  0  0  0  0  0  0999 V3000\nM  END\n";
    GroupsCommand command(m_out);
    // No action is waiting for a modal window, so a dialog opened by mistake would block here.
    // Status 1 marks a refused record; usage errors and missing records give 2.
    EXPECT_EQ(run(command, {"kelvane", "groups", m_path}), 1);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(report(), "");
}

TEST_F(DialogCommands, ARefusedRecordsBoxNamesTheFileAndItsMessageGoesToStandardErrorToo)
{
    std::ofstream(m_path, std::ios::binary) << "bad\n\n\n  0  0  0  0  0  0  0  0  0  0999 V3000\nM  END\n";
    // The Qt message box, as the tool shows it, over the test's recorder.
    MessageBoxHandler recorder = SetThreadMessageBoxHandler(ShowQtMessageBox);
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The real box runs a modal loop inside run, so it has to be read and dismissed from there.
    // The captured locals outlive that call.
    DialogDriver::WhenModal([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        // A failed ASSERT leaves only this lambda, not the test body.
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    GroupsCommand command(m_out);
    ::testing::internal::CaptureStderr();
    const int status = run(command, {"kelvane", "groups", m_path});
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The recorder is put back before the checks, and no ASSERT in the test body comes earlier
    // that could skip this.
    SetThreadMessageBoxHandler(recorder);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(caption, QString::fromStdString(m_path + " - kelvane"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    // Qt's offscreen platform may add notes of its own.
    EXPECT_EQ(err.rfind("kelvane groups: " + m_path +
                            ": record 1: Format error in the .mol file, V3000 version is not supported.\n",
                        0),
              0u)
        << err;
    EXPECT_EQ(report(), "");
}

TEST_F(DialogCommands, UsageErrorsAndMissingRecordsOpenNothing)
{
    GroupsCommand groups(m_out);
    RenumberCommand renumber(m_out);
    // The file holds two records, so 3 is the first number past the end.
    EXPECT_EQ(run(groups, {"kelvane", "groups", m_path, "--record", "3"}), 2);
    EXPECT_EQ(run(groups, {"kelvane", "groups", m_path, "--method", "x"}), 2);
    // The option that groups accepts is a usage error for renumber.
    EXPECT_EQ(run(renumber, {"kelvane", "renumber", m_path, "--method", "1=A"}), 2);
    EXPECT_EQ(run(renumber, {"kelvane", "renumber", m_path + ".missing"}), 2);
    EXPECT_EQ(report(), "");
    EXPECT_TRUE(messages.texts().empty());
}

}  // namespace
