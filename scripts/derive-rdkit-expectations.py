#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Derives test expectations from RDKit, an independent toolkit.

Run once, by hand, with Debian's python3-rdkit and rdkit-data installed; the
outputs are committed, so neither the build nor the tests need RDKit:

  examples/expectations.tsv      formula, Hill formula and RDKit's average
                                 molecular weight of each example molfile
  tests/data/rdkit-sd-counts.tsv element counts, implicit hydrogens
                                 included, of every record of the SD files
                                 that rdkit-data ships
  tests/data/rdkit-radicals-and-ions.sdf
                                 radicals and charged atoms as RDKit writes
                                 them (valence field with "M  RAD" or
                                 "M  CHG"), each record with the hydrogens
                                 RDKit reads back per atom

Usage: scripts/derive-rdkit-expectations.py [checkout root]
"""
import collections
import glob
import os
import re
import sys

from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem, Descriptors, rdMolDescriptors

SD_ROOT = "/usr/share/RDKit"


def element_counts(mol):
    """Atoms per symbol, with every atom's hydrogens added under "H"."""
    counts = collections.Counter()
    for atom in mol.GetAtoms():
        counts[atom.GetSymbol()] += 1
        hydrogens = atom.GetTotalNumHs()
        if hydrogens:
            counts["H"] += hydrogens
    return counts


def byte_order(symbols):
    return sorted(symbols, key=lambda s: s.encode())


def term(symbol, count):
    return symbol + (str(count) if count > 1 else "")


def listing_formula(mol, counts):
    """Elements above neon first, then the rest, each group in byte order."""
    table = Chem.GetPeriodicTable()
    heavy = [s for s in counts if table.GetAtomicNumber(s) > 10]
    light = [s for s in counts if s not in heavy]
    return "".join(term(s, counts[s]) for s in byte_order(heavy) + byte_order(light))


def hill_formula(mol):
    """RDKit's own Hill formula, without the net charge it appends."""
    return re.sub(r"[+-][0-9]*$", "", rdMolDescriptors.CalcMolFormula(mol))


def write_examples(root):
    rows = ["# file\tformula\thill_formula\trdkit_average_weight"]
    for path in sorted(glob.glob(os.path.join(root, "examples", "*.mol"))):
        mol = Chem.MolFromMolFile(path, removeHs=False)
        counts = element_counts(mol)
        rows.append("\t".join([os.path.basename(path), listing_formula(mol, counts), hill_formula(mol),
                               "%.4f" % Descriptors.MolWt(mol)]))
    with open(os.path.join(root, "examples", "expectations.tsv"), "w") as out:
        out.write("\n".join(rows) + "\n")


def write_corpus(root):
    rows = ["# SD file under " + SD_ROOT + "\trecord (from 0)\tsymbol:count ... in byte order"]
    for path in sorted(glob.glob(os.path.join(SD_ROOT, "**", "*.sdf"), recursive=True)):
        supplier = Chem.SDMolSupplier(path, removeHs=False)
        for index, mol in enumerate(supplier):
            name = os.path.relpath(path, SD_ROOT)
            if mol is None:
                rows.append("\t".join([name, str(index), "unreadable"]))
                continue
            counts = element_counts(mol)
            rows.append("\t".join([name, str(index), " ".join("%s:%d" % (s, counts[s]) for s in byte_order(counts))]))
    with open(os.path.join(root, "tests", "data", "rdkit-sd-counts.tsv"), "w") as out:
        out.write("\n".join(rows) + "\n")


RADICALS_AND_IONS = [
    ("methyl radical", "[CH3]"),
    ("triplet methylene", "[CH2]"),
    ("methylidyne", "[CH]"),
    ("methoxyl", "C[O]"),
    ("amidogen", "[NH2]"),
    ("benzyl", "[CH2]c1ccccc1"),
    ("TEMPO", "CC1(C)CCCC(C)(C)N1[O]"),
    ("trityl", "[C](c1ccccc1)(c1ccccc1)c1ccccc1"),
    ("ammonium", "[NH4+]"),
    ("methyl cation", "[CH3+]"),
    ("formate", "[O-]C=O"),
]


def write_radicals_and_ions(root):
    """Each record's hydrogens are those RDKit reads back from its own text."""
    records = []
    for name, smiles in RADICALS_AND_IONS:
        mol = Chem.MolFromSmiles(smiles)
        AllChem.Compute2DCoords(mol)
        mol.SetProp("_Name", name)
        block = Chem.MolToMolBlock(mol)
        read_back = Chem.MolFromMolBlock(block, removeHs=False)
        hydrogens = " ".join(str(atom.GetTotalNumHs()) for atom in read_back.GetAtoms())
        records.append(block + "> <rdkit_hydrogens>\n" + hydrogens + "\n\n$$$$\n")
    with open(os.path.join(root, "tests", "data", "rdkit-radicals-and-ions.sdf"), "w") as out:
        out.write("".join(records))


def main():
    RDLogger.DisableLog("rdApp.*")
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    write_examples(root)
    write_corpus(root)
    write_radicals_and_ions(root)


if __name__ == "__main__":
    main()
