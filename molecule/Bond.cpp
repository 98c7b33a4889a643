// SPDX-License-Identifier: BSD-3-Clause
#include "molecule/Bond.h"

#include "molecule/ConnectionTableLines.h"

namespace kelvane {

// Fills a bond from fixed three-character columns, Parse passing its line to readBondLine.
bool Bond::Parse(const CString& line)
{
    return kelvane::readBondLine(*this, line);
}

bool readBondLine(Bond& bond, LineView line)
{
    if (line.length < 9) {
        return false;
    }
    bond.m_atom1 = integerColumns(line, 1, 3);
    bond.m_atom2 = integerColumns(line, 4, 3);
    bond.m_order = integerColumns(line, 7, 3);
    // Only columns 1-9 are required above, so a 9-character line is accepted though it ends before
    // this field.
    bond.m_stereo = integerColumns(line, 10, 3);
    return true;
}

}  // namespace kelvane
