// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <algorithm>
#include <cmath>

#include "molecule/BondEnds.h"
#include "render/LabelGeometry.h"

namespace kelvane {

// The size in pixels at which a picture shows a molecule's average bond at
// a fixed length, each side a multiple of 4 (whole points at 96 pixels per
// inch, so a PDF page takes exactly the size of a PNG or SVG picture) held
// between a smallest and a largest picture. Without a bond to measure, a
// bond is taken as 1.5 molfile units, the usual length in written
// coordinates.
struct PictureSize {
    static constexpr double kBondPixels = 40.0;
    static constexpr double kUsualBondUnits = 1.5;
    static constexpr int kSmallestSide = 120;
    static constexpr int kLargestSide = 2400;
    static_assert(kSmallestSide % 4 == 0 && kLargestSide % 4 == 0, "sides are whole points");

    // The molecule is read through GetNumAtoms, GetAtomAt, GetNumBonds and
    // GetBondAt (a CMolecule, or a class derived from it).
    template <class Molecule>
    static void Natural(Molecule& molecule, int& width, int& height)
    {
        double minX = 0.0;
        double maxX = 0.0;
        double minY = 0.0;
        double maxY = 0.0;
        for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
            const auto& atom = molecule.GetAtomAt(i);
            minX = i == 0 ? atom.GetX() : std::min(minX, atom.GetX());
            maxX = i == 0 ? atom.GetX() : std::max(maxX, atom.GetX());
            minY = i == 0 ? atom.GetY() : std::min(minY, atom.GetY());
            maxY = i == 0 ? atom.GetY() : std::max(maxY, atom.GetY());
        }
        const double bond = averageBondLength(molecule);
        const double pixelsPerUnit = kBondPixels / (bond > 0.0 ? bond : kUsualBondUnits);
        width = side(maxX - minX + kHorizontalMargin, pixelsPerUnit);
        height = side(maxY - minY + kVerticalMargin, pixelsPerUnit);
    }

private:
    // The mean length of the bonds whose ends name atoms; 0 without one.
    template <class Molecule>
    static double averageBondLength(Molecule& molecule)
    {
        double total = 0.0;
        int counted = 0;
        const int atoms = molecule.GetNumAtoms();
        for (int j = 0; j < molecule.GetNumBonds(); ++j) {
            const auto& bond = molecule.GetBondAt(j);
            const int index1 = bondEndIndex(bond.GetAtom1(), atoms);
            const int index2 = bondEndIndex(bond.GetAtom2(), atoms);
            if (index1 < 0 || index2 < 0) {
                continue;
            }
            const auto& a = molecule.GetAtomAt(index1);
            const auto& b = molecule.GetAtomAt(index2);
            total += std::hypot(a.GetX() - b.GetX(), a.GetY() - b.GetY());
            ++counted;
        }
        const double average = counted > 0 ? total / counted : 0.0;
        return std::isfinite(average) ? average : 0.0;
    }

    static int side(double units, double pixelsPerUnit)
    {
        const double pixels = units * pixelsPerUnit;
        if (!(pixels >= kSmallestSide)) {
            return kSmallestSide;
        }
        return pixels >= kLargestSide ? kLargestSide : 4 * static_cast<int>(std::lround(pixels / 4));
    }
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::PictureSize;
#endif
