#include <pybind11/stl.h>

#include "python/Bindings.h"
#include "python/PythonText.h"

namespace py = pybind11;

namespace kelvane {

namespace {

py::dict methodsOf(PyMolecule& self)
{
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
        self.molecule.GetAtomsForFuncGroup(method, position, indices);
        std::vector<int> numbers;
        for (int k = 0; k < indices.GetSize(); ++k) {
            numbers.push_back(indices[k] + 1);
        }
        groups.emplace_back(StrOf(names[position].str()), std::move(numbers));
    }
    return groups;
}

}  // namespace

void BindGroups(MoleculeClass& molecule)
{
    molecule
        .def(
            "add_method",
            [](PyMolecule& self, int id, const py::object& name) { self.molecule.AddNewMethod(id, TextFrom(name)); },
            py::arg("id"), py::arg("name"), "Names a method: a new one, or a new name for an existing id.")
        .def_property_readonly("methods", &methodsOf, "The methods' names by id, in ascending id order.")
        .def(
            "add_group",
            [](PyMolecule& self, int method, const py::object& name, const std::vector<int>& atoms) {
                self.molecule.SetAtomsForFuncGroup(method, TextFrom(name), indicesOf(self, atoms));
            },
            py::arg("method"), py::arg("name"), py::arg("atoms"),
            "Adds a group of the atoms (atom numbers) under a method id; ValueError for a number that names "
            "no atom.")
        .def("groups", &groupsOf, py::arg("method"),
             "The method's groups in the order they were added: (name, atom numbers).");
}

}  // namespace kelvane
