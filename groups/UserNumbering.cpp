// SPDX-License-Identifier: BSD-3-Clause
#include "groups/UserNumbering.h"

#include <cmath>

namespace kelvane {

// Swapping instead of assigning keeps the user numbers a permutation. There is
// no maximum distance: a click anywhere renumbers the nearest atom, and of
// equally near atoms the one with the lowest index.
void UserNumbering::SetAtomNumber(List<Atom>& atoms, const CoordinateMapping& mapping, CPoint point, int number)
{
    const int count = atoms.GetCount();
    if (number < 1 || number > count) {
        return;
    }
    int nearest = 0;
    double nearestDistance = 0.0;
    for (int i = 0; i < count; ++i) {
        const CPoint p = mapping.getAtomCoords(atoms, i);
        // Differences in double: two LONG coordinates may be 2^32 apart.
        const double dx = static_cast<double>(p.x) - point.x;
        const double dy = static_cast<double>(p.y) - point.y;
        const double distance = std::sqrt(dx * dx + dy * dy);
        if (i == 0 || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    Atom& chosen = atoms.GetAt(nearest);
    const int old = chosen.GetUserNumber();
    chosen.SetUserNumber(number);
    for (int i = 0; i < count; ++i) {
        Atom& atom = atoms.GetAt(i);
        if (i != nearest && atom.GetUserNumber() == number) {
            atom.SetUserNumber(old);
        }
    }
}

void UserNumbering::MolToUser(const List<Atom>& atoms, int& number)
{
    if (number >= 1 && number <= atoms.GetCount()) {
        number = atoms.GetAt(number - 1).GetUserNumber();
    }
}

void UserNumbering::UserToMol(const List<Atom>& atoms, int& number)
{
    for (int i = 0; i < atoms.GetCount(); ++i) {
        if (atoms.GetAt(i).GetUserNumber() == number) {
            number = i + 1;
            return;
        }
    }
}

}  // namespace kelvane
