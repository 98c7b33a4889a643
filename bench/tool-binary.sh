# SPDX-License-Identifier: BSD-3-Clause
# Sourced by the benchmark scripts from the project's root: KELVANE is the
# binary named by the script's first argument, or else a Release build of the
# tool made in build-bench/.
if [ $# -ge 1 ]; then
    KELVANE=$1
else
    ./scripts/install-deps.sh
    cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKELVANE_BUILD_TESTS=OFF >/dev/null
    cmake --build build-bench --parallel "$(nproc)" --target kelvane_tool >/dev/null
    KELVANE=build-bench/app/kelvane
fi
