// SPDX-License-Identifier: BSD-3-Clause
#include "python/Bindings.h"

PYBIND11_MODULE(_kelvane, module)
{
    module.doc() = "Molecules read from V2000 molfiles and SD files: chemistry, pictures and functional groups.";
    module.attr("__version__") = KELVANE_VERSION;
    // Registers the class with pybind11 first, because the calls below add their members to this
    // one object. BindMolecule also gets the module, as it registers Atom and Bond there.
    kelvane::MoleculeClass molecule(module, "Molecule",
                                    "One molecule read from molfile text. Made by from_molfile, "
                                    "from_compressed or read_sd; atom numbers count from 1.");
    kelvane::BindMolecule(module, molecule);
    kelvane::BindGroups(molecule);
    kelvane::BindPictures(molecule);
    kelvane::BindReading(module);
}
