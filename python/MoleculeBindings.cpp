// SPDX-License-Identifier: BSD-3-Clause
#include <pybind11/stl.h>

#include "python/Bindings.h"
#include "python/PythonText.h"

namespace py = pybind11;

namespace kelvane {

namespace {

// One atom as Python sees it: a copy, so it stays valid whatever happens to
// the molecule.
struct AtomRecord {
    std::string symbol;
    int charge = 0;
    int radical = 0;
    int isotope = 0;
    int hydrogens = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    int userNumber = 0;
    bool aromatic = false;
};

// One bond as a copy, like AtomRecord. order and kekuleOrder differ just for aromatic bonds: one
// read as type 4 keeps order 4, while kekuleOrder says 1 or 2 where a Kekule form exists.
struct BondRecord {
    int atom1 = 0;
    int atom2 = 0;
    int order = 0;
    int kekuleOrder = 0;
    bool aromatic = false;
    int stereo = 0;
};

// Builds a new list on each read of the atoms property. Changing that list in Python does not
// reach the molecule, and a loop that asks for atoms[i] each time copies every atom each time
// round.
std::vector<AtomRecord> atomsOf(PyMolecule& self)
{
    std::vector<AtomRecord> atoms;
    for (int i = 0; i < self.molecule.GetNumAtoms(); ++i) {
        const Atom& atom = self.molecule.GetAtomAt(i);
        // The values are matched to AtomRecord's fields by position. Several neighbours are plain
        // ints, so a field moved in the struct but not here would still compile and give wrong
        // values.
        atoms.push_back(AtomRecord{atom.GetId().str(), atom.m_charge, atom.m_radical, atom.GetIsotope(),
                                   atom.GetNumHydrogens(), atom.m_x, atom.m_y, atom.m_z, atom.GetUserNumber(),
                                   self.molecule.IsAromaticAtom(i)});
    }
    return atoms;
}

std::vector<BondRecord> bondsOf(PyMolecule& self)
{
    std::vector<BondRecord> bonds;
    for (int j = 0; j < self.molecule.GetNumBonds(); ++j) {
        const Bond& bond = self.molecule.GetBondAt(j);
        // The ends go out as they are, without the + 1 that ringsOf needs: a bond holds atom
        // numbers, a ring holds atom indices. This initializer is positional too.
        bonds.push_back(BondRecord{bond.GetAtom1(), bond.GetAtom2(), bond.GetOrder(),
                                   self.molecule.GetKekuleBondOrder(j), self.molecule.IsAromaticBond(j),
                                   bond.GetStereo()});
    }
    return bonds;
}

// Each ring's atoms as atom numbers.
std::vector<std::vector<int>> ringsOf(PyMolecule& self)
{
    Hash<int, Array<int>> rings;
    self.molecule.GetRings(rings);
    std::vector<std::vector<int>> numbers;
    for (int position = 0; position < rings.GetCount(); ++position) {
        const Array<int>& ring = rings.GetValueAt(position);
        std::vector<int> atoms;
        for (int k = 0; k < ring.GetSize(); ++k) {
            // Ring atoms are 0-based indices, so a ring 0, 1, 2 becomes 1, 2, 3.
            atoms.push_back(ring[k] + 1);
        }
        numbers.push_back(std::move(atoms));
    }
    return numbers;
}

// Sums the atoms' formal charges, so +1 and -1 cancel to 0, and a molecule without atoms gives 0.
int chargeOf(PyMolecule& self)
{
    int charge = 0;
    for (int i = 0; i < self.molecule.GetNumAtoms(); ++i) {
        charge += self.molecule.GetAtomAt(i).m_charge;
    }
    return charge;
}

py::object recordOf(const PyMolecule& self)
{
    // Record numbers start at 1, so 0 or less means there is none. Both branches must be a
    // py::object for the conditional to have one type.
    return self.record > 0 ? py::object(py::int_(self.record)) : py::none();
}

std::string reprOf(PyMolecule& self)
{
    // Python's own repr quotes and escapes the name, so a line break or a quote in it cannot
    // garble the output. An empty name leaves out its leading space as well, and the formula
    // follows directly.
    const std::string name = self.name.empty() ? std::string() : " " + py::repr(ReadableOf(self.name)).cast<std::string>();
    return "<kelvane.Molecule" + name + " " + self.Formula() + ">";
}

void bindAtomAndBond(py::module_& module)
{
    py::class_<AtomRecord>(module, "Atom", "One atom: a copy of what the molecule holds.")
        .def_readonly("symbol", &AtomRecord::symbol, "The element symbol as written.")
        .def_readonly("charge", &AtomRecord::charge)
        .def_readonly("radical", &AtomRecord::radical, "0 none, 1 singlet, 2 doublet, 3 triplet.")
        .def_readonly("isotope", &AtomRecord::isotope, "The mass number of a labelled atom; 0 for none.")
        .def_readonly("hydrogens", &AtomRecord::hydrogens, "Implicit hydrogens.")
        .def_readonly("x", &AtomRecord::x)
        .def_readonly("y", &AtomRecord::y)
        .def_readonly("z", &AtomRecord::z)
        .def_readonly("user_number", &AtomRecord::userNumber)
        .def_readonly("aromatic", &AtomRecord::aromatic, "Aromatic by Hueckel's rule on the Kekule form's rings.")
        .def("__repr__", [](const AtomRecord& atom) {
            // The isotope comes right before the symbol and is left out when 0: carbon with
            // isotope 13, no charge and 4 hydrogens gives "<kelvane.Atom 13C charge=0
            // hydrogens=4>".
            return "<kelvane.Atom " + (atom.isotope ? std::to_string(atom.isotope) : std::string()) + atom.symbol + " charge=" + std::to_string(atom.charge) +
                   " hydrogens=" + std::to_string(atom.hydrogens) + ">";
        });
    py::class_<BondRecord>(module, "Bond", "One bond: a copy of what the molecule holds.")
        .def_property_readonly(
            "atoms", [](const BondRecord& bond) { return py::make_tuple(bond.atom1, bond.atom2); },
            "The atom numbers of its ends.")
        .def_readonly("order", &BondRecord::order, "The bond type as read: 1 single, 2 double, 3 triple, 4 aromatic.")
        .def_readonly("kekule_order", &BondRecord::kekuleOrder,
                      "1 or 2 for an aromatic bond in the Kekule form (4 where there is none); else the order.")
        .def_readonly("aromatic", &BondRecord::aromatic)
        .def_readonly("stereo", &BondRecord::stereo,
                      "The bond line's stereo field: 0 none, 1 wedge, 4 either, 6 hash from the first atom; 3 "
                      "either geometry of a double bond.")
        .def("__repr__", [](const BondRecord& bond) {
            // Shows the order as read, not the Kekule order, so an aromatic bond between atoms 1
            // and 2 prints as "1-2 order=4".
            return "<kelvane.Bond " + std::to_string(bond.atom1) + "-" + std::to_string(bond.atom2) +
                   " order=" + std::to_string(bond.order) + ">";
        });
}

}  // namespace

// Takes the molecule out of the result, leaving the caller its sole owner. The errors are looked
// at only when there is no molecule.
std::unique_ptr<PyMolecule> MoleculeOrRaise(ReadResult&& result)
{
    if (!result.molecule) {
        std::string text;
        for (const std::string& error : result.errors) {
            // The line break goes in front of each message but the first, so "a" and "b" give "a",
            // a line break and "b" with none at the end.
            text += (text.empty() ? "" : "\n") + error;
        }
        // Goes through ReadableOf because pybind11 makes the Python message from the exception's
        // bytes as UTF-8, which raw message bytes need not be.
        throw py::value_error(ReadableOf(text).cast<std::string>());
    }
    // result is a named reference here, so its member has to be moved explicitly; a unique_ptr
    // cannot be copied.
    return std::move(result.molecule);
}

void BindMolecule(py::module_& module, MoleculeClass& molecule)
{
    // Atom and Bond are registered before the members that return them, so that pybind11 can write
    // their Python names into the generated signatures.
    bindAtomAndBond(module);
    molecule
        .def_static(
            "from_molfile", [](const py::object& text) { return MoleculeOrRaise(ReadMolfile(TextFrom(text))); },
            py::arg("text"),
            "Reads V2000 molfile text (str or bytes); ValueError with the library's messages when refused.")
        .def_static(
            "from_compressed",
            [](const py::object& text) { return MoleculeOrRaise(ReadCompressed(TextFrom(text))); },
            py::arg("text"), "Reads molfile text in compressed printable form (or plain).")
        .def_property_readonly("formula", &PyMolecule::Formula,
                               "Elements above neon, then the others, each group in byte order.")
        .def_property_readonly("hill_formula", &PyMolecule::HillFormula)
        .def_property_readonly("weight", &PyMolecule::Weight, "Molecular weight in g/mol.")
        .def_property_readonly("charge", &chargeOf, "The net charge.")
        .def_property_readonly("num_atoms", [](PyMolecule& self) { return self.molecule.GetNumAtoms(); })
        .def_property_readonly("num_bonds", [](PyMolecule& self) { return self.molecule.GetNumBonds(); })
        .def_property_readonly("rings", &ringsOf, "Every simple cycle, as lists of atom numbers.")
        .def_property_readonly(
            "rings_complete",
            [](PyMolecule& self) {
                // The rings themselves are dropped. GetRings is called so that a ring search has
                // been asked for before IsRingSearchComplete reports on it, even if Python never
                // read rings.
                Hash<int, Array<int>> rings;
                self.molecule.GetRings(rings);
                return self.molecule.IsRingSearchComplete();
            },
            "False when there are too many cycles to list and rings holds the smallest set of smallest rings.")
        .def_property_readonly("atoms", &atomsOf)
        .def_property_readonly("bonds", &bondsOf)
        .def_property_readonly(
            "molfile", [](PyMolecule& self) { return StrOf(self.molecule.GetMolfileString().str()); },
            "The molfile text as read.")
        .def_property_readonly(
            "compressed", [](PyMolecule& self) { return StrOf(self.molecule.GetCompressedMolfileString().str()); },
            "The molfile text in compressed printable form.")
        .def_property_readonly("record", &recordOf, "The SD record's number from 1; None when read from text.")
        .def_property_readonly(
            "name", [](const PyMolecule& self) { return ReadableOf(self.name); }, "Line 1 of the molfile text.")
        .def("__repr__", &reprOf);
}

}  // namespace kelvane
