#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Derives the functional groups of every record of the SD files that
rdkit-data ships, with the contributed implementation of Ertl's algorithm
that RDKit ships (Contrib/IFG/ifg.py), into tests/data/rdkit-ifg-groups.tsv.

Run once, by hand, with Debian's python3-rdkit and rdkit-data installed; the
output is committed, so the tests need neither. Records are read with their
hydrogens kept, so atom indices are the molfile's atom order.

Usage: scripts/derive-ifg-expectations.py [checkout root]
"""
import glob
import os
import sys

import rdkit
from rdkit import Chem, RDLogger

SD_ROOT = "/usr/share/RDKit"
sys.path.insert(0, os.path.join(SD_ROOT, "Contrib", "IFG"))
import ifg  # noqa: E402  (the contribution is not an installed module)


def groups_text(mol):
    groups = sorted(sorted(group.atomIds) for group in ifg.identify_functional_groups(mol))
    return ";".join(",".join(str(atom) for atom in group) for group in groups)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    RDLogger.DisableLog("rdApp.*")
    paths = sorted(glob.glob(os.path.join(SD_ROOT, "**", "*.sdf"), recursive=True), key=lambda p: p.encode())
    target = os.path.join(root, "tests", "data", "rdkit-ifg-groups.tsv")
    with open(target, "w") as out:
        out.write("# Functional groups by RDKit %s, Contrib/IFG/ifg.py (Ertl's algorithm), records read\n"
                  % rdkit.__version__)
        out.write("# with hydrogens kept; a record RDKit cannot read is left out.\n")
        out.write("# SD file under %s\trecord (from 0)\tgroups: 0-based atom indices, ascending,\n" % SD_ROOT)
        out.write("# joined by ',', groups by their first atom joined by ';'\n")
        for path in paths:
            name = os.path.relpath(path, SD_ROOT)
            for index, mol in enumerate(Chem.SDMolSupplier(path, removeHs=False)):
                if mol is not None:
                    out.write("%s\t%d\t%s\n" % (name, index, groups_text(mol)))


if __name__ == "__main__":
    main()
