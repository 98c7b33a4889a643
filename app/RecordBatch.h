// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>
#include <vector>

#include "molecule/SdRecordReader.h"

// Records of one file handed to a worker together, so the cost of passing
// work to a worker is paid per batch, not per record.
struct RecordBatch {
    std::string file;
    std::vector<SdRecord> records;
};
