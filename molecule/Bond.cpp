#include "molecule/Bond.h"

#include "molecule/MolfileFields.h"

bool Bond::Parse(const CString& line)
{
    if (line.GetLength() < 9) {
        return false;
    }
    m_atom1 = kelvane::integerColumns(line, 1, 3);
    m_atom2 = kelvane::integerColumns(line, 4, 3);
    m_order = kelvane::integerColumns(line, 7, 3);
    return true;
}
