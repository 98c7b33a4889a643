// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdio>
#include <string>

#include "app/CatalogueMolecule.h"
#include "app/Command.h"
#include "app/InteractiveOptions.h"

class SingleRecord;

// A command that opens one of the library's dialogs on one record and
// prints what the user made of it once the dialog closes. It runs in the
// dialogs module. Without a display it exits with the usage status and a
// message naming DISPLAY and QT_QPA_PLATFORM, before Qt starts. The
// library's messages, reading included, go to modal message boxes, since a
// user sits at the window; a record that cannot be read is told on
// standard error as well, as are the tool's own usage and file errors. A QApplication the caller already runs is used as it is.
class DialogCommand : public Command {
public:
    // out: where the report goes once the dialog closes.
    explicit DialogCommand(std::FILE* out) : m_out(out) {}

    int Run(int count, char** arguments, int first) override;

protected:
    // The help text up to its options (the style options, the display and
    // exit status lines follow), and whether the command takes --method.
    virtual const char* help() const = 0;
    // The column at which help()'s option descriptions start.
    virtual size_t helpColumn() const = 0;
    virtual bool takesMethods() const = 0;
    // Runs the dialog modally on the molecule; false when it could not open.
    virtual bool runDialog(CatalogueMolecule& molecule) = 0;
    // The report of the molecule after the dialog.
    virtual std::string report(CatalogueMolecule& molecule, const std::string& file, long record,
                               bool json) const = 0;
    // The molfile -o writes: the record's text with the groups, and the
    // user numbers where the command changes them.
    virtual CString molfile(CatalogueMolecule& molecule) const = 0;

private:
    int run(const InteractiveOptions& options, char* program);
    // Reads input's record into molecule; false, with the library's
    // messages shown and written, when it was refused.
    bool readRecord(CatalogueMolecule& molecule, const SingleRecord& input) const;
    // Writes the molfile to path; false, with the complaint written, when it cannot.
    bool writeMolfile(CatalogueMolecule& molecule, const std::string& path) const;

    std::FILE* m_out;
};
