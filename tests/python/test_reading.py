# SPDX-License-Identifier: BSD-3-Clause
"""kelvane.read_sd: records in input order whatever the number of threads,
damaged records told and not fatal, gzip known by its magic bytes, file
objects of every kind, and byte ranges that meet end to end."""

import gzip
import io
import warnings

import pytest

import kelvane
from conftest import CUT_SHORT, ETHANOL, EXAMPLES, sd_text

CAFFEINE = (EXAMPLES / "caffeine.mol").read_text()
# A data item whose value reads like a charge line must stay data.
WITH_DATA = CAFFEINE + "> <note>\nM  CHG  1   1   1\n\n"
MIXED = sd_text(ETHANOL, CUT_SHORT, WITH_DATA, "V3000\n\n\n  0  0  0  0  0  0  0  0  0  0999 V3000\nM  END\n")


def summary(items):
    return [(i.record, i.name, i.formula if isinstance(i, kelvane.Molecule) else i.errors) for i in items]


EXPECTED = [
    (1, "ethanol", "C2H6O"),
    (2, "ethanol", ["Format error on the .mol file, the atom or bond block is incomplete."]),
    (3, "caffeine", "C8H10N4O2"),
    (4, "V3000", ["Format error in the .mol file, V3000 version is not supported."]),
]


@pytest.fixture
def mixed_file(tmp_path):
    path = tmp_path / "mixed.sdf"
    path.write_text(MIXED)
    return path


@pytest.mark.parametrize("jobs", [None, 1, 2, 7])
def test_records_in_input_order_with_damaged_ones_told(mixed_file, jobs):
    items = list(kelvane.read_sd(mixed_file, jobs=jobs))
    assert summary(items) == EXPECTED
    assert not items[1] and isinstance(items[1], kelvane.DamagedRecord)
    assert items[2].charge == 0


def test_many_records_on_many_threads_keep_their_order(tmp_path):
    path = tmp_path / "many.sdf"
    texts = [ETHANOL.replace("ethanol", f"record {n}", 1) for n in range(1000)]
    path.write_text(sd_text(*texts))
    names = [m.name for m in kelvane.read_sd(path, jobs=4)]
    assert names == [f"record {n}" for n in range(1000)]


def test_skip_damaged_warns_once_per_record_and_yields_the_rest(mixed_file):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        items = list(kelvane.read_sd(mixed_file, skip_damaged=True))
    assert [m.record for m in items] == [1, 3]
    assert [str(w.message) for w in caught] == [
        f"{mixed_file}: record 2: Format error on the .mol file, the atom or bond block is incomplete.",
        f"{mixed_file}: record 4: Format error in the .mol file, V3000 version is not supported.",
    ]
    assert all(w.category is kelvane.DamagedRecordWarning for w in caught)


class Unpeekable(io.RawIOBase):
    """A pipe-like stream: readinto only, no peek and no seek."""

    def __init__(self, data):
        self._data = io.BytesIO(data)

    def readable(self):
        return True

    def readinto(self, buffer):
        return self._data.readinto(buffer)


@pytest.mark.parametrize(
    "make",
    [
        lambda path: open(path, "rb"),
        lambda path: open(path, "r", encoding="utf-8"),
        lambda path: io.StringIO(path.read_text()),
        lambda path: io.BytesIO(path.read_bytes()),
        lambda path: Unpeekable(path.read_bytes()),
        lambda path: Unpeekable(gzip.compress(path.read_bytes())),
        lambda path: io.BytesIO(gzip.compress(path.read_bytes())),
    ],
    ids=["binary", "text", "StringIO", "BytesIO", "unpeekable", "unpeekable gzip", "gzip BytesIO"],
)
def test_file_objects_of_every_kind(mixed_file, make):
    with make(mixed_file) as file:
        assert summary(kelvane.read_sd(file, jobs=2)) == EXPECTED


def test_gzip_is_known_by_its_magic_bytes_not_its_name(tmp_path):
    path = tmp_path / "records.txt"
    path.write_bytes(gzip.compress(MIXED.encode()) + gzip.compress(sd_text(ETHANOL).encode()))
    items = list(kelvane.read_sd(path))
    assert summary(items) == EXPECTED + [(5, "ethanol", "C2H6O")]


def test_damaged_gzip_raises_after_the_records_before_it(tmp_path):
    path = tmp_path / "cut.sdf.gz"
    whole = gzip.compress(sd_text(*[ETHANOL] * 2000).encode())
    path.write_bytes(whole[: len(whole) // 2])
    read = []
    with pytest.raises(EOFError):
        for molecule in kelvane.read_sd(path, jobs=2):
            read.append(molecule.record)
    assert read == list(range(1, len(read) + 1)) and read


def test_a_molfile_is_one_record():
    (molecule,) = kelvane.read_sd(EXAMPLES / "caffeine.mol")
    assert (molecule.record, molecule.formula) == (1, "C8H10N4O2")


def test_empty_input_has_no_record():
    assert list(kelvane.read_sd(io.BytesIO(b""))) == []


def test_a_missing_file_raises_before_reading():
    with pytest.raises(FileNotFoundError):
        next(kelvane.read_sd("/nonexistent/file.sdf"))


@pytest.mark.parametrize("jobs", [0, -1, 5000])
def test_jobs_out_of_range(mixed_file, jobs):
    with pytest.raises(ValueError, match="jobs"):
        next(kelvane.read_sd(mixed_file, jobs=jobs))


@pytest.mark.parametrize("parts", [1, 2, 3, 7, 50])
def test_byte_ranges_that_meet_give_every_record_once(mixed_file, parts):
    size = mixed_file.stat().st_size
    cuts = [size * i // parts for i in range(parts + 1)]
    names = []
    for start, stop in zip(cuts, cuts[1:]):
        names += [(i.name, bool(i)) for i in kelvane.read_sd(mixed_file, byte_range=(start, stop))]
    assert names == [(name, isinstance(f, str)) for _, name, f in EXPECTED]


def test_byte_ranges_need_a_plain_file(tmp_path):
    path = tmp_path / "records.sdf.gz"
    path.write_bytes(gzip.compress(MIXED.encode()))
    with pytest.raises(ValueError, match="uncompressed"):
        next(kelvane.read_sd(path, byte_range=(0, 10)))
