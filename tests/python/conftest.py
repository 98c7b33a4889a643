# SPDX-License-Identifier: BSD-3-Clause
"""Fixtures of the module's tests: the source tree's example files, the
tool that gives the C++ answers, and small molfiles built in place."""

import json
import os
import pathlib
import shutil
import subprocess

import pytest

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
EXAMPLES = SOURCE_DIR / "examples"


def molfile(name, atoms, bonds=(), properties=()):
    """V2000 text: atoms as (symbol, x, y), bonds as (atom1, atom2, order)."""
    lines = [name, "  test", "", f"{len(atoms):3d}{len(bonds):3d}  0  0  0  0  0  0  0  0999 V2000"]
    for symbol, x, y in atoms:
        lines.append(f"{x:10.4f}{y:10.4f}{0:10.4f} {symbol:<3} 0  0  0  0  0  0  0  0  0  0  0  0")
    for atom1, atom2, order in bonds:
        lines.append(f"{atom1:3d}{atom2:3d}{order:3d}  0")
    lines.extend(properties)
    lines.append("M  END")
    return "\n".join(lines) + "\n"


ETHANOL = molfile("ethanol", [("C", 0, 0), ("C", 1.5, 0), ("O", 2.25, 1.3)], [(1, 2, 1), (2, 3, 1)])
# Its second bond line and what follows are missing.
CUT_SHORT = "".join(ETHANOL.splitlines(keepends=True)[:8])


@pytest.fixture(scope="session")
def tool():
    """Runs `kelvane ARGS...` and gives the JSON lines of its output."""
    path = os.environ.get("KELVANE_TOOL") or shutil.which("kelvane")
    if not path:
        pytest.skip("the kelvane tool is not at hand")

    def run(*args):
        done = subprocess.run([path, *map(str, args)], capture_output=True, text=True, check=False)
        return [json.loads(line) for line in done.stdout.splitlines() if line.strip()]

    return run


def sd_text(*texts):
    """An SD file of the molfile texts."""
    return "".join(text + "$$$$\n" for text in texts)
