#include "molecule/Atom.h"

Atom& Atom::operator=(const Atom& other)
{
    m_x = other.m_x;
    m_y = other.m_y;
    m_z = other.m_z;
    m_id = other.m_id;
    m_selected = other.m_selected;
    m_numHydrogens = other.m_numHydrogens;
    return *this;
}
