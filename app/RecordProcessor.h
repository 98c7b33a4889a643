// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

#include "app/BatchOutput.h"
#include "app/MoleculeReader.h"
#include "app/RecordReport.h"
#include "app/ReportFormat.h"
#include "molecule/SdRecordReader.h"
#include "groups/FunctionalGroupFinder.h"
#include "molecule/CMolecule.h"

// What the info command reports beyond the summary.
struct InfoOptions {
    bool bonds = false;
    bool rings = false;
    // The functional groups the finder sees instead of the chemistry.
    bool findGroups = false;
    // Each record, with its groups as S-groups, to the side output.
    bool annotate = false;
};

// Reads records into one molecule of its own and writes their reports, so
// each worker thread owns one processor. The library's messages of a record
// go to the output prefixed with the file and record number.
class RecordProcessor {
public:
    RecordProcessor(const InfoOptions& options, const ReportFormat& format);

    // Reads one record of file and appends its report and messages to output.
    void Process(const std::string& file, const SdRecord& record, BatchOutput& output);

private:
    void read(const SdRecord& record);
    void collectChemistry();
    void collectRings();
    void collectBonds();
    // The messages of bad S-group lines.
    std::vector<CString> collectSGroups();
    void collectFoundGroups();
    // The user numbers of the atoms inside the atom list.
    std::vector<long> userNumbers(const std::vector<int>& atoms);
    void appendAnnotated(const SdRecord& record, BatchOutput& output) const;

    InfoOptions m_options;
    const ReportFormat& m_format;
    CMolecule m_molecule;
    MoleculeReader m_reader;
    RecordReport m_report;
    std::vector<FunctionalGroupFinder::Group> m_found;
};
