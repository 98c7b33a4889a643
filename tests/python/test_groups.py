# SPDX-License-Identifier: BSD-3-Clause
"""Methods and groups as the library keeps them, the groups the finder
finds, and groups carried in the molfile text as S-groups."""

import pickle

import pytest

import kelvane
from conftest import ETHANOL, EXAMPLES, sd_text


@pytest.fixture
def ethanol():
    return kelvane.Molecule.from_molfile(ETHANOL)


def test_methods_and_groups_read_back(ethanol):
    assert ethanol.methods == {} and ethanol.groups(1) == []
    ethanol.add_method(7, "by hand")
    ethanol.add_method(2, "found")
    ethanol.add_method(7, "by hand, again")
    assert ethanol.methods == {2: "found", 7: "by hand, again"}
    ethanol.add_group(7, "hydroxyl", [3])
    ethanol.add_group(7, "ethyl", [1, 2])
    # Groups may sit under an id no method names.
    ethanol.add_group(-1, "all", (1, 2, 3))
    assert ethanol.groups(7) == [("hydroxyl", [3]), ("ethyl", [1, 2])]
    assert ethanol.groups(-1) == [("all", [1, 2, 3])]
    assert ethanol.groups(2) == []


@pytest.mark.parametrize("atoms", [[0], [4], [1, -2]])
def test_a_group_of_atoms_the_molecule_lacks_is_refused(ethanol, atoms):
    with pytest.raises(ValueError, match=r"atom number -?\d+ is outside 1\.\.3"):
        ethanol.add_group(1, "stray", atoms)
    assert ethanol.groups(1) == []


def test_found_groups_are_the_tools_batch_annotation(tool):
    for path in sorted(EXAMPLES.glob("*.mol")):
        (report,) = tool("groups", "--auto", "--json", path)
        (method,) = report["methods"]
        found = kelvane.Molecule.from_molfile(path.read_text()).find_functional_groups()
        assert found == [(g["name"], g["atoms"]) for g in method["groups"]], path.name


def test_groups_travel_in_the_molfile_as_s_groups():
    caffeine = kelvane.Molecule.from_molfile((EXAMPLES / "caffeine.mol").read_text())
    caffeine.add_method(1, "found")
    caffeine.add_method(4, "mine")
    for name, atoms in caffeine.find_functional_groups():
        caffeine.add_group(1, name, atoms)
    caffeine.add_group(4, "carbonyl", [7, 8])
    text = caffeine.molfile_with_groups()
    assert "M  STY" in text and "M  STY" not in caffeine.molfile

    again = kelvane.Molecule.from_molfile(text)
    assert again.methods == {} and again.read_groups() == []
    assert again.methods == caffeine.methods
    assert [again.groups(m) for m in (1, 4)] == [caffeine.groups(m) for m in (1, 4)]
    # Added to what there is, or in its place.
    again.read_groups(text, replace=False)
    assert again.groups(4) == [("carbonyl", [7, 8])] * 2
    assert again.read_groups(ETHANOL) == [] and again.groups(4) == []


def test_a_bad_s_group_line_is_told_and_the_rest_read():
    source = kelvane.Molecule.from_molfile(ETHANOL)
    source.add_method(1, "m")
    source.add_group(1, "hydroxyl", [3])
    source.add_group(1, "ethyl", [1, 2])
    lines = source.molfile_with_groups().splitlines(keepends=True)
    first_atoms = next(i for i, line in enumerate(lines) if line.startswith("M  SAL"))
    lines[first_atoms] = "M  SAL   1  1  99\n"
    molecule = kelvane.Molecule.from_molfile("".join(lines))
    problems = molecule.read_groups()
    assert len(problems) == 1 and str(first_atoms + 1) in problems[0]
    assert molecule.groups(1) == [("ethyl", [1, 2])]


def test_a_pickle_keeps_groups_numbers_and_origin(tmp_path):
    path = tmp_path / "two.sdf"
    path.write_text(sd_text(ETHANOL, ETHANOL.replace("ethanol", "second", 1)))
    molecule = list(kelvane.read_sd(path))[1]
    molecule.add_method(2, "by hand")
    molecule.add_group(2, "hydroxyl", [3])
    copy = pickle.loads(pickle.dumps(molecule))
    assert (copy.record, copy.name, copy.formula, copy.methods, copy.groups(2)) == (
        2, "second", "C2H6O", {2: "by hand"}, [("hydroxyl", [3])])
