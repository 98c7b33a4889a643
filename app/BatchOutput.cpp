// SPDX-License-Identifier: BSD-3-Clause
#include "app/BatchOutput.h"

void BatchOutput::AddMessage(const std::string& line)
{
    m_err += line;
    m_err += '\n';
    if (!m_marks.empty() && m_marks.back().first == m_out.size()) {
        m_marks.back().second = m_err.size();
    } else {
        m_marks.emplace_back(m_out.size(), m_err.size());
    }
}

void BatchOutput::CountRecord(bool failed)
{
    ++m_records;
    m_failures += failed ? 1 : 0;
}

void BatchOutput::WriteTo(std::FILE* out, std::FILE* err, std::FILE* side) const
{
    if (side) {
        std::fwrite(m_side.data(), 1, m_side.size(), side);
    }
    size_t outDone = 0;
    size_t errDone = 0;
    for (const auto& [outAt, errEnd] : m_marks) {
        if (out) {
            std::fwrite(m_out.data() + outDone, 1, outAt - outDone, out);
            std::fflush(out);
        }
        std::fwrite(m_err.data() + errDone, 1, errEnd - errDone, err);
        outDone = outAt;
        errDone = errEnd;
    }
    if (out) {
        std::fwrite(m_out.data() + outDone, 1, m_out.size() - outDone, out);
    }
}

void BatchOutput::Clear()
{
    m_out.clear();
    m_err.clear();
    m_side.clear();
    m_marks.clear();
    m_records = 0;
    m_failures = 0;
}
