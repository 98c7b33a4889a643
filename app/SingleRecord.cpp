// SPDX-License-Identifier: BSD-3-Clause
#include "app/SingleRecord.h"

#include "app/InputFile.h"
#include "app/RecordInput.h"

// Scans the input from its first record, reusing one record object, until the number matches. The
// reader's failure is checked before the record is called missing, so a read error is not reported
// as a file that is too short.
bool SingleRecord::Load(const std::string& path, long number)
{
    InputFile input;
    const bool opened = input.Open(path);
    m_label = input.Label();
    if (!opened) {
        m_reason = "cannot open " + m_label + ": " + input.Reason();
        return false;
    }
    RecordInput reader(input);
    while (reader.Next(m_record)) {
        if (m_record.number == number) {
            return true;
        }
    }
    if (reader.Failed()) {
        m_reason = "cannot read " + m_label + ": " + input.Reason();
        return false;
    }
    m_reason = m_label + " has no record " + std::to_string(number);
    return false;
}
