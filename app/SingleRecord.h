// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

#include "molecule/SdRecordReader.h"

// One record of a molfile or SD file, for the commands that work on one.
class SingleRecord {
public:
    // Opens path ("-": standard input) and takes its record number (from
    // 1). False, with Reason() ready for the user, when the file cannot be
    // opened or has fewer records.
    bool Load(const std::string& path, long number);

    const SdRecord& Record() const { return m_record; }
    // The name messages use for the file: the path, or "stdin".
    const std::string& Label() const { return m_label; }
    const std::string& Reason() const { return m_reason; }

private:
    SdRecord m_record;
    std::string m_label;
    std::string m_reason;
};
