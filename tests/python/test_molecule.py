# SPDX-License-Identifier: BSD-3-Clause
"""kelvane.Molecule: every property against the tool's answers on the same
files, the texts it takes, and the errors it raises."""

import pathlib

import pytest

import kelvane
from conftest import CUT_SHORT, ETHANOL, EXAMPLES, molfile

MOLFILES = sorted(EXAMPLES.glob("*.mol"))
RDKIT_SD = pathlib.Path("/usr/share/RDKit/Contrib/Fastcluster/testdata/cdk2.sdf")


def same_as_report(molecule, report):
    assert molecule.name == report["name"]
    assert molecule.num_atoms == report["num_atoms"]
    assert molecule.num_bonds == report["num_bonds"]
    assert molecule.formula == report["formula"]
    assert molecule.hill_formula == report["hill_formula"]
    assert f"{molecule.weight:.3f}" == f"{report['mol_weight']:.3f}"
    assert molecule.charge == report["charge"]
    assert molecule.rings == report["rings"]
    assert molecule.rings_complete == report["rings_complete"]
    bonds = [(b.atoms, b.order) for b in molecule.bonds]
    assert bonds == [((b["atom1"], b["atom2"]), b["order"]) for b in report["bonds"]]
    symbols = {b["atom1"]: b["symbol1"] for b in report["bonds"]} | {b["atom2"]: b["symbol2"] for b in report["bonds"]}
    for number, symbol in symbols.items():
        assert molecule.atoms[number - 1].symbol == symbol


@pytest.mark.parametrize("path", MOLFILES, ids=lambda p: p.name)
def test_properties_are_the_tools_answers(path, tool):
    (report,) = tool("info", "--json", "--rings", "--bonds", path)
    same_as_report(kelvane.Molecule.from_molfile(path.read_text()), report)


def test_sd_records_are_the_tools_answers(tool):
    if not RDKIT_SD.exists():
        pytest.skip("rdkit-data is not installed")
    reports = tool("info", "--json", "--rings", "--bonds", RDKIT_SD)
    molecules = list(kelvane.read_sd(RDKIT_SD))
    assert [m.record for m in molecules] == [r["record"] for r in reports]
    for molecule, report in zip(molecules, reports):
        same_as_report(molecule, report)


def test_atoms_carry_what_the_atom_lines_and_properties_say():
    text = molfile("ions", [("N", 0, 0), ("C", 1.5, -0.25), ("O", 3, 0)], [(1, 2, 1), (2, 3, 1)],
                   ["M  CHG  2   1   1   3  -1", "M  RAD  1   2   2"])
    atoms = kelvane.Molecule.from_molfile(text).atoms
    assert [(a.symbol, a.charge, a.radical) for a in atoms] == [("N", 1, 0), ("C", 0, 2), ("O", -1, 0)]
    assert [a.hydrogens for a in atoms] == [3, 1, 0]
    assert [(a.x, a.y, a.z) for a in atoms][1] == (1.5, -0.25, 0.0)
    assert [a.user_number for a in atoms] == [1, 2, 3]


def test_isotopes_and_aromaticity(tool, tmp_path):
    labelled = molfile("heavy water", [("O", 0, 0), ("H", 1, 0), ("H", -1, 0)], [(1, 2, 1), (1, 3, 1)],
                       ["M  ISO  2   2   2   3   2"])
    water = kelvane.Molecule.from_molfile(labelled)
    assert [a.isotope for a in water.atoms] == [0, 2, 2]
    (tmp_path / "heavy.mol").write_text(labelled)
    (report,) = tool("info", "--json", tmp_path / "heavy.mol")
    assert f"{water.weight:.3f}" == f"{report['mol_weight']:.3f}" and water.weight > 20
    benzene = kelvane.Molecule.from_molfile((EXAMPLES / "benzene-aromatic.mol").read_text())
    assert all(a.aromatic for a in benzene.atoms) and all(b.aromatic for b in benzene.bonds)
    assert {b.order for b in benzene.bonds} == {4}
    assert sorted(b.kekule_order for b in benzene.bonds) == [1, 1, 1, 2, 2, 2]
    assert not any(a.aromatic for a in kelvane.Molecule.from_molfile(ETHANOL).atoms)


def test_str_and_bytes_read_alike_and_the_text_comes_back_as_read():
    latin = ETHANOL.replace("ethanol", "\u00e9thanol")
    from_str = kelvane.Molecule.from_molfile(latin)
    from_bytes = kelvane.Molecule.from_molfile(latin.encode("utf-8"))
    assert from_str.molfile == from_bytes.molfile == latin
    assert from_str.name == "\u00e9thanol"
    # A byte that is no UTF-8 survives the round trip.
    odd = kelvane.Molecule.from_molfile(b"\xe9" + ETHANOL.encode())
    assert kelvane.Molecule.from_molfile(odd.molfile).molfile.encode("utf-8", "surrogateescape")[:1] == b"\xe9"


def test_compressed_form_round_trips():
    caffeine = kelvane.Molecule.from_molfile((EXAMPLES / "caffeine.mol").read_text())
    again = kelvane.Molecule.from_compressed(caffeine.compressed)
    assert (again.molfile, again.formula, again.name) == (caffeine.molfile, "C8H10N4O2", "caffeine")
    assert kelvane.Molecule.from_compressed(ETHANOL).formula == "C2H6O"


@pytest.mark.parametrize(
    "text, message",
    [
        ("one line\ntwo\n", "not a molfile: fewer than 3 lines"),
        (CUT_SHORT, "Format error on the .mol file, the atom or bond block is incomplete."),
        ("x\n\n\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n", "Format error on the .mol file, Number of atom = 0."),
        ("x\n\n\n  0  0  0  0  0  0  0  0  0  0999 V3000\nM  END\n",
         "Format error in the .mol file, V3000 version is not supported."),
    ],
    ids=["too short", "cut short", "no atoms", "V3000"],
)
def test_refused_text_raises_the_librarys_message(text, message, capfd):
    with pytest.raises(ValueError) as raised:
        kelvane.Molecule.from_molfile(text)
    assert str(raised.value) == message
    # Recorded, not shown: nothing reaches standard error.
    assert capfd.readouterr().err == ""


def test_damaged_compressed_text_raises():
    with pytest.raises(ValueError, match=r"\S"):
        kelvane.Molecule.from_compressed("@" + kelvane.Molecule.from_molfile(ETHANOL).compressed[1:-3])


@pytest.mark.parametrize("text", [None, 3, ["text"]])
def test_text_of_another_type_is_a_type_error(text):
    with pytest.raises(TypeError):
        kelvane.Molecule.from_molfile(text)


def test_molecules_come_only_from_text():
    with pytest.raises(TypeError):
        kelvane.Molecule()
