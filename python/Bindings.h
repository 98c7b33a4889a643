// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <pybind11/pybind11.h>

#include "python/PyMolecule.h"

namespace kelvane {

using MoleculeClass = pybind11::class_<PyMolecule>;

// The parts of the module, each binding one concern.
void BindMolecule(pybind11::module_& module, MoleculeClass& molecule);
void BindGroups(MoleculeClass& molecule);
void BindPictures(MoleculeClass& molecule);
void BindReading(pybind11::module_& module);

// The molecule a read gave, or ValueError with the library's messages.
std::unique_ptr<PyMolecule> MoleculeOrRaise(ReadResult&& result);

}  // namespace kelvane
