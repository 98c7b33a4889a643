// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Command.h"
#include "app/RecordProcessor.h"

class ArgumentParser;
class BatchOutput;
class InputFile;
class ProgressLine;

// kelvane info: reports every record of molfiles and SD files, on worker
// threads, in input order. A regular file is cut into ranges that the
// workers read themselves; pipes, standard input and gzip data are read
// as a stream that one thread hands out in batches.
class InfoCommand : public Command {
public:
    InfoCommand();
    ~InfoCommand() override;

    const char* Name() const override { return "info"; }
    const char* Summary() const override;
    int Run(int count, char** arguments, int first) override;

protected:
    // What one run reports, and where.
    struct Batch {
        InfoOptions options;
        bool json = false;
        bool quiet = false;
        // No report on standard output (the side output is the result).
        bool silent = false;
        std::vector<std::string> files;
        // Where each record's side output goes; none when null.
        std::FILE* side = nullptr;
    };

    // Reports every file of the batch on jobs threads; returns the exit status.
    int runBatch(const Batch& batch, int jobs);
    // Adds the options every batch command takes (--json, --quiet, --help,
    // --jobs) to args, parses the arguments and fills the batch's files, json
    // and quiet, and jobs (the --jobs value, or the number of cores). False
    // when the run ends here, with its exit status in status: after printing
    // help, or after a usage error.
    bool parseBatch(ArgumentParser& args, int count, char** arguments, int first, const char* help, Batch& batch,
                    long& jobs, int& status) const;

private:
    // Reports the records of the file at path; false, with the complaint
    // written, when it cannot be opened or read.
    bool reportFile(const std::string& path);
    // Each returns the number of records read, and sets failure to the
    // reason a read failed.
    long reportRanges(InputFile& input, std::string& failure);
    long reportStream(InputFile& input, std::string& failure);
    // Writes one output in input order, with the progress after it.
    void deliver(const BatchOutput& output, long long bytesDone);
    // Writes a complaint about a file after the reports before it.
    void complain(const std::string& text);

    int m_jobs = 1;
    std::FILE* m_side = nullptr;
    bool m_silent = false;
    std::vector<std::unique_ptr<RecordProcessor>> m_processors;
    std::unique_ptr<ProgressLine> m_progress;
    bool m_outputIsTerminal = false;
    long m_records = 0;
    long m_failures = 0;
};
