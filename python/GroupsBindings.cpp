// SPDX-License-Identifier: BSD-3-Clause
#include <pybind11/stl.h>

#include "groups/FunctionalGroupFinder.h"
#include "platform/MessageBox.h"
#include "python/Bindings.h"
#include "python/PythonText.h"

namespace py = pybind11;

namespace kelvane {

namespace {

py::dict methodsOf(PyMolecule& self)
{
    // A Python dict keeps insertion order, so the keys come out in the molecule's order of
    // positions.
    py::dict methods;
    for (int position = 0; position < self.molecule.GetNumMethods(); ++position) {
        methods[py::int_(self.molecule.GetMethodIdAt(position))] =
            StrOf(self.molecule.GetMethodNameAt(position).str());
    }
    return methods;
}

// Atom numbers to atom indices; ValueError for a number that names no atom.
Array<int> indicesOf(PyMolecule& self, const std::vector<int>& numbers)
{
    Array<int> indices;
    for (int number : numbers) {
        // With 6 atoms, 1 to 6 pass and become indices 0 to 5, while 0 and 7 raise. The first bad
        // number ends the whole conversion, so no shortened list reaches the caller.
        if (number < 1 || number > self.molecule.GetNumAtoms()) {
            throw py::value_error("atom number " + std::to_string(number) + " is outside 1.." +
                                  std::to_string(self.molecule.GetNumAtoms()));
        }
        indices.Add(number - 1);
    }
    return indices;
}

// The method's groups in key order: (name, atom numbers).
std::vector<std::pair<py::str, std::vector<int>>> groupsOf(PyMolecule& self, int method)
{
    Array<CString> names;
    self.molecule.GetFuncGroupsForMethod(method, names);
    std::vector<std::pair<py::str, std::vector<int>>> groups;
    for (int position = 0; position < names.GetSize(); ++position) {
        Array<int> indices;
        // A group's atoms are fetched by its position in names, not by its name, so names must
        // keep the order it was filled in until this loop is done.
        self.molecule.GetAtomsForFuncGroup(method, position, indices);
        std::vector<int> numbers;
        for (int k = 0; k < indices.GetSize(); ++k) {
            numbers.push_back(indices[k] + 1);
        }
        // The name goes out as a ready py::str. As a std::string, pybind11 would decode it as
        // UTF-8 and raise on bytes that are not.
        groups.emplace_back(StrOf(names[position].str()), std::move(numbers));
    }
    return groups;
}

using NamedGroups = std::vector<std::pair<py::str, std::vector<int>>>;

// Runs the finder and only returns what it found: nothing here stores the groups under a method,
// so groupsOf does not list them on that account. The result has the same shape as that of
// groupsOf, with the finder's 0-based indices raised by one to atom numbers.
NamedGroups foundGroupsOf(PyMolecule& self)
{
    NamedGroups groups;
    for (const FunctionalGroupFinder::Group& group : FunctionalGroupFinder::Find(self.molecule)) {
        std::vector<int> numbers;
        for (int index : group.atoms) {
            numbers.push_back(index + 1);
        }
        groups.emplace_back(StrOf(group.name.str()), std::move(numbers));
    }
    return groups;
}

// Reads the groups a molfile text carries; the messages of its bad S-group
// lines, recorded instead of shown.
std::vector<py::str> readGroups(PyMolecule& self, const py::object& text, bool replace)
{
    // None stands for the molecule's own text. With replace true this takes the groups back from
    // that text, in place of those added since.
    const CString molfile = text.is_none() ? self.molecule.GetMolfileString() : TextFrom(text);
    // Has to exist before the read starts and until its texts are copied out below, since it
    // collects what the read reports.
    RecordingMessageBox messages;
    self.molecule.ReadGroupsFromMolfile(molfile, replace);
    std::vector<py::str> problems;
    for (const CString& message : messages.texts()) {
        problems.push_back(ReadableOf(message.str()));
    }
    return problems;
}

// What a pickle keeps: the molfile text with the groups and user numbers
// written into it, and where the molecule came from.
py::tuple stateOf(PyMolecule& self)
{
    // fromState takes these three by position, so their order and number must change in both
    // functions together.
    return py::make_tuple(StrOf(self.molecule.GetMolfileStringWithGroups(true).str()), self.record,
                          ReadableOf(self.name));
}

// Rebuilds a molecule from stateOf's tuple by reading the same text twice: once for the structure,
// then for the groups. Text that the reader refuses raises ValueError from MoleculeOrRaise, so no
// half-built molecule is handed to Python.
std::unique_ptr<PyMolecule> fromState(const py::tuple& state)
{
    if (state.size() != 3) {
        throw py::value_error("a kelvane.Molecule pickle holds the molfile text, the record and the name");
    }
    const CString text = TextFrom(state[0]);
    std::unique_ptr<PyMolecule> molecule = MoleculeOrRaise(ReadMolfile(text));
    // Takes up the messages of the group read, which are then dropped: unpickling neither shows
    // nor returns them.
    RecordingMessageBox messages;
    molecule->molecule.ReadGroupsFromMolfile(text, true);
    // The record number and the name are set after the read, so the pickled values replace
    // whatever reading plain text put there. A record of 0 comes back as 0, which Python sees as
    // None.
    molecule->record = state[1].cast<long>();
    molecule->name = state[2].cast<std::string>();
    return molecule;
}

}  // namespace

void BindGroups(MoleculeClass& molecule)
{
    // The stl.h include at the top is what turns the vectors and pairs of these members into
    // Python lists and tuples, and a Python list of atom numbers into a vector; without it the
    // calls would fail when converting.
    molecule
        .def(
            "add_method",
            [](PyMolecule& self, int id, const py::object& name) { self.molecule.AddNewMethod(id, TextFrom(name)); },
            py::arg("id"), py::arg("name"), "Names a method: a new one, or a new name for an existing id.")
        .def_property_readonly("methods", &methodsOf, "The methods' names by id, in ascending id order.")
        .def(
            "add_group",
            [](PyMolecule& self, int method, const py::object& name, const std::vector<int>& atoms) {
                // indicesOf is evaluated before SetAtomsForFuncGroup is entered, so a bad atom
                // number raises with the molecule's groups untouched.
                self.molecule.SetAtomsForFuncGroup(method, TextFrom(name), indicesOf(self, atoms));
            },
            py::arg("method"), py::arg("name"), py::arg("atoms"),
            "Adds a group of the atoms (atom numbers) under a method id; ValueError for a number that names "
            "no atom.")
        .def("groups", &groupsOf, py::arg("method"),
             "The method's groups in the order they were added: (name, atom numbers).")
        .def("find_functional_groups", &foundGroupsOf,
             "The functional groups found (Ertl's algorithm), each named from the catalogue: (name, atom "
             "numbers), ordered by their lowest atom.")
        .def(
            "molfile_with_groups",
            [](PyMolecule& self, bool userNumbers) {
                return StrOf(self.molecule.GetMolfileStringWithGroups(userNumbers).str());
            },
            py::arg("user_numbers") = false,
            "The molfile text with every method's groups as data S-groups (and the user numbers too).")
        .def("read_groups", &readGroups, py::arg("text") = py::none(), py::arg("replace") = true,
             "Takes the groups a molfile text (by default the molecule's own) carries as S-groups, in place of "
             "the groups there were unless replace is false; the messages of the S-group lines it could not "
             "read, empty when there were none.")
        .def(py::pickle(&stateOf, &fromState));
}

}  // namespace kelvane
