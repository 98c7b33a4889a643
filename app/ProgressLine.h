#pragma once

#include <chrono>
#include <cstdio>

// A progress line on standard error for long work: records done and records
// per second, shown once the work has run for more than a second, redrawn a
// few times a second and erased at the end. Disabled, it writes nothing.
class ProgressLine {
public:
    // enabled: standard error is a terminal and --quiet was not given.
    explicit ProgressLine(bool enabled, std::FILE* stream = stderr);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Records done so far; redraws the line when it is due.
    void Update(long records);
    // Erases the line, if shown, before other text goes to the terminal; the
    // next due update draws it again.
    void Hide();

private:
    using Clock = std::chrono::steady_clock;

    bool m_enabled;
    std::FILE* m_stream;
    Clock::time_point m_start;
    Clock::time_point m_lastDrawn;
    bool m_shown = false;
};
