#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Draws each molfile with RDKit's MolDraw2DCairo for comparison beside
Kelvane's pictures: draw-rdkit-references.py OUTDIR WIDTH HEIGHT FILE..."""

import os
import sys

from rdkit import Chem, RDLogger
from rdkit.Chem.Draw import rdMolDraw2D

RDLogger.DisableLog("rdApp.*")
out, width, height, files = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
os.makedirs(out, exist_ok=True)
for path in files:
    mol = Chem.MolFromMolFile(path, removeHs=False)
    if mol is None:
        print("RDKit cannot read %s" % path, file=sys.stderr)
        continue
    drawer = rdMolDraw2D.MolDraw2DCairo(width, height)
    drawer.DrawMolecule(mol)
    drawer.FinishDrawing()
    name = os.path.splitext(os.path.basename(path))[0]
    with open(os.path.join(out, name + "-rdkit.png"), "wb") as f:
        f.write(drawer.GetDrawingText())
