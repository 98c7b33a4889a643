#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Throughput and memory of `kelvane info --json` against Open Babel, and how
# it scales with --jobs.
#
# Builds an SD file of 61,000 records by repeating the records of the
# rdkit-data SD files, then times, best of RUNS:
#   obabel -isdf FILE -otxt --append "formula MW"
#   kelvane info --json --jobs 1 FILE
# Scaling, on a file of 61,000 records, for N = 2, 4, 8 and the number of
# cores, pair by pair: `kelvane info --json --jobs N` on the whole file
# against N independent `--jobs 1` processes, each on one N-th of it (what
# the machine gives right now, which on a shared machine is below linear
# too). Peak resident memory (/usr/bin/time -v) at --jobs 1 and each of those, on
# the 61,000 records and on a file 10 times larger. Targets: --jobs 1 at
# least 25x faster than Open Babel and at most 5 us a record on the 61,000
# records; --jobs N at least 0.95 of the N independent processes; peak
# memory flat in the file's size, under 64 MB.
# With BASELINE set to another kelvane binary, its --jobs 1 time on the
# 61,000 records is given beside this one's, pair by pair (say, the tool
# before a change).
#
# Usage: bench/cli_throughput.sh [KELVANE_BINARY]
# Without a binary, a Release build is made in build-bench/.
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
repeat 10 "$WORK/medium.sdf" >"$WORK/large.sdf"
MEDIUM=$((RECORDS * 10))


# slices COUNT: COUNT files of whole records, the consecutive COUNT-th
# parts of medium.sdf.
slices() {
    awk -v parts="$1" -v total="$MEDIUM" -v dir="$WORK" '
        { record = record $0 "\n" }
        /^\$\$\$\$/ { printf "%s", record > (dir "/slice" int(n * parts / total)); n++; record = "" }
    ' "$WORK/medium.sdf"
}

# on_slices COUNT: COUNT `--jobs 1` processes at once, one per slice.
on_slices() {
    i=0
    while [ $i -lt "$1" ]; do
        "$KELVANE" info --json --jobs 1 "$WORK/slice$i" >/dev/null 2>&1 &
        i=$((i + 1))
    done
    wait
}

# Both on the 61,000 records, so that neither tool's start-up weighs on
# its time a record.
obabel_s=$(best_seconds obabel -isdf "$WORK/medium.sdf" -otxt --append "formula MW")
medium_s=$(best_seconds "$KELVANE" info --json --jobs 1 "$WORK/medium.sdf")
awk -v ob="$obabel_s" -v med="$medium_s" -v m="$MEDIUM" '
function verdict(ok) { return ok ? "ok" : "MISSED" }
BEGIN {
    obPer = ob / m * 1e6
    per = med / m * 1e6
    printf "records                         %d\n", m
    printf "obabel formula MW               %.3f s  (%.0f records/s, %.1f us a record)\n", ob, m / ob, obPer
    printf "kelvane info --json --jobs 1    %.3f s  (%.0f records/s, %.2f us a record)   [target <= 5 us: %s]\n", med, m / med, per, verdict(per <= 5)
    printf "kelvane against obabel          %.1fx   [target >= 25x: %s]\n", obPer / per, verdict(obPer / per >= 25)
}'
if [ -n "${BASELINE:-}" ]; then
    # Pair by pair on the larger file, so a drift in the machine's load moves both alike.
    this_s=""
    base_s=""
    run=0
    while [ $run -lt "$RUNS" ]; do
        this_s=$(least "$(seconds "$KELVANE" info --json --jobs 1 "$WORK/medium.sdf")" "$this_s")
        base_s=$(least "$(seconds "$BASELINE" info --json --jobs 1 "$WORK/medium.sdf")" "$base_s")
        run=$((run + 1))
    done
    awk -v one="$this_s" -v base="$base_s" -v n="$MEDIUM" \
        'BEGIN { printf "--jobs 1 on %d records: %.3f s, baseline %.3f s, this one / baseline = %.3f\n", n, one, base, one / base }'
fi

# memory_line JOBS LABEL: peak memory at --jobs JOBS on the 61,000 records
# and on 10 times as many, after LABEL.
memory_line() {
    medium_mb=$(peak_mb "$KELVANE" info --json --jobs "$1" "$WORK/medium.sdf")
    large_mb=$(peak_mb "$KELVANE" info --json --jobs "$1" "$WORK/large.sdf")
    awk -v label="$2" -v mb1="$medium_mb" -v mb2="$large_mb" '
    function verdict(ok) { return ok ? "ok" : "MISSED" }
    BEGIN { printf "%-10s peak memory %s MB, 10x the records %s MB   [target flat, < 64 MB: %s]\n", label, mb1, mb2, verdict(mb2 <= mb1 * 1.1 + 1 && mb2 < 64) }'
}

echo "scaling on $MEDIUM records; memory on $MEDIUM and $((MEDIUM * 10)) records"
memory_line 1 "--jobs 1"
for jobs in 2 4 8 "$CORES"; do
    [ "$jobs" -le "$CORES" ] || continue
    rm -f "$WORK"/slice*
    slices "$jobs"
    # Pair by pair, so a drift in the machine's load moves both alike.
    jobs_best=""
    slices_best=""
    run=0
    while [ $run -lt "$RUNS" ]; do
        jobs_best=$(least "$(seconds "$KELVANE" info --json --jobs "$jobs" "$WORK/medium.sdf")" "$jobs_best")
        slices_best=$(least "$(seconds on_slices "$jobs")" "$slices_best")
        run=$((run + 1))
    done
    awk -v n="$jobs" -v all="$jobs_best" -v sl="$slices_best" -v records="$MEDIUM" '
    function verdict(ok) { return ok ? "ok" : "MISSED" }
    BEGIN {
        share = sl / all
        printf "--jobs %-3d %.3f s (%.0f records/s), %d slices at once %.3f s: %.2f of them   [target >= 0.95: %s]\n", n, all, records / all, n, sl, share, verdict(share >= 0.95)
    }'
    memory_line "$jobs" ""
done
