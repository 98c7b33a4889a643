// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// What reading a batch of records produced: the text for standard output
// and the messages for standard error, kept in their relative order so a
// record's messages appear next to its report.
class BatchOutput {
public:
    // Text for standard output.
    std::string& Out() { return m_out; }
    const std::string& Out() const { return m_out; }
    // Text for the side output (a file the command writes besides).
    std::string& Side() { return m_side; }
    // One message line for standard error, after the output so far.
    void AddMessage(const std::string& line);
    void CountRecord(bool failed);

    bool HasMessages() const { return !m_err.empty(); }
    long Records() const { return m_records; }
    long Failures() const { return m_failures; }
    // Writes everything, in order, to out (unless null) and err, and the
    // side output to side when there is one.
    void WriteTo(std::FILE* out, std::FILE* err, std::FILE* side = nullptr) const;
    void Clear();

    // The whole output appended to bytes, for another process to read back
    // with ReadFrom (as wire_bytes lays it out).
    void AppendTo(std::string& bytes) const;
    // Replaces this output with the one at bytes[at ..] and moves at past
    // it; false when the bytes do not hold a whole one.
    bool ReadFrom(const std::string& bytes, size_t& at);

private:
    std::string m_out;
    std::string m_err;
    std::string m_side;
    // (output offset, end of the messages in m_err) per group of messages.
    std::vector<std::pair<size_t, size_t>> m_marks;
    long m_records = 0;
    long m_failures = 0;
};
