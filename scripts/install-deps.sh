#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Usage: scripts/install-deps.sh [demo|test|ci]
#
# Installs the Debian packages a profile needs, from a bare Debian 12 system
# on: demo builds and runs the tool, test adds what the tests read and link,
# ci adds fuzzing, benchmarks, the API reference and the fresh-machine and
# package checks.
# The Python module is built where its headers are found, so test, whose
# tests run it, installs them. Each
# profile includes the one before it; without one, ci. Only missing packages
# are installed, so a machine that has everything pays for one dpkg query.
set -eu

# make is only a recommendation of cmake, and packages are installed without
# recommendations, so it is named.
DEMO_PACKAGES="g++ cmake make pkg-config libbz2-dev zlib1g-dev libisal-dev qt6-base-dev qt6-svg-dev fonts-liberation2"
TEST_PACKAGES="libgtest-dev libgmock-dev libx11-dev rdkit-data python3-rdkit bzip2 python3-dev pybind11-dev python3-pytest python3-distributed"
CI_PACKAGES="doxygen clang libclang-rt-14-dev libbenchmark-dev openbabel debootstrap xvfb xdotool dpkg-dev"

profile=${1:-ci}
case "$profile" in
    demo) packages="$DEMO_PACKAGES" ;;
    test) packages="$DEMO_PACKAGES $TEST_PACKAGES" ;;
    ci) packages="$DEMO_PACKAGES $TEST_PACKAGES $CI_PACKAGES" ;;
    *)
        echo "usage: $0 [demo|test|ci]" >&2
        exit 2
        ;;
esac

missing=""
for package in $packages; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $package" ;;
    esac
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "install-deps: the $profile profile needs:$missing" >&2
if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null; then
    as_root="sudo"
else
    echo "install-deps: run this as root, or install sudo" >&2
    exit 1
fi
# apt's own progress goes to standard error, so a caller's output stays its own.
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update >&2
# shellcheck disable=SC2086 # the list is meant to split into words
$as_root apt-get install -y --no-install-recommends $missing >&2
