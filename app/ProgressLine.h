// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

// A progress line on standard error for long work: the file being read,
// records done, records per second and, when the file's size is known, the
// share of it done; shown once the work has run for more than a second,
// redrawn a few times a second and erased at the end. Disabled, it writes
// nothing.
class ProgressLine {
public:
    // enabled: standard error is a terminal and --quiet was not given.
    explicit ProgressLine(bool enabled, std::FILE* stream = stderr);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The file now being read, and its size in bytes (-1 when unknown).
    void SetFile(const std::string& label, long long size);
    // Records done so far in all files, and bytes done of this one; redraws
    // the line when it is due.
    void Update(long records, long long bytesDone);
    // Erases the line, if shown, before other text goes to the terminal; the
    // next due update draws it again.
    void Hide();

private:
    using Clock = std::chrono::steady_clock;

    bool m_enabled;
    std::FILE* m_stream;
    std::string m_label;
    long long m_size = -1;
    Clock::time_point m_start;
    Clock::time_point m_lastDrawn;
    bool m_shown = false;
};
