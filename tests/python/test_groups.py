"""Methods and groups as the library keeps them."""

import pytest

import kelvane
from conftest import ETHANOL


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
