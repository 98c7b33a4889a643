// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <vector>

#include "containers/List.h"
#include "molecule/Bond.h"
#include "molecule/MoleculeView.h"
#include "platform/Api.h"

namespace kelvane {

// A Kekule structure for the aromatic bonds (type 4) of a molecule. Each
// aromatic system (atoms joined by aromatic bonds) gets double bonds that
// give one to every atom with room for it: a perfect matching of those
// atoms. An atom without room keeps only single bonds: a pyrrole-type
// nitrogen (with a hydrogen atom or three connections), oxygen and sulfur of
// furan and thiophene, a carbon with an exocyclic double bond. A neutral
// nitrogen, phosphorus or arsenic atom with two aromatic bonds may take a
// double bond (pyridine) or, where the system needs it, stay without one
// and take a hydrogen (pyrrole, indole, imidazole). A system whose atoms
// cannot all be paired has no form; its bonds keep type 4.
//
// A molecule without aromatic bonds costs one pass over its bonds.
class KELVANE_API KekuleForm {
public:
    // Finds the form of the molecule's aromatic systems, replacing the last.
    void Compute(const MoleculeView& molecule);
    // Forgets the last form, as for a molecule without bonds.
    void Clear();

    // The order of bond bondIndex of bonds (the list the form was computed
    // on) in the Kekule structure: 1 or 2 for an aromatic bond of a system
    // with a form; the bond's own type for every other bond (4 for one of a
    // system without a form); 0 for an index outside the list.
    int GetBondOrder(const List<Bond>& bonds, int bondIndex) const
    {
        if (bondIndex < 0 || bondIndex >= bonds.GetCount()) {
            return 0;
        }
        return GetBondOrder(bonds.GetAt(bondIndex), bondIndex);
    }
    // The same for bond, the bond at bondIndex of that list, in range.
    int GetBondOrder(const Bond& bond, int bondIndex) const
    {
        // Inline: the hydrogen model asks for every bond of every molecule.
        const signed char order =
            static_cast<size_t>(bondIndex) < m_orders.size() ? m_orders[static_cast<size_t>(bondIndex)] : kNotAromatic;
        return order > 0 ? order : bond.GetOrder();
    }
    // Whether bond bondIndex is an aromatic bond of a system without a form.
    bool IsWithoutForm(int bondIndex) const;
    // One atom index per aromatic system without a form: its lowest-indexed
    // atom that needs a double bond and finds no partner; ascending.
    const std::vector<int>& GetSystemsWithoutForm() const { return m_withoutForm; }

private:
    static constexpr signed char kNotAromatic = 0;
    static constexpr signed char kNoForm = -1;

    // Per bond: kNotAromatic, kNoForm, or the order 1 or 2; empty when the
    // molecule has no aromatic bond.
    std::vector<signed char> m_orders;
    std::vector<int> m_withoutForm;
};

}  // namespace kelvane

#ifndef KELVANE_NO_GLOBAL_NAMES
using kelvane::KekuleForm;
#endif
