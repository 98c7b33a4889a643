#include "molecule/CMolecule.h"

#include "molecule/Conversions.h"

CMolecule::CMolecule()
{
    init();
}

CMolecule::CMolecule(const CMolecule& other)
{
    init();
    copy(other);
}

CMolecule::~CMolecule()
{
    destroy();
}

void CMolecule::operator=(const CMolecule& other)
{
    copy(other);
}

bool CMolecule::ParseLines2(const CString& text)
{
    m_molfileText = text;
    return true;
}

CString CMolecule::GetMolfileString()
{
    return m_molfileText;
}

int CMolecule::GetNumAtoms() const
{
    return m_atoms.GetCount();
}

int CMolecule::GetNumBonds() const
{
    return m_bonds.GetCount();
}

Atom& CMolecule::GetAtomAt(int index)
{
    return m_atoms.GetAt(index);
}

Bond& CMolecule::GetBondAt(int index)
{
    return m_bonds.GetAt(index);
}

void CMolecule::init()
{
    m_numSelectedAtoms = 0;
    m_showAllGroups = false;
    m_minX = m_minY = m_maxX = m_maxY = 0.0;
    m_width = m_height = 0.0;
    m_offsetX = m_offsetY = 0.0;
    m_bondSpacing = 0;
    m_currentMethod = -1;
    InitFont(m_logFont);
}

void CMolecule::destroy()
{
    m_atoms.RemoveAll();
    m_bonds.RemoveAll();
}

void CMolecule::copy(const CMolecule& other)
{
    if (this == &other) {
        return;
    }
    destroy();
    m_numSelectedAtoms = other.m_numSelectedAtoms;
    m_minX = other.m_minX;
    m_minY = other.m_minY;
    m_maxX = other.m_maxX;
    m_maxY = other.m_maxY;
    m_width = other.m_width;
    m_height = other.m_height;
    m_scale = other.m_scale;
    m_offsetX = other.m_offsetX;
    m_offsetY = other.m_offsetY;
    m_bondSpacing = other.m_bondSpacing;
    m_drawRect = other.m_drawRect;
    m_currentMethod = other.m_currentMethod;
    m_methods = other.m_methods;
    m_groups = other.m_groups;
    m_logFont = other.m_logFont;
    m_atoms = other.m_atoms;
    m_bonds = other.m_bonds;
    m_ringSearchComplete = other.m_ringSearchComplete;
}
