// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "containers/List.h"
#include "molecule/Atom.h"
#include "platform/Api.h"
#include "platform/CString.h"

namespace kelvane {

// The molecular formula and weight of a molecule's atoms, their hydrogen
// counts included. Labelled atoms count under their element (D and T under
// H) and weigh their isotope's mass.
class KELVANE_API MolecularFormula {
public:
    // The three answers below, from one count of the atoms.
    struct Summary {
        // What GetFormula, GetHillFormula and GetMolWt (g/mol) return.
        CString formula;
        CString hillFormula;
        double weight = 0.0;
    };

    // The elements above neon, then the others (hydrogen and unknown symbols
    // among them), each group in byte order of the symbols, each count
    // written when above 1. Empty without atoms.
    static CString GetFormula(const List<Atom>& atoms);
    // The same counts in Hill order: C, H, then the other symbols in byte
    // order; without carbon every symbol in byte order.
    static CString GetHillFormula(const List<Atom>& atoms);
    // The molecular weight in g/mol; an unknown symbol weighs 0.
    static double GetMolWt(const List<Atom>& atoms);
    // GetFormula, GetHillFormula and GetMolWt at the cost of one.
    static Summary GetSummary(const List<Atom>& atoms);
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::MolecularFormula;
#endif
