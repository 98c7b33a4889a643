// SPDX-License-Identifier: BSD-3-Clause
#include "chemistry/ValenceModel.h"

#include <cmath>

namespace kelvane {

namespace {

// Allowed valences, lowest first; an empty list puts the element outside
// the model.
struct Valences {
    int count;
    int values[3];
};

Valences allowedValences(int atomicNumber)
{
    switch (atomicNumber) {
    case 6: case 32:                  // C, Ge
        return {1, {4}};
    case 14:                          // Si
        return {2, {4, 6}};
    case 5: case 7: case 31: case 49: case 81:  // B, N, Ga, In, Tl
        return {1, {3}};
    case 13:                          // Al
        return {2, {3, 6}};
    case 8:                           // O
        return {1, {2}};
    case 9: case 17: case 35:         // F, Cl, Br
        return {1, {1}};
    case 53:                          // I
        return {3, {1, 3, 5}};
    case 15: case 33: case 51: case 83:  // P, As, Sb, Bi
        return {3, {3, 5, 7}};
    case 16: case 34: case 52:        // S, Se, Te
        return {3, {2, 4, 6}};
    case 50: case 82:                 // Sn, Pb
        return {2, {2, 4}};
    default:
        return {0, {}};
    }
}

// Unpaired or non-bonding electrons of a radical, each taking the place of
// one hydrogen: a doublet has one, a singlet or a triplet two.
int radicalElectrons(int radical)
{
    switch (radical) {
    case 2:
        return 1;
    case 1:
    case 3:
        return 2;
    default:
        return 0;
    }
}

// How a formal charge shifts the allowed valences: up for the onium
// elements (N+, O+, S+), down for their anions (O-); the elements of boron's
// group gain a bond as anions (borate); carbon loses a bond for either sign
// (carbocation, carbanion).
int chargeShift(int atomicNumber, int charge)
{
    switch (atomicNumber) {
    case 6:
        return -std::abs(charge);
    case 5: case 13: case 31: case 49: case 81:
        return -charge;
    default:
        return charge;
    }
}

}  // namespace

bool ValenceModel::IsInModel(int atomicNumber)
{
    return allowedValences(atomicNumber).count > 0;
}

double ValenceModel::FreeValence(const Atom& atom, int atomicNumber, double bondSum)
{
    const Valences valences = allowedValences(atomicNumber);
    if (valences.count == 0) {
        return 0.0;
    }
    if (atom.m_valenceFromFile) {
        return atom.m_valence - bondSum;
    }
    const double used = bondSum + radicalElectrons(atom.m_radical);
    const int shift = chargeShift(atomicNumber, atom.m_charge);
    int total = valences.values[valences.count - 1] + shift;
    for (int i = 0; i < valences.count; ++i) {
        if (valences.values[i] + shift >= used) {
            total = valences.values[i] + shift;
            break;
        }
    }
    return total - used;
}

int ValenceModel::DefaultValence(const Atom& atom, int atomicNumber)
{
    const Valences valences = allowedValences(atomicNumber);
    if (valences.count == 0) {
        return -1;
    }
    return atom.m_valenceFromFile ? atom.m_valence : valences.values[0] + chargeShift(atomicNumber, atom.m_charge);
}

}  // namespace kelvane
