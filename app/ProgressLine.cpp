// SPDX-License-Identifier: BSD-3-Clause
#include "app/ProgressLine.h"

namespace {

constexpr auto kDelay = std::chrono::seconds(1);
constexpr auto kInterval = std::chrono::milliseconds(200);

}  // namespace

// m_lastDrawn copies m_start, so the class must declare m_start first.
ProgressLine::ProgressLine(bool enabled, std::FILE* stream)
    : m_enabled(enabled), m_stream(stream), m_start(Clock::now()), m_lastDrawn(m_start)
{
}

ProgressLine::~ProgressLine()
{
    Hide();
}

void ProgressLine::SetFile(const std::string& label, long long size)
{
    m_label = label;
    m_size = size;
}

void ProgressLine::Update(long records, long long bytesDone)
{
    if (!m_enabled) {
        return;
    }
    const Clock::time_point now = Clock::now();
    // Past this test at least a second has gone by, so the rate below never divides by zero.
    if (now - m_start < kDelay || now - m_lastDrawn < kInterval) {
        return;
    }
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    std::fprintf(m_stream, "\r%s: %ld records, %.0f records/s", m_label.c_str(), records, records / seconds);
    if (m_size > 0) {
        // Bytes past the size still show 100%; the division below rounds down, so 999 of 1000
        // shows 99%.
        const long long done = bytesDone < m_size ? bytesDone : m_size;
        std::fprintf(m_stream, ", %lld%%", done * 100 / m_size);
    }
    // Clears what a longer earlier line left to the right of this one.
    std::fputs("\033[K", m_stream);
    std::fflush(m_stream);
    m_lastDrawn = now;
    m_shown = true;
}

void ProgressLine::Hide()
{
    // Only a drawn line sets this, so a disabled object writes nothing even when destroyed.
    if (m_shown) {
        std::fputs("\r\033[K", m_stream);
        std::fflush(m_stream);
        m_shown = false;
    }
}
