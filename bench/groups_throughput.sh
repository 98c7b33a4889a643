#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Throughput of `kelvane groups --auto --json` on the 6,100-record file of
# bench/cli_throughput.sh (the rdkit-data SD records repeated), with the
# rate of RDKit's IFG contribution (Python, reading the same file) beside
# it, and how it scales with --jobs beside `kelvane info --json`: for N = 2,
# 4, 8 and the number of cores, on a file ten times larger, each command's
# --jobs N rate against N times its own --jobs 1 rate, the two measured
# pair by pair so that a drift in the machine's load moves both alike.
# Target: --jobs 1 at least 40,000 records per second, and groups scaling
# as info does. Best of RUNS.
#
# Usage: bench/groups_throughput.sh [KELVANE_BINARY]
set -eu
cd "$(dirname "$0")/.."

RUNS=${RUNS:-3}
RECORDS=6100
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

. bench/tool-binary.sh
CORES=$(nproc)

. bench/timing.sh
rdkit_records "$RECORDS" >"$WORK/records.sdf"
repeat 10 "$WORK/records.sdf" >"$WORK/medium.sdf"
MEDIUM=$((RECORDS * 10))

rate() {
    awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f", n / s }'
}

one=$(best_seconds "$KELVANE" groups --auto --json --quiet --jobs 1 "$WORK/records.sdf")
echo "kelvane groups --auto --jobs 1: $(rate $RECORDS "$one") records/s ($RECORDS records, ${one} s)"

if /usr/bin/python3 -c 'import rdkit' 2>/dev/null; then
    python=$(RUNS=1 best_seconds /usr/bin/python3 -c '
import sys
sys.path.insert(0, "/usr/share/RDKit/Contrib/IFG")
import ifg
from rdkit import Chem, RDLogger
RDLogger.DisableLog("rdApp.*")
for mol in Chem.SDMolSupplier(sys.argv[1], removeHs=False):
    if mol is not None:
        ifg.identify_functional_groups(mol)
' "$WORK/records.sdf")
    echo "RDKit IFG (Python):             $(rate $RECORDS "$python") records/s (${python} s)"
fi

# pair JOBS: sets groups_s and info_s to the best seconds of the two
# commands at --jobs JOBS on the larger file, run one after the other.
pair() {
    groups_s=""
    info_s=""
    run=0
    while [ $run -lt "$RUNS" ]; do
        groups_s=$(least "$(seconds "$KELVANE" groups --auto --json --quiet --jobs "$1" "$WORK/medium.sdf")" "$groups_s")
        info_s=$(least "$(seconds "$KELVANE" info --json --quiet --jobs "$1" "$WORK/medium.sdf")" "$info_s")
        run=$((run + 1))
    done
}

echo "scaling on $MEDIUM records, --jobs N against N x --jobs 1 (load average $(cut -d' ' -f1-3 /proc/loadavg))"
pair 1
groups_one=$groups_s
info_one=$info_s
for jobs in 2 4 8 "$CORES"; do
    [ "$jobs" -le "$CORES" ] || continue
    pair "$jobs"
    awk -v j="$jobs" -v g1="$groups_one" -v g="$groups_s" -v i1="$info_one" -v i="$info_s" -v n="$MEDIUM" 'BEGIN {
        printf "--jobs %-3s groups %8.0f records/s, %.2f of %d x --jobs 1   info %8.0f records/s, %.2f\n",
            j, n / g, (g1 / g) / j, j, n / i, (i1 / i) / j
    }'
done
