#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Throughput of the Python module's read_sd against RDKit's Python and
# against the tool, in one run on one file of 61,000 records (the records of
# the rdkit-data SD files, repeated), best of RUNS each:
#   RDKit: ForwardSDMolSupplier, then CalcMolFormula and MolWt of each
#   kelvane.read_sd, then formula and weight of each (jobs=None, and 4)
#   kelvane info --jobs 1 FILE
# Targets: read_sd at least 5x faster than RDKit, and at most 1.5x the
# tool's time.
#
# Usage: bench/python_throughput.sh [BUILD_DIR]
# Without a build, a Release build is made in build-bench/.
set -eu
cd "$(dirname "$0")/.."

RUNS=${RUNS:-3}
RECORDS=61000
PYTHON=/usr/bin/python3
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

if [ $# -ge 1 ]; then
    BUILD=$1
else
    ./scripts/install-deps.sh
    cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKELVANE_BUILD_TESTS=OFF >/dev/null
    cmake --build build-bench --parallel "$(nproc)" --target kelvane_tool kelvane_python >/dev/null
    BUILD=build-bench
fi

. bench/timing.sh
rdkit_records "$RECORDS" >"$WORK/records.sdf"

PYTHONPATH="$BUILD/python" KELVANE="$BUILD/app/kelvane" RUNS="$RUNS" "$PYTHON" - "$WORK/records.sdf" <<'PY'
import os
import subprocess
import sys
import time

from rdkit import Chem, RDLogger, rdBase
from rdkit.Chem.Descriptors import MolWt
from rdkit.Chem.rdMolDescriptors import CalcMolFormula

import kelvane

path = sys.argv[1]
runs = int(os.environ["RUNS"])
RDLogger.DisableLog("rdApp.*")


def rdkit():
    with open(path, "rb") as file:
        for molecule in Chem.ForwardSDMolSupplier(file):
            if molecule is not None:
                CalcMolFormula(molecule), MolWt(molecule)


def read_sd(jobs):
    def run():
        for molecule in kelvane.read_sd(path, jobs=jobs):
            if isinstance(molecule, kelvane.Molecule):
                molecule.formula, molecule.weight
    return run


def tool():
    subprocess.run([os.environ["KELVANE"], "info", "--jobs", "1", "--quiet", path],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def best(run):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return min(times)


def verdict(ok):
    return "ok" if ok else "MISSED"


records = sum(1 for _ in kelvane.read_sd(path))
rdkit_s, single_s, four_s, tool_s = (best(r) for r in (rdkit, read_sd(None), read_sd(4), tool))
print(f"records                                  {records}")
print(f"RDKit {rdBase.rdkitVersion} supplier+formula+MolWt   {rdkit_s:.3f} s  ({records / rdkit_s:.0f} records/s)")
print(f"kelvane read_sd formula, weight          {single_s:.3f} s  ({records / single_s:.0f} records/s)  "
      f"{rdkit_s / single_s:.1f}x RDKit   [target >= 5x: {verdict(rdkit_s / single_s >= 5)}]")
print(f"  the same with jobs=4                   {four_s:.3f} s  ({records / four_s:.0f} records/s)")
print(f"kelvane info --jobs 1                    {tool_s:.3f} s  read_sd / info = {single_s / tool_s:.2f}   "
      f"[target <= 1.5: {verdict(single_s / tool_s <= 1.5)}]")
PY
