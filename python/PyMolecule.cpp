// SPDX-License-Identifier: BSD-3-Clause
#include "python/PyMolecule.h"

#include "platform/MessageBox.h"

namespace kelvane {

namespace {

// The message the library does not give for text of fewer than 3 lines,
// which it refuses silently.
const char kTooShort[] = "not a molfile: fewer than 3 lines";

// Cuts the text at its first newline and then drops every carriage return before it, so
// "abc\r\nxyz" gives "abc". Text without a newline counts as one line, and empty text gives an
// empty name.
std::string firstLine(const CString& text)
{
    const std::string& bytes = text.str();
    size_t end = bytes.find('\n');
    end = end == std::string::npos ? bytes.size() : end;
    while (end > 0 && bytes[end - 1] == '\r') {
        --end;
    }
    return bytes.substr(0, end);
}

// Runs read (which fills the molecule and says whether it was read) with the
// thread's messages recorded into the result.
template <class Read>
ReadResult readWith(const CString& text, Read reader)
{
    ReadResult result;
    auto molecule = std::make_unique<PyMolecule>();
    // Must be in place before reader runs, or messages reported during parsing would not be
    // recorded.
    RecordingMessageBox messages;
    const bool read = reader(molecule->molecule);
    for (const CString& message : messages.texts()) {
        std::string line = message.str();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        result.errors.push_back(std::move(line));
    }
    // A refusal without a message still needs a reason, and the test below takes an empty error
    // list to mean success.
    if (!read && result.errors.empty()) {
        result.errors.push_back(kTooShort);
    }
    // Set for refused text too, so that a damaged record can still be named.
    result.name = firstLine(text);
    // A single message is enough to drop the molecule, even when reader returned true.
    if (result.errors.empty()) {
        molecule->name = result.name;
        result.molecule = std::move(molecule);
    }
    return result;
}

}  // namespace

void PyMolecule::ComputeChemistry()
{
    // The flag is set last, after all three values are stored. It has no lock: ReadRecord fills
    // the values before it hands the molecule on, so later calls only read them.
    if (m_chemistryKnown) {
        return;
    }
    m_formula = molecule.GetFormula().str();
    m_hillFormula = molecule.GetHillFormula().str();
    m_weight = molecule.GetMolWt();
    m_chemistryKnown = true;
}

const std::string& PyMolecule::Formula()
{
    ComputeChemistry();
    return m_formula;
}

const std::string& PyMolecule::HillFormula()
{
    ComputeChemistry();
    return m_hillFormula;
}

double PyMolecule::Weight()
{
    ComputeChemistry();
    return m_weight;
}

ReadResult ReadMolfile(const CString& text)
{
    return readWith(text, [&](CMolecule& molecule) { return molecule.ParseLines(text); });
}

// Success is judged by the atom count after parsing, not by a return value. The lambda also writes
// the plain molfile text to a local that outlives it, because the name has to be taken from there
// once readWith is done.
ReadResult ReadCompressed(const CString& text)
{
    CString plain;
    ReadResult result = readWith(text, [&](CMolecule& molecule) {
        molecule.ParseCompressedString(text, true);
        plain = molecule.GetMolfileString();
        return molecule.GetNumAtoms() > 0;
    });
    // Named from the text it holds, not from the stored form.
    result.name = firstLine(plain);
    // readWith has already copied the name of the stored form into the molecule, so both copies
    // are replaced.
    if (result.molecule) {
        result.molecule->name = result.name;
    }
    return result;
}

ReadResult ReadRecord(const SdRecord& record)
{
    ReadResult result;
    if (record.oversized) {
        // The shift turns bytes into MiB, for example 3145728 >> 20 is 3.
        result.errors.push_back("record larger than " + std::to_string(SdRecordReader::kMaxRecordBytes >> 20) +
                                " MiB, not read");
        result.name = record.Name().str();
    } else {
        // Only the first MolfileBytes() bytes of the record reach the parser; the rest of its text
        // is left out.
        result = ReadMolfile(CString(record.text.GetString(), static_cast<int>(record.MolfileBytes())));
    }
    // Set after the branches, because the assignment from ReadMolfile replaces the whole result,
    // its number included.
    result.record = record.number;
    if (result.molecule) {
        result.molecule->record = record.number;
        result.molecule->ComputeChemistry();
    }
    return result;
}

}  // namespace kelvane
