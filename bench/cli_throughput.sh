#!/bin/sh
# Throughput and memory of `kelvane info --json` against Open Babel.
#
# Builds an SD file of 6,100 records by repeating the records of the
# rdkit-data SD files, then times, best of RUNS:
#   obabel -isdf FILE -otxt --append "formula MW"
#   kelvane info --json --jobs 1 FILE
#   kelvane info --json --jobs N FILE          (N = number of cores)
# and measures kelvane's peak resident memory (/usr/bin/time -v) on a file
# 100 times larger. Targets: --jobs 1 at least 15x faster than Open Babel,
# --jobs N at least 0.6 of linear speed-up, peak memory under 64 MB.
#
# Usage: bench/cli_throughput.sh [KELVANE_BINARY]
# Without a binary, a Release build is made in build-bench/.
set -eu
cd "$(dirname "$0")/.."

RUNS=${RUNS:-3}
RECORDS=6100
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

if [ $# -ge 1 ]; then
    KELVANE=$1
else
    ./scripts/install-deps.sh
    cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKELVANE_BUILD_TESTS=OFF >/dev/null
    cmake --build build-bench --parallel "$(nproc)" --target kelvane_tool >/dev/null
    KELVANE=build-bench/app/kelvane
fi
CORES=$(nproc)

SOURCES=$(find /usr/share/RDKit -name '*.sdf' | sort)
[ -n "$SOURCES" ] || { echo "no SD files under /usr/share/RDKit (install rdkit-data)" >&2; exit 2; }
# Whole records only, in file order, repeated until RECORDS are written.
# shellcheck disable=SC2086 # the list of files is meant to split
awk -v want="$RECORDS" '
    { record = record $0 "\n" }
    /^\$\$\$\$/ { records[count++] = record; record = "" }
    END { for (i = 0; i < want; i++) printf "%s", records[i % count] }
' $SOURCES >"$WORK/records.sdf"
i=0
while [ $i -lt 100 ]; do
    cat "$WORK/records.sdf"
    i=$((i + 1))
done >"$WORK/large.sdf"

# best_seconds COMMAND...: the least elapsed time of RUNS runs.
best_seconds() {
    best=""
    run=0
    while [ $run -lt "$RUNS" ]; do
        start=$(date +%s%N)
        "$@" >/dev/null 2>"$WORK/stderr" || true
        end=$(date +%s%N)
        seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')
        best=$(awk -v a="$seconds" -v b="${best:-$seconds}" 'BEGIN { print (a < b ? a : b) }')
        run=$((run + 1))
    done
    echo "$best"
}

# copies COUNT COMMAND...: runs COUNT copies at once and waits for all.
copies() {
    count=$1
    shift
    i=0
    while [ $i -lt "$count" ]; do
        "$@" >/dev/null 2>&1 &
        i=$((i + 1))
    done
    wait
}

# peak_mb COMMAND...: peak resident memory in MB.
peak_mb() {
    /usr/bin/time -v -o "$WORK/time" "$@" >/dev/null 2>"$WORK/stderr" || true
    awk '/Maximum resident set size/ { printf "%.1f", $NF / 1024 }' "$WORK/time"
}

obabel_s=$(best_seconds obabel -isdf "$WORK/records.sdf" -otxt --append "formula MW")
single_s=$(best_seconds "$KELVANE" info --json --jobs 1 "$WORK/records.sdf")
all_s=$(best_seconds "$KELVANE" info --json --jobs "$CORES" "$WORK/records.sdf")
# What the machine gives right now: CORES independent single-threaded runs.
# On a shared machine this is below linear too, and says how much of a
# shortfall is the tool's.
copies_s=$(best_seconds copies "$CORES" "$KELVANE" info --json --jobs 1 "$WORK/records.sdf")
single_mb=$(peak_mb "$KELVANE" info --json --jobs 1 "$WORK/large.sdf")
all_mb=$(peak_mb "$KELVANE" info --json --jobs "$CORES" "$WORK/large.sdf")
large_records=$(grep -c '^\$\$\$\$' "$WORK/large.sdf")

awk -v ob="$obabel_s" -v one="$single_s" -v all="$all_s" -v cores="$CORES" \
    -v copies="$copies_s" -v mb1="$single_mb" -v mbn="$all_mb" -v n="$RECORDS" -v large="$large_records" '
function verdict(ok) { return ok ? "ok" : "MISSED" }
BEGIN {
    faster = ob / one
    speedup = one / all
    share = speedup / cores
    printf "records                         %d\n", n
    printf "obabel formula MW               %.3f s  (%.0f records/s)\n", ob, n / ob
    printf "kelvane info --json --jobs 1    %.3f s  (%.0f records/s)  %.1fx obabel   [target >= 15x: %s]\n", one, n / one, faster, verdict(faster >= 15)
    printf "kelvane info --json --jobs %-4d %.3f s  (%.0f records/s)  speed-up %.2f = %.2f of linear   [target >= 0.6: %s]\n", cores, all, n / all, speedup, share, verdict(share >= 0.6)
    printf "machine: %d independent --jobs 1 runs take %.3f s = %.2f of linear\n", cores, copies, one / copies
    printf "peak memory, %d records         --jobs 1: %s MB, --jobs %d: %s MB   [target < 64 MB: %s]\n", large, mb1, cores, mbn, verdict(mb1 < 64 && mbn < 64)
}'
