// SPDX-License-Identifier: BSD-3-Clause
#include "app/dialogs/DialogCommand.h"

#include <memory>

#include <QApplication>

#include "app/DisplayCheck.h"
#include "app/ExitStatus.h"
#include "app/MessageCollector.h"
#include "app/MoleculeReader.h"
#include "app/SingleRecord.h"
#include "app/StyleOptions.h"
#include "platform/MessageBox.h"
#include "qt/QtMessageBox.h"

namespace {

// What every dialog command's help ends with.
const char kHelpEnd[] =
    "\n"
    "It needs a display: DISPLAY (X), WAYLAND_DISPLAY, or QT_QPA_PLATFORM.\n"
    "\n"
    "Exit status: 0 the window closed, 1 the record could not be read, 2 usage\n"
    "error, no display, a missing record or a file that cannot be read.\n";

// Qt keeps pointers to the arguments for the application's whole life.
int g_qtArgc = 1;
// Slot 0 gets the program's name in run just before QApplication is built; the null after it ends
// the list as in main's argv.
char* g_qtArgv[] = {nullptr, nullptr};

}  // namespace

// What the library said while reading is shown to the user afterwards, one
// box per message (libKelvane makes the Qt message box the process's
// handler), captioned with the file, since the library's texts name none;
// and it goes to standard error too, for a script that ran the tool.
bool DialogCommand::readRecord(CatalogueMolecule& molecule, const SingleRecord& input) const
{
    bool read = false;
    std::vector<std::string> texts;
    {
        // The collector lives only as long as this block, so it is gone before the message boxes
        // below open. Its texts are copied out first.
        MessageCollector messages;
        read = MoleculeReader().Read(molecule, input.Record(), messages);
        texts = messages.Texts();
    }
    // Standard error gets the file and record in front of each text, such as "a.sdf: record 3: ";
    // the box shows the bare text and names the file in its caption.
    const std::string where = input.Label() + ": record " + std::to_string(input.Record().number) + ": ";
    const std::string caption = input.Label() + " - kelvane";
    const CString previous = SetQtMessageBoxCaption(CString(caption.data(), static_cast<int>(caption.size())));
    for (const std::string& text : texts) {
        error(where + text);
        AfxMessageBox(CString(text.data(), static_cast<int>(text.size())), MB_OK | MB_ICONWARNING);
    }
    SetQtMessageBoxCaption(previous);
    // A single message is enough to refuse the record, even when the reader returned true.
    return read && texts.empty();
}

int DialogCommand::Run(int count, char** arguments, int first)
{
    InteractiveOptions options;
    std::string problem;
    if (!options.Parse(count, arguments, first, takesMethods(), problem)) {
        return usageError(problem);
    }
    // Help is answered before the file is loaded or the display looked for, so it works without
    // either.
    if (options.help) {
        std::fputs(help(), stdout);
        std::fputs(style_options::Help(helpColumn()).c_str(), stdout);
        std::fputs(kHelpEnd, stdout);
        return exit_status::kSuccess;
    }
    return run(options, arguments[0]);
}

int DialogCommand::run(const InteractiveOptions& options, char* program)
{
    SingleRecord input;
    // The input is loaded before the display is checked, so a bad file or record number is
    // reported even on a machine without a display.
    if (!input.Load(options.file, options.record)) {
        error(input.Reason());
        return exit_status::kUsage;
    }
    std::string reason;
    // An application that already runs has its display, so the check is made only when one is
    // still to be started.
    if (!QApplication::instance() && !DisplayCheck::Available(reason)) {
        error(reason);
        return exit_status::kUsage;
    }
    // Stays empty when the caller has an application, which is then left running. It is declared
    // before the molecule and so is destroyed after it.
    std::unique_ptr<QApplication> application;
    if (!QApplication::instance()) {
        g_qtArgv[0] = program;
        application = std::make_unique<QApplication>(g_qtArgc, g_qtArgv);
    }
    CatalogueMolecule molecule;
    // Reading has to wait until the application exists, because its messages open boxes.
    if (!readRecord(molecule, input)) {
        return exit_status::kRecordFailed;
    }
    // Groups and numbers the record already carries are the user's to edit.
    molecule.ReadGroupsFromMolfile(molecule.GetMolfileString(), true);
    molecule.SetDrawingStyle(options.style);
    for (const InteractiveOptions::Method& method : options.methods) {
        molecule.AddNewMethod(method.id, CString(method.name.data(), static_cast<int>(method.name.size())));
    }
    if (!runDialog(molecule)) {
        error("the dialog could not be opened");
        return exit_status::kUsage;
    }
    // The molfile is written before the report, so when it fails no report is printed that would
    // look like success.
    if (!options.output.empty() && !writeMolfile(molecule, options.output)) {
        return exit_status::kUsage;
    }
    const std::string out = report(molecule, input.Label(), options.record, options.json);
    // The flush is part of the test, because a full disk or closed pipe may show only when the
    // buffer is written out.
    if (std::fwrite(out.data(), 1, out.size(), m_out) != out.size() || std::fflush(m_out) != 0) {
        error("cannot write the report");
        return exit_status::kUsage;
    }
    return exit_status::kSuccess;
}

bool DialogCommand::writeMolfile(CatalogueMolecule& molecule, const std::string& path) const
{
    const CString text = molfile(molecule);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // A file that did not open makes both results false without a call on the null pointer.
    const bool written = file && std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), file) ==
                                     static_cast<size_t>(text.GetLength());
    // The file is closed even after a short write, so it is not leaked, and the result counts
    // because the last buffered bytes may fail only here.
    const bool closed = file && std::fclose(file) == 0;
    if (!written || !closed) {
        error("cannot write " + path);
        return false;
    }
    return true;
}
