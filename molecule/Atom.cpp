// SPDX-License-Identifier: BSD-3-Clause
#include "molecule/Atom.h"

#include "chemistry/ElementIndex.h"
#include "chemistry/IsotopeMasses.h"
#include "molecule/ConnectionTableLines.h"

namespace kelvane {

namespace {

// Columns 37-39 of an atom line hold a charge code, not the charge itself;
// code 4 marks a doublet radical, which the radical property line carries.
int chargeFromCode(int code)
{
    static const int kCharges[] = {0, 3, 2, 1, 0, -1, -2, -3};
    return code >= 1 && code <= 7 ? kCharges[code] : code;
}

// Columns 49-51: 0 means "not given"; 15 stands for a valence of zero.
const int kZeroValenceCode = 15;

// Hydrogen's labelled forms have symbols of their own; any other element
// states its label as the difference from its most abundant isotope's mass
// number (columns 35-36).
int isotopeOf(const CString& symbol, int massDifference)
{
    const char first = symbol.GetString()[0];
    if (symbol.GetLength() == 1 && (first == 'D' || first == 'T')) {
        return first == 'D' ? 2 : 3;
    }
    if (massDifference == 0) {
        return 0;
    }
    const int base = IsotopeMasses::GetMostAbundantMassNumber(ElementIndex::AtomicNumber(symbol));
    return base > 0 && base + massDifference > 0 ? base + massDifference : 0;
}

}  // namespace

Atom& Atom::operator=(const Atom& other)
{
    m_x = other.m_x;
    m_y = other.m_y;
    m_z = other.m_z;
    m_id = other.m_id;
    m_isotope = other.m_isotope;
    m_selected = other.m_selected;
    m_numHydrogens = other.m_numHydrogens;
    return *this;
}

bool Atom::Parse(const CString& line)
{
    kelvane::readAtomLine(*this, line);
    return true;
}

namespace {

// Columns 49-51 hold the valence, the last field read.
const int kLastFieldColumn = 51;

// The field at column (counted from 1) where it stands, for a line that
// holds it whole.
LineView wholeField(LineView line, int column, int width)
{
    return {line.text + column - 1, width};
}

template <LineView (*field)(LineView, int, int)>
void readAtomFields(Atom& atom, LineView line)
{
    const LineView x = field(line, 1, 10);
    const LineView y = field(line, 11, 10);
    const LineView z = field(line, 21, 10);
    atom.m_x = decimalField(x.text, x.length);
    atom.m_y = decimalField(y.text, y.length);
    atom.m_z = decimalField(z.text, z.length);
    atom.m_id = trimmedField(field(line, 32, 3));
    // Nearly every atom line has " 0" there: read the field only otherwise.
    const LineView mass = field(line, 35, 2);
    const bool unlabelled = mass.length < 2 || (mass.text[0] == ' ' && (mass.text[1] == '0' || mass.text[1] == ' '));
    atom.m_isotope = isotopeOf(atom.m_id, unlabelled ? 0 : integerOf(mass));

    const int written = integerOf(field(line, 49, 3));
    atom.m_valenceFromFile = written != 0;
    if (atom.m_valenceFromFile) {
        atom.m_valence = written == kZeroValenceCode ? 0 : written;
    } else {
        atom.m_valence = ElementIndex::Valence(atom.m_id);
    }

    atom.m_charge = chargeFromCode(integerOf(field(line, 37, 3)));
}

}  // namespace

void readAtomLine(Atom& atom, LineView line)
{
    // Nearly every atom line runs through the valence field: its fields are
    // then read where they stand, without clipping each to the line.
    if (line.length >= kLastFieldColumn) {
        readAtomFields<wholeField>(atom, line);
    } else {
        readAtomFields<columnSpan>(atom, line);
    }
}

}  // namespace kelvane
