# SPDX-License-Identifier: BSD-3-Clause
# shellcheck shell=sh
# Sourced by the benchmark scripts: timing and memory of one command, with
# WORK the script's scratch directory and RUNS the number of runs to take
# the best of. A command's output is thrown away, its errors kept in
# $WORK/stderr. BEFORE_RUN may name a command run before each measured one,
# outside the measurement. Also the records the benchmarks read.

# seconds COMMAND...: elapsed seconds of one run.
seconds() {
    "${BEFORE_RUN:-true}"
    start=$(date +%s%N)
    "$@" >/dev/null 2>"$WORK/stderr" || true
    end=$(date +%s%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", (b - a) / 1e9 }'
}

# least A [B]: the smaller of two times; A alone without B.
least() {
    awk -v a="$1" -v b="${2:-$1}" 'BEGIN { print (a < b ? a : b) }'
}

# best_seconds COMMAND...: the least elapsed time of RUNS runs.
best_seconds() {
    best=""
    run=0
    while [ $run -lt "$RUNS" ]; do
        best=$(least "$(seconds "$@")" "$best")
        run=$((run + 1))
    done
    echo "$best"
}

# peak_mb COMMAND...: peak resident memory in MB.
peak_mb() {
    "${BEFORE_RUN:-true}"
    /usr/bin/time -v -o "$WORK/time" "$@" >/dev/null 2>"$WORK/stderr" || true
    awk '/Maximum resident set size/ { printf "%.1f", $NF / 1024 }' "$WORK/time"
}

# repeat TIMES FILE: FILE's text TIMES over, on standard output.
repeat() {
    i=0
    while [ $i -lt "$1" ]; do
        cat "$2"
        i=$((i + 1))
    done
}

# rdkit_records COUNT: COUNT whole records of the rdkit-data SD files, in
# file order, repeated until COUNT are written, on standard output.
rdkit_records() {
    sources=$(find /usr/share/RDKit -name '*.sdf' | sort)
    [ -n "$sources" ] || { echo "no SD files under /usr/share/RDKit (install rdkit-data)" >&2; exit 2; }
    # shellcheck disable=SC2086 # the list of files is meant to split
    awk -v want="$1" '
        { record = record $0 "\n" }
        /^\$\$\$\$/ { records[count++] = record; record = "" }
        END { for (i = 0; i < want; i++) printf "%s", records[i % count] }
    ' $sources
}
