#include "molecule/CMolecule.h"
#include "render/LabelGeometry.h"

// The extent of the atom coordinates, widened by the margins that leave room
// for labels: 1.28 units left and right, 0.5333 units above and below.
void CMolecule::CalcBounds()
{
    if (m_atoms.GetCount() == 0) {
        return;
    }
    m_minX = m_maxX = m_atoms.GetAt(0).m_x;
    m_minY = m_maxY = m_atoms.GetAt(0).m_y;
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        const Atom& atom = m_atoms.GetAt(i);
        if (m_minX > atom.m_x) {
            m_minX = atom.m_x;
        }
        if (atom.m_x > m_maxX) {
            m_maxX = atom.m_x;
        }
        if (m_minY > atom.m_y) {
            m_minY = atom.m_y;
        }
        if (atom.m_y > m_maxY) {
            m_maxY = atom.m_y;
        }
    }
    m_width = (m_maxX - m_minX) + kelvane::kHorizontalMargin;
    m_height = (m_maxY - m_minY) + kelvane::kLabelHeight + kelvane::kSmallHeight;
}
