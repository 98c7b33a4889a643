#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Writes the gallery's molfiles into examples/gallery/ with RDKit's 2D
layout and wedges: stereo, isotopes, charges, radicals, fragments and query
bonds. Run once with Debian's /usr/bin/python3 (python3-rdkit); the output
is committed as data, each file naming RDKit and its version."""

import os
import sys

from rdkit import Chem, rdBase
from rdkit.Chem import rdDepictor

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "gallery")

# name, SMILES; a name ending in "-either" marks its double bond as either
# cis or trans (crossed) and its C-O bond as of unknown direction (wavy).
MOLECULES = [
    ("penicillin-g", "CC1([C@@H](N2[C@H](S1)[C@@H](C2=O)NC(=O)CC3=CC=CC=C3)C(=O)O)C"),
    ("beta-d-glucose", "OC[C@H]1O[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O"),
    ("morphine", "CN1CC[C@]23[C@@H]4[C@H]1CC5=C2C(=C(C=C5)O)O[C@H]3[C@H](C=C4)O"),
    ("strychnine", "O=C7N2c1ccccc1[C@@]64[C@@H]2[C@@H]3[C@@H](OC/C=C5\\[C@@H]3C[C@@H]6N(CC4)C5)C7"),
    ("cholesterol", "C[C@H](CCCC(C)C)[C@H]1CC[C@@H]2[C@@]1(CC[C@H]3[C@H]2CC=C4[C@@]3(CC[C@@H](C4)O)C)C"),
    ("trideuterio-13c-acetic-acid", "[2H]C([2H])([2H])[13C](=O)O"),
    ("heavy-water-chloroform", "[2H]C(Cl)(Cl)Cl.[2H]O[2H]"),
    ("tempo", "CC1(C)CCCC(C)(C)N1[O]"),
    ("benzyl-radical", "[CH2]c1ccccc1"),
    ("dichlorocarbene", "Cl[C]Cl"),
    ("cisplatin", "N.N.Cl[Pt]Cl"),
    ("glycine-zwitterion", "[NH3+]CC(=O)[O-]"),
    ("sulfate", "[O-]S(=O)(=O)[O-]"),
    ("calcium-chloride", "[Ca+2].[Cl-].[Cl-]"),
    ("nitrobenzene", "[O-][N+](=O)c1ccccc1"),
    ("caffeine", "Cn1cnc2c1c(=O)n(C)c(=O)n2C"),
    ("halobenzene", "Fc1cc(Br)ccc1Cl.Ic1ccccc1"),
    ("dimethyl-phosphate-thioether", "COP(=O)(O)OCCSC"),
    ("pent-3-en-2-ol-either", "CC=CC(O)C"),
    ("query-bonds", "C1CCCCC1CCC"),
]

# Query bond types (single or double, single or aromatic, double or
# aromatic, any) given to the first bonds of the named molecule.
QUERY_TYPES = {"query-bonds": [5, 6, 7, 8, 8]}


def with_unknown_stereo(mol):
    """The molecule's first stereo-capable bond marked as either."""
    for bond in mol.GetBonds():
        if bond.GetBondType() == Chem.BondType.DOUBLE:
            bond.SetStereo(Chem.BondStereo.STEREOANY)
            break
    for bond in mol.GetBonds():
        if bond.GetBeginAtom().GetSymbol() == "C" and bond.GetEndAtom().GetSymbol() == "O":
            bond.SetBondDir(Chem.BondDir.UNKNOWN)
            break


def with_query_types(lines, types):
    """The bond lines' type fields (columns 7-9) replaced in order."""
    counts = lines[3]
    atoms = int(counts[0:3])
    for k, kind in enumerate(types):
        i = 4 + atoms + k
        lines[i] = lines[i][:6] + "%3d" % kind + lines[i][9:]
    return lines


def main():
    os.makedirs(OUT, exist_ok=True)
    for number, (name, smiles) in enumerate(MOLECULES, start=1):
        mol = Chem.MolFromSmiles(smiles)
        rdDepictor.Compute2DCoords(mol)
        Chem.WedgeMolBonds(mol, mol.GetConformer())
        if name.endswith("-either"):
            with_unknown_stereo(mol)
        mol.SetProp("_Name", name)
        block = Chem.MolToMolBlock(mol, kekulize=True)
        lines = block.split("\n")
        lines[1] = "  RDKit %s" % rdBase.rdkitVersion
        if name in QUERY_TYPES:
            lines = with_query_types(lines, QUERY_TYPES[name])
        path = os.path.join(OUT, "%02d-%s.mol" % (number, name))
        with open(path, "w") as f:
            f.write("\n".join(lines))
    print("wrote %d molfiles to %s" % (len(MOLECULES), os.path.normpath(OUT)), file=sys.stderr)


if __name__ == "__main__":
    main()
