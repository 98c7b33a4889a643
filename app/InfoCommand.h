#pragma once

#include <memory>
#include <vector>

#include "app/Command.h"
#include "app/OrderedPool.h"
#include "app/RecordProcessor.h"

class InputFile;

// kelvane info: reports every record of molfiles and SD files, streaming,
// on worker threads, in input order.
class InfoCommand : public Command {
public:
    const char* Name() const override { return "info"; }
    const char* Summary() const override;
    int Run(int count, char** arguments, int first) override;

private:
    // Submits the records of one open file in batches; the errno of a read
    // error, or 0.
    int submitRecords(InputFile& input, OrderedPool& pool);
};
