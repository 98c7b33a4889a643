#pragma once

#include <string>

#include "app/Command.h"
#include "app/OrderedPool.h"

class ArgumentParser;
class InputFile;
class ProgressLine;

// kelvane info: reports every record of molfiles and SD files, streaming,
// on worker threads, in input order.
class InfoCommand : public Command {
public:
    const char* Name() const override { return "info"; }
    const char* Summary() const override;
    int Run(int count, char** arguments, int first) override;

private:
    // Reports every FILE operand on jobs threads; returns the exit status.
    int report(const ArgumentParser& args, int jobs);
    // Submits the records of the file at path; false, with the complaint
    // written, when it cannot be opened or read.
    bool submitFile(const std::string& path, OrderedPool& pool, ProgressLine& progress);
    // Submits the records of one open file in batches; the errno of a read
    // error, or 0.
    int submitRecords(InputFile& input, OrderedPool& pool);
};
