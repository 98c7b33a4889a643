#!/bin/sh
# Installs the Debian packages that building, testing, benchmarking and
# fuzzing Kelvane need. Only missing packages are installed, so a machine
# that has everything pays for one dpkg query and nothing else.
set -eu

PACKAGES="
g++
cmake
pkg-config
libbz2-dev
qt6-base-dev
qt6-svg-dev
fonts-liberation2
libgtest-dev
libgmock-dev
rdkit-data
bzip2
libbenchmark-dev
openbabel
clang
libclang-rt-14-dev
"

missing=""
for package in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $package" ;;
    esac
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
else
    as_root="sudo"
fi

echo "install-deps: installing$missing" >&2
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update -qq
# shellcheck disable=SC2086 # the list is meant to split into words
$as_root apt-get install -y -qq --no-install-recommends $missing >/dev/null
