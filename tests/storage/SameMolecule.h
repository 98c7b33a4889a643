// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <gtest/gtest.h>

#include "molecule/CMolecule.h"

namespace storage_test {

// Everything reading gives a molecule, compared record by record.
inline void expectSameMolecule(CMolecule& actual, CMolecule& expected)
{
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole texts.
    EXPECT_TRUE(actual.GetMolfileString() == expected.GetMolfileString());
    // The loops index both molecules by the expected counts, so a difference has to stop here.
    // ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(actual.GetNumAtoms(), expected.GetNumAtoms());
    ASSERT_EQ(actual.GetNumBonds(), expected.GetNumBonds());
    for (int i = 0; i < expected.GetNumAtoms(); ++i) {
        const Atom& a = actual.GetAtomAt(i);
        const Atom& e = expected.GetAtomAt(i);
        SCOPED_TRACE(i);
        // Coordinates are compared exactly, with no tolerance, so both molecules must have got
        // them from the same digits.
        EXPECT_EQ(a.m_x, e.m_x);
        EXPECT_EQ(a.m_y, e.m_y);
        EXPECT_EQ(a.m_z, e.m_z);
        EXPECT_EQ(a.m_id, e.m_id);
        EXPECT_EQ(a.m_charge, e.m_charge);
        EXPECT_EQ(a.m_radical, e.m_radical);
        EXPECT_EQ(a.m_valence, e.m_valence);
        EXPECT_EQ(a.m_numHydrogens, e.m_numHydrogens);
        EXPECT_EQ(a.m_userNumber, e.m_userNumber);
    }
    for (int i = 0; i < expected.GetNumBonds(); ++i) {
        const Bond& a = actual.GetBondAt(i);
        const Bond& e = expected.GetBondAt(i);
        // The bond index is streamed into each message because this loop sets no trace.
        EXPECT_EQ(a.m_atom1, e.m_atom1) << i;
        EXPECT_EQ(a.m_atom2, e.m_atom2) << i;
        EXPECT_EQ(a.m_order, e.m_order) << i;
    }
    EXPECT_EQ(actual.GetFormula(), expected.GetFormula());
}

}  // namespace storage_test
