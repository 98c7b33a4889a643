#!/bin/sh
# Throughput of `kelvane groups --auto --json` on the 6,100-record file of
# bench/cli_throughput.sh (the rdkit-data SD records repeated), with the
# rate of RDKit's IFG contribution (Python, reading the same file) beside
# it, and how it scales with --jobs: N = 2, 4 and the number of cores, each
# on a file ten times larger, against N times the --jobs 1 rate. Target:
# --jobs 1 at least 40,000 records per second. Best of RUNS.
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

SOURCES=$(find /usr/share/RDKit -name '*.sdf' | sort)
[ -n "$SOURCES" ] || { echo "no SD files under /usr/share/RDKit (install rdkit-data)" >&2; exit 2; }
# shellcheck disable=SC2086 # the list of files is meant to split
awk -v want="$RECORDS" '
    { record = record $0 "\n" }
    /^\$\$\$\$/ { records[count++] = record; record = "" }
    END { for (i = 0; i < want; i++) printf "%s", records[i % count] }
' $SOURCES >"$WORK/records.sdf"
for i in 1 2 3 4 5 6 7 8 9 10; do cat "$WORK/records.sdf"; done >"$WORK/medium.sdf"

# best COMMAND...: the least elapsed seconds of RUNS runs.
best() {
    least=""
    run=0
    while [ $run -lt "$RUNS" ]; do
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        least=$(awk -v a="$start" -v b="$end" -v l="$least" \
            'BEGIN { s = (b - a) / 1e9; if (l == "" || s < l) l = s; printf "%.4f", l }')
        run=$((run + 1))
    done
    echo "$least"
}

rate() {
    awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f", n / s }'
}

one=$(best "$KELVANE" groups --auto --json --quiet --jobs 1 "$WORK/records.sdf")
echo "kelvane groups --auto --jobs 1: $(rate $RECORDS "$one") records/s ($RECORDS records, ${one} s)"

if /usr/bin/python3 -c 'import rdkit' 2>/dev/null; then
    python=$(RUNS=1 best /usr/bin/python3 -c '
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

base=$(best "$KELVANE" groups --auto --json --quiet --jobs 1 "$WORK/medium.sdf")
for jobs in 2 4 "$CORES"; do
    seconds=$(best "$KELVANE" groups --auto --json --quiet --jobs "$jobs" "$WORK/medium.sdf")
    awk -v j="$jobs" -v b="$base" -v s="$seconds" -v n=$((RECORDS * 10)) \
        'BEGIN { printf "--jobs %-3s %9.0f records/s, %.2f of %d x --jobs 1\n", j, n / s, (b / s) / j, j }'
done
