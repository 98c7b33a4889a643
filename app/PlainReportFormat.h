// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "app/ReportFormat.h"

// A short readable block per record, a blank line after each. A record that
// could not be read writes nothing here: its messages go to standard error.
class PlainReportFormat : public ReportFormat {
public:
    void Append(const RecordReport& report, std::string& out) const override;
    // "method ID: NAME" lines, each followed by its groups' "  NAME: atoms
    // N ..." lines, as every command that reports groups writes them.
    static void AppendMethods(const std::vector<MethodReport>& methods, std::string& out);
};
