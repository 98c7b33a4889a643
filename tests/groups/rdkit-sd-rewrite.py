# SPDX-License-Identifier: BSD-3-Clause
"""Rewrites an SD file through RDKit, or writes a molfile with RDKit's own
S-groups, for the S-group round-trip tests.

    rdkit-sd-rewrite.py rewrite IN.sdf OUT.sdf
    rdkit-sd-rewrite.py sgroups OUT.mol
"""
import sys

from rdkit import Chem


def rewrite(source, target):
    writer = Chem.SDWriter(target)
    for molecule in Chem.SDMolSupplier(source, removeHs=False):
        if molecule is None:
            sys.exit("RDKit could not read a record of " + source)
        writer.write(molecule)
    writer.close()


def sgroups(target):
    molecule = Chem.MolFromSmiles("CC(=O)OCC(O)CN")
    superatom = Chem.CreateMolSubstanceGroup(molecule, "SUP")
    for atom in (0, 1, 2, 3):
        superatom.AddAtomWithIdx(atom)
    superatom.SetProp("LABEL", "OAc")
    repeat = Chem.CreateMolSubstanceGroup(molecule, "SRU")
    for atom in (4, 5):
        repeat.AddAtomWithIdx(atom)
    repeat.SetProp("CONNECT", "HT")
    data = Chem.CreateMolSubstanceGroup(molecule, "DAT")
    data.SetProp("FIELDNAME", "pKa")
    data.AddAtomWithIdx(7)
    with open(target, "w") as out:
        out.write(Chem.MolToMolBlock(molecule))


if __name__ == "__main__":
    if sys.argv[1] == "rewrite":
        rewrite(sys.argv[2], sys.argv[3])
    else:
        sgroups(sys.argv[2])
