// SPDX-License-Identifier: BSD-3-Clause
#include "app/MoleculeReader.h"

bool MoleculeReader::Read(CMolecule& molecule, const SdRecord& record, MessageCollector& messages)
{
    // An oversized record is turned away before any parsing; the shift by 20 turns the byte limit
    // into whole MiB for the message.
    if (record.oversized) {
        messages.Add("record larger than " + std::to_string(SdRecordReader::kMaxRecordBytes >> 20) +
                     " MiB, not read");
        return false;
    }
    if (molecule.ParseBytes(record.text.GetString(), static_cast<int>(record.MolfileBytes()))) {
        return true;
    }
    // Added only when the collector holds nothing at all, so a message left from an earlier record
    // would suppress it.
    if (messages.Texts().empty()) {
        messages.Add("not a molfile: fewer than 3 lines");
    }
    return false;
}

std::string MoleculeReader::Name(const SdRecord& record, size_t maxBytes)
{
    const CString name = record.Name();
    const std::string& text = name.str();
    size_t end = text.size();
    // With maxBytes 4, "abcé" (five bytes) is cut inside the é; stepping back once gives "abc".
    // Bytes that aren't UTF-8 lose at most three more.
    if (end > maxBytes) {
        end = maxBytes;
        // Back to the start of a character cut in two, so the name stays
        // UTF-8 where it was.
        for (size_t back = 0; back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
             ++back) {
            --end;
        }
    }
    return text.substr(0, end);
}
