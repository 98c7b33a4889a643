#pragma once

#include <string>

#include "app/BatchOutput.h"
#include "app/MoleculeReader.h"
#include "app/RecordReport.h"
#include "app/ReportFormat.h"
#include "molecule/SdRecordReader.h"
#include "molecule/CMolecule.h"

// What the info command reports beyond the summary.
struct InfoOptions {
    bool bonds = false;
    bool rings = false;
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

    InfoOptions m_options;
    const ReportFormat& m_format;
    CMolecule m_molecule;
    MoleculeReader m_reader;
    RecordReport m_report;
};
