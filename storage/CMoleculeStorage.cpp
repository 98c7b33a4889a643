#include <climits>

#include "molecule/CMolecule.h"
#include "storage/CompressedString.h"

namespace {

// The whole text of storage: CopyFragment clips the length at the end, and
// leaves text empty when there is nothing to copy.
CString wholeText(const CompressedString& storage)
{
    CString text;
    storage.CopyFragment(text, 0, INT_MAX);
    return text;
}

}  // namespace

CString CMolecule::GetCompressedMolfileString()
{
    CompressedString storage(m_molfileText);
    storage.Compress();
    return wholeText(storage);
}

void CMolecule::ParseCompressedString(const CString& text, bool parse)
{
    CompressedString storage(text);
    storage.Decompress();
    const CString plain = wholeText(storage);
    if (parse) {
        ParseLines(plain);
    } else {
        ParseLines2(plain);
    }
}
