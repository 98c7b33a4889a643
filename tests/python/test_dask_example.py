# SPDX-License-Identifier: BSD-3-Clause
"""The Dask example on a LocalCluster of two workers gives what the tool's
batch annotation gives on the same file, record for record."""

import json
import subprocess
import sys

import pytest

from conftest import CUT_SHORT, EXAMPLES, SOURCE_DIR, sd_text

pytest.importorskip("dask.distributed")

EXAMPLE = SOURCE_DIR / "examples" / "python" / "annotate_sd.py"


def test_two_workers_give_the_tools_annotation(tool, tmp_path):
    texts = [path.read_text() for path in sorted(EXAMPLES.glob("*.mol"))]
    path = tmp_path / "small.sdf"
    path.write_text(sd_text(*texts, CUT_SHORT, *texts))
    done = subprocess.run(
        [sys.executable, str(EXAMPLE), str(path), "--workers", "2", "--parts", "5"],
        capture_output=True, text=True, check=False, timeout=240)
    expected = tool("groups", "--auto", "--json", "--quiet", path)
    got = [json.loads(line) for line in done.stdout.splitlines()]
    assert got == expected and len(got) == 2 * len(texts) + 1
    # A damaged record is reported, and the exit status says so, as the tool's.
    assert "errors" in got[len(texts)] and done.returncode == 1, done.stderr
