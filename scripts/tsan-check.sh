#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# ThreadSanitizer run of `kelvane info` on all cores: valid records (the
# rdkit-data SD files and the examples) and damaged ones (cut, broken counts
# lines, V3000, stray bytes, self-bonds, empty records, a long line, and the
# slow ring cases under ../shared/cases when present), read from a regular
# file (workers split it), a pipe and gzip data (one thread streams it), and
# stopped by SIGTERM mid-run. Then `kelvane draw` into a directory on all
# cores, in as many worker processes, each run under ThreadSanitizer with
# the threads Qt starts in it: SVG, PNG and PDF pictures of the valid
# records, with atom numbers, the mixed records from a pipe and from gzip
# data, and stopped by SIGTERM. Fails on the first report of a race.
#
# Usage: scripts/tsan-check.sh        (builds in build-tsan/)
set -eu
cd "$(dirname "$0")/.."

BUILD=build-tsan
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVANE_BUILD_TESTS=OFF -DKELVANE_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
    -DCMAKE_MODULE_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build "$BUILD" --parallel "${JOBS:-4}" --target kelvane_tool >/dev/null
KELVANE=$BUILD/app/kelvane
CORES=$(nproc)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-tsan-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 suppressions=$(pwd)/scripts/tsan-suppressions.txt"

# Valid records, then each of them damaged in one of several ways.
{
    find /usr/share/RDKit -name '*.sdf' | sort | xargs cat
    for mol in examples/*.mol; do
        cat "$mol"
        echo '$$$$'
    done
} >"$WORK/valid.sdf"
awk '
    { record = record $0 "\n"; lines[n++] = $0 }
    /^\$\$\$\$/ {
        kind = count++ % 8
        if (kind == 0) printf "%s", substr(record, 1, length(record) / 2)
        else if (kind == 1) { lines[3] = "999999  3  0  0  0  0  0  0  0  0999 V2000"; for (i = 0; i < n - 1; i++) print lines[i] }
        else if (kind == 2) { lines[3] = "  0  0  0     0  0            999 V3000"; for (i = 0; i < n - 1; i++) print lines[i] }
        else if (kind == 3) { gsub(/[0-9]/, "\001", record); printf "%s", substr(record, 1, length(record) - 5) }
        else if (kind == 4) { for (i = 0; i < n - 1; i++) print (i == 4 ? "  1  1  1  0" : lines[i]) }
        else if (kind == 5) printf ""
        else if (kind == 6) { printf "%s", lines[0]; for (i = 0; i < 2000; i++) printf "x"; print ""; for (i = 1; i < n - 1; i++) print lines[i] }
        else printf "%s", substr(record, 1, length(record) - 5)
        print "$$$$"
        record = ""; n = 0
    }
' "$WORK/valid.sdf" >"$WORK/damaged.sdf"
if [ -d ../shared/cases/ring-budget ]; then
    for mol in ../shared/cases/ring-budget/*.mol; do
        cat "$mol"
        echo '$$$$'
    done >>"$WORK/damaged.sdf"
fi
cat "$WORK/valid.sdf" "$WORK/damaged.sdf" >"$WORK/mixed.sdf"
gzip -c "$WORK/mixed.sdf" >"$WORK/mixed.sdf.gz"

# check NAME COMMAND...: runs it; a race report fails the whole check.
check() {
    name=$1
    shift
    status=0
    "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
    if [ "$status" -eq 66 ] || grep -q 'ThreadSanitizer' "$WORK/err"; then
        cat "$WORK/err" >&2
        echo "tsan-check: $name: ThreadSanitizer reported a problem" >&2
        exit 1
    fi
    echo "tsan-check: $name: clean (exit $status)"
}

check "valid records, split" "$KELVANE" info --json --jobs "$CORES" "$WORK/valid.sdf"
check "damaged records, split" "$KELVANE" info --json --rings --bonds --jobs "$CORES" "$WORK/damaged.sdf"
check "mixed records, plain text" "$KELVANE" info --rings --bonds --jobs "$CORES" "$WORK/mixed.sdf"
check "mixed records, through a pipe" sh -c "cat '$WORK/mixed.sdf' | '$KELVANE' info --json --jobs $CORES -"
check "mixed records, gzip" "$KELVANE" info --json --jobs "$CORES" "$WORK/mixed.sdf.gz"
for copy in 1 2 3 4 5 6 7 8; do
    cat "$WORK/mixed.sdf"
done >"$WORK/large.sdf"
check "stopped by SIGTERM" sh -c "'$KELVANE' info --json --jobs $CORES '$WORK/large.sdf' & pid=\$!; sleep 1; kill -TERM \$pid; wait \$pid"

# Drawing: each check into a fresh directory.
draw_check() {
    name=$1
    shift
    rm -rf "$WORK/pictures"
    mkdir "$WORK/pictures"
    check "$name" "$@"
}
for format in svg png pdf; do
    draw_check "draw $format, valid records" "$KELVANE" draw "$WORK/valid.sdf" -o "$WORK/pictures/" --format "$format" \
        --jobs "$CORES" -q
done
draw_check "draw with numbers, mixed records" "$KELVANE" draw "$WORK/mixed.sdf" -o "$WORK/pictures/" --format svg \
    --numbers --jobs "$CORES" -q
draw_check "draw, mixed records through a pipe" sh -c "cat '$WORK/mixed.sdf' | '$KELVANE' draw - -o '$WORK/pictures/' --format png --jobs $CORES -q"
draw_check "draw, mixed records, gzip" "$KELVANE" draw "$WORK/mixed.sdf.gz" -o "$WORK/pictures/" --size 300x300 \
    --jobs "$CORES" -q
# Enough records that the stop comes while every worker is drawing.
for copy in 1 2 3 4; do
    cat "$WORK/large.sdf"
done >"$WORK/larger.sdf"
draw_check "draw stopped by SIGTERM" sh -c "'$KELVANE' draw '$WORK/larger.sdf' -o '$WORK/pictures/' --format svg --jobs $CORES -q & pid=\$!; sleep 2; kill -TERM \$pid; wait \$pid"
