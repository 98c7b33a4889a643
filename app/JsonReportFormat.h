// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "app/ReportFormat.h"

// One JSON object per record on one line (JSON Lines), numbers as numbers.
// A record that could not be read gives its file, number, name and errors.
class JsonWriter;

class JsonReportFormat : public ReportFormat {
public:
    void Append(const RecordReport& report, std::string& out) const override;
    // "methods": [{"id", "name", "groups": [{"name", "atoms"}]}], as every
    // command that reports groups writes them.
    static void AppendMethods(const std::vector<MethodReport>& methods, JsonWriter& json);
};
