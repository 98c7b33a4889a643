// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <string>

#include "app/RecordReport.h"

// How a record's report is written: as plain text or as JSON.
class ReportFormat {
public:
    virtual ~ReportFormat() = default;
    // Appends the report of one record to out.
    virtual void Append(const RecordReport& report, std::string& out) const = 0;
};
