#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Usage: scripts/make-deb.sh [BUILD_DIR]
#
# Builds the Debian package of Kelvane from a Release build installed under
# /usr (default folder build-deb/) and prints the package's path.
set -eu
cd "$(dirname "$0")/.."

BUILD_DIR=${1:-build-deb}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DKELVANE_BUILD_TESTS=OFF -DKELVANE_BUILD_BENCH=OFF >&2
cmake --build "$BUILD_DIR" --parallel "$(nproc)" >&2
# The package ships the API reference, which needs Doxygen.
cmake --build "$BUILD_DIR" --target docs >&2 || {
    echo "make-deb: the API reference was not built (no doxygen, or an error above names a member without its line)" >&2
    exit 1
}
rm -f "$BUILD_DIR"/kelvane_*.deb
# The package ships the Python module; a build that found no pybind11 or
# Python headers would leave it out without a word.
ls "$BUILD_DIR"/python/kelvane/_kelvane*.so >/dev/null 2>&1 || {
    echo "make-deb: the Python module was not built (install pybind11-dev and python3-dev)" >&2
    exit 1
}
(cd "$BUILD_DIR" && cpack -G DEB >&2)
ls "$(pwd)/$BUILD_DIR"/kelvane_*.deb
