# SPDX-License-Identifier: BSD-3-Clause
"""Pictures: PNG and SVG of the sizes asked for, or the natural size, drawn
without a display and without a Qt application made by the caller."""

import os
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import pytest

import kelvane
from conftest import EXAMPLES


@pytest.fixture(scope="module")
def caffeine():
    return kelvane.Molecule.from_molfile((EXAMPLES / "caffeine.mol").read_text())


def png_size(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    return struct.unpack(">II", data[16:24])


def svg_view_box(text):
    root = ElementTree.fromstring(text.encode())
    assert root.tag == "{http://www.w3.org/2000/svg}svg"
    return tuple(int(v) for v in root.get("viewBox").split())


@pytest.mark.parametrize("size", [(400, 300), (120, 500), (1, 1)])
def test_sizes_asked_for(caffeine, size):
    assert png_size(caffeine.to_png(*size)) == size
    assert svg_view_box(caffeine.to_svg(*size)) == (0, 0, *size)


def test_natural_size_shows_the_bonds_at_one_length(caffeine):
    # The tool's draw command picks the same size.
    assert png_size(caffeine.to_png()) == (252, 180)
    assert svg_view_box(caffeine._repr_svg_()) == (0, 0, 252, 180)
    # A side given alone keeps the other natural.
    assert png_size(caffeine.to_png(height=100)) == (252, 100)


def test_the_picture_holds_the_labels(caffeine):
    svg = caffeine.to_svg()
    assert svg.count(">O<") == 2 and svg.count(">N<") == 4


@pytest.mark.parametrize("size", [(0, 100), (100, -5), (8193, 100)])
def test_sizes_out_of_range(caffeine, size):
    with pytest.raises(ValueError, match="width and height"):
        caffeine.to_png(*size)


@pytest.mark.parametrize("platform", [None, "minimal"])
def test_drawn_without_a_display_or_an_application(platform):
    """In a fresh interpreter with no display: the module makes its own
    application, off screen unless the caller chose a platform."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    if platform:
        env["QT_QPA_PLATFORM"] = platform
    script = (
        "import os, kelvane\n"
        f"m = kelvane.Molecule.from_molfile(open({str(EXAMPLES / 'ethanol.mol')!r}).read())\n"
        "assert m.to_png()[:4] == b'\\x89PNG'\n"
        "print(os.environ['QT_QPA_PLATFORM'])\n"
    )
    done = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stderr
    assert done.stdout.strip() == (platform or "offscreen")


def test_styles_and_colour(caffeine):
    modern = caffeine.to_svg(300, 300)
    assert modern == caffeine.to_svg(300, 300, style="modern", color=True)
    # Oxygen in red only in the modern style with colour.
    assert "#dd1111" in modern.lower()
    assert "#dd1111" not in caffeine.to_svg(300, 300, color=False).lower()
    assert "#dd1111" not in caffeine.to_svg(300, 300, style="classic").lower()
    assert caffeine.to_svg(300, 300, style="classic") != caffeine.to_svg(300, 300, color=False)
    # The picture's style is not the molecule's: a classic picture leaves the next one modern.
    assert caffeine.to_svg(300, 300) == modern


def test_unknown_style(caffeine):
    with pytest.raises(ValueError, match="style must be"):
        caffeine.to_png(style="retro")


def test_bonds_carry_their_stereo_field():
    penicillin = kelvane.Molecule.from_molfile((EXAMPLES / "gallery" / "01-penicillin-g.mol").read_text())
    stereo = {bond.stereo for bond in penicillin.bonds}
    assert stereo <= {0, 1, 6} and {1, 6} & stereo
