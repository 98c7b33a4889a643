// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The tool's exit statuses.
namespace exit_status {
constexpr int kSuccess = 0;
// Some record could not be read or converted; the others were reported.
constexpr int kRecordFailed = 1;
// A usage error, or a file that cannot be opened, read or written.
constexpr int kUsage = 2;
}  // namespace exit_status
