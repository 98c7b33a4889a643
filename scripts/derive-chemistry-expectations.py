#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Derives chemistry expectations from RDKit, an independent toolkit.

Run once, by hand, with Debian's python3-rdkit and rdkit-data installed; the
outputs are committed, so neither the build nor the tests need RDKit:

  tests/data/chemistry/rdkit-aromatic-cases.sdf
        heteroaromatics and fused rings written by RDKit with aromatic bonds
        (type 4) and without hydrogens, and rings written in Kekule form
  tests/data/chemistry/rdkit-chemistry.tsv
        per record of every SD and molfile in tests/data/chemistry: the Hill
        formula, the average molecular weight, each atom's hydrogens and the
        aromatic atoms and bonds, as RDKit reads the same text
  tests/data/rdkit-sd-chemistry.tsv
        the same for every record of the SD files that rdkit-data ships
  tests/data/rdkit-isotope-masses.tsv
        RDKit's mass of each isotope in chemistry/IsotopeMasses.cpp

Usage: scripts/derive-chemistry-expectations.py [checkout root]
"""
import glob
import itertools
import os
import re
import sys

import rdkit
from rdkit import Chem, RDLogger
from rdkit.Chem import AllChem, Descriptors, rdMolDescriptors

SD_ROOT = "/usr/share/RDKit"

AROMATIC_WRITTEN = [
    ("imidazole", "c1c[nH]cn1"),
    ("2(1H)-pyrimidinone", "O=c1nccc[nH]1"),
    ("pyrrole", "c1cc[nH]c1"),
    ("N-methylpyrrole", "Cn1cccc1"),
    ("azulene", "c1ccc2cccc2cc1"),
    ("pyrazole", "c1cn[nH]c1"),
    ("purine", "c1ncc2[nH]cnc2n1"),
    ("2-pyridone", "O=c1cccc[nH]1"),
    ("quinoline", "c1ccc2ncccc2c1"),
    ("thiazole", "c1cscn1"),
    ("oxazole", "c1cocn1"),
    ("1H-tetrazole", "c1nnn[nH]1"),
    ("indazole", "c1ccc2[nH]ncc2c1"),
    ("carbazole", "c1ccc2c(c1)[nH]c1ccccc12"),
    ("pyridinium", "c1cc[nH+]cc1"),
    ("uracil", "O=c1cc[nH]c(=O)[nH]1"),
    ("selenophene", "c1cc[se]c1"),
    ("pyrene", "c1cc2ccc3cccc4ccc(c1)c2c34"),
]

KEKULE_WRITTEN = [
    ("benzene in Kekule form", "C1=CC=CC=C1"),
    ("1,3-cyclohexadiene", "C1=CC=CCC1"),
    ("cyclooctatetraene", "C1=CC=CC=CC=C1"),
    ("cyclopentadiene", "C1=CCC=C1"),
    ("furan in Kekule form", "C1=COC=C1"),
    ("pyrrole in Kekule form", "C1=CNC=C1"),
    ("tropone", "O=C1C=CC=CC=C1"),
    ("azulene in Kekule form", "C1=CC2=CC=CC2=CC=C1"),
    ("naphthalene in Kekule form", "C1=CC=C2C=CC=CC2=C1"),
    ("p-benzoquinone", "O=C1C=CC(=O)C=C1"),
    ("caffeine in Kekule form", "CN1C=NC2=C1C(=O)N(C)C(=O)N2C"),
]


def hill_formula(mol):
    """RDKit's own Hill formula, without the net charge it appends."""
    return re.sub(r"[+-][0-9]*$", "", rdMolDescriptors.CalcMolFormula(mol))


def flags(items):
    return "".join("1" if item.GetIsAromatic() else "0" for item in items) or "-"


def row(mol, hydrogens=True):
    per_atom = " ".join(str(atom.GetTotalNumHs()) for atom in mol.GetAtoms()) if hydrogens else ""
    return [hill_formula(mol), "%.4f" % Descriptors.MolWt(mol), per_atom or "-",
            flags(mol.GetAtoms()), flags(mol.GetBonds())]


def with_marked_nh(block):
    """RDKit cannot kekulize an aromatic system whose pyrrole-type nitrogens
    are written without their hydrogens. Reads it as a chemist would mark
    them: a hydrogen on the first one or two two-connected aromatic
    nitrogens that let the system kekulize. Which nitrogen of a tautomer gets
    it is RDKit's choice here, so the hydrogens per atom are left out ("-")."""
    raw = Chem.MolFromMolBlock(block, sanitize=False, removeHs=False)
    if raw is None:
        return None
    nitrogens = [atom.GetIdx() for atom in raw.GetAtoms()
                 if atom.GetSymbol() == "N" and atom.GetDegree() == 2 and
                 any(bond.GetBondType() == Chem.BondType.AROMATIC for bond in atom.GetBonds())]
    for count in (1, 2):
        for chosen in itertools.combinations(nitrogens, count):
            marked = Chem.RWMol(raw)
            for index in chosen:
                marked.GetAtomWithIdx(index).SetNumExplicitHs(1)
            try:
                Chem.SanitizeMol(marked)
            except Exception:
                continue
            return marked
    return None


def fields_of(block):
    mol = read(block)
    if mol is not None:
        return row(mol)
    marked = with_marked_nh(block)
    return row(marked, hydrogens=False) if marked is not None else ["unreadable"]


def records(path):
    """The texts of the records of an SD file or molfile."""
    with open(path) as handle:
        text = handle.read()
    if not path.endswith(".sdf"):
        return [text]
    parts = re.split(r"^\$\$\$\$\r?\n?", text, flags=re.M)
    return [part for part in parts if part.strip()]


def read(block):
    return Chem.MolFromMolBlock(block, removeHs=False)


def write_aromatic_cases(root):
    blocks = []
    for name, smiles, kekulize in ([(n, s, False) for n, s in AROMATIC_WRITTEN] +
                                   [(n, s, True) for n, s in KEKULE_WRITTEN]):
        mol = Chem.MolFromSmiles(smiles)
        AllChem.Compute2DCoords(mol)
        mol.SetProp("_Name", name)
        blocks.append(Chem.MolToMolBlock(mol, kekulize=kekulize) + "$$$$\n")
    with open(os.path.join(root, "tests", "data", "chemistry", "rdkit-aromatic-cases.sdf"), "w") as out:
        out.write("".join(blocks))


def header(what):
    return ("# RDKit %s: %s\n# file\trecord (from 0)\thill formula\taverage weight\thydrogens per atom"
            "\taromatic atoms\taromatic bonds\n" % (rdkit.__version__, what))


def write_cases(root):
    folder = os.path.join(root, "tests", "data", "chemistry")
    rows = []
    for path in sorted(glob.glob(os.path.join(folder, "*.mol")) + glob.glob(os.path.join(folder, "*.sdf"))):
        for index, block in enumerate(records(path)):
            fields = fields_of(block)
            rows.append("\t".join([os.path.basename(path), str(index)] + fields))
    with open(os.path.join(folder, "rdkit-chemistry.tsv"), "w") as out:
        out.write(header("reading of the molfiles in this folder") + "\n".join(rows) + "\n")


def write_corpus(root):
    rows = []
    for path in sorted(glob.glob(os.path.join(SD_ROOT, "**", "*.sdf"), recursive=True)):
        supplier = Chem.SDMolSupplier(path, removeHs=False)
        for index, mol in enumerate(supplier):
            fields = row(mol) if mol is not None else ["unreadable"]
            rows.append("\t".join([os.path.relpath(path, SD_ROOT), str(index)] + fields))
    with open(os.path.join(root, "tests", "data", "rdkit-sd-chemistry.tsv"), "w") as out:
        out.write(header("reading of the SD files under " + SD_ROOT) + "\n".join(rows) + "\n")


def write_isotope_masses(root):
    with open(os.path.join(root, "chemistry", "IsotopeMasses.cpp")) as handle:
        source = handle.read()
    table = Chem.GetPeriodicTable()
    rows = ["# RDKit %s: mass of each isotope of chemistry/IsotopeMasses.cpp" % rdkit.__version__,
            "# atomic number\tmass number\tmass"]
    for z, a in re.findall(r"\{(\d+), (\d+), [0-9.]+\}", source):
        rows.append("%s\t%s\t%.8f" % (z, a, table.GetMassForIsotope(int(z), int(a))))
    with open(os.path.join(root, "tests", "data", "rdkit-isotope-masses.tsv"), "w") as out:
        out.write("\n".join(rows) + "\n")


def main():
    RDLogger.DisableLog("rdApp.*")
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    write_aromatic_cases(root)
    write_cases(root)
    write_corpus(root)
    write_isotope_masses(root)


if __name__ == "__main__":
    main()
