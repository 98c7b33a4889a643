#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Run in a brand-new Debian 12 root, in a clone of the sources with the
# Debian package beside it (scripts/fresh-root-check.sh --copy): installs the
# package with apt, without recommendations so its own dependencies must be
# enough, runs the tool and the Python module from it, and builds a host
# without Qt against /usr.
set -eu
export DEBIAN_FRONTEND=noninteractive

apt-get update >&2
apt-get install -y --no-install-recommends ./kelvane_*.deb >&2

kelvane --version
kelvane info --rings examples/caffeine.mol
picture=$(mktemp -d)/caffeine.png
kelvane draw examples/caffeine.mol -o "$picture"
[ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] || {
    echo "deb-check: kelvane draw wrote no PNG" >&2
    exit 1
}
python3 -c "
import kelvane
(molecule,) = kelvane.read_sd('examples/caffeine.mol')
assert (molecule.formula, molecule.to_png()[:4]) == ('C8H10N4O2', b'\\x89PNG'), molecule
"
[ -f /usr/share/man/man1/kelvane.1.gz ]
grep -q '^License: BSD-3-Clause$' /usr/share/doc/kelvane/copyright
[ -f /usr/share/doc/kelvane/html/index.html ] || { echo "deb-check: no API reference" >&2; exit 1; }
zcat /usr/share/man/man1/kelvane.1.gz | grep -q '^\.I /usr/lib/.*kelvane\\-draw\.so$'

# X11 headers for the host that includes them before the library.
apt-get install -y --no-install-recommends g++ cmake make libbz2-dev libx11-dev >&2
host=$(mktemp -d)
cmake -S tests/install/consumer -B "$host" -DCMAKE_BUILD_TYPE=Release >&2
cmake --build "$host" >&2
"$host/uses_static"
"$host/uses_shared"
