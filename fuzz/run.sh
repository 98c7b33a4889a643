#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, and runs all of them at once
# for SECONDS on CORES processes (default: all cores), the molfile reader,
# which is the slowest, on twice the share of each other target. Exits
# non-zero when any target finds a crash, a sanitizer report, a leak, a
# timeout (1 s) or memory use above 512 MB; the inputs that did it are left
# in build-fuzz/findings/<target>/, the logs in build-fuzz/logs/.
#
#   fuzz/run.sh SECONDS [CORES]
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:?usage: fuzz/run.sh SECONDS [CORES]}
targets="molfile_reading compressed_string molfile_text containers"
cores=${2:-$(nproc)}
share=$(( cores / 5 > 0 ? cores / 5 : 1 ))
workers() {
    if [ "$1" = molfile_reading ]; then
        echo $(( cores - 3 * share > share ? cores - 3 * share : share ))
    else
        echo "$share"
    fi
}
build=$root/build-fuzz

# Assertions stay on: RelWithDebInfo without NDEBUG.
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done) >/dev/null

# Seeds, made afresh each run: the examples and the first records of each
# rdkit-data SD file, every other record with CR LF line ends.
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds/records"
cp examples/*.mol "$seeds/records/"
for sdf in $(find /usr/share/RDKit -name '*.sdf' 2>/dev/null | sort); do
    awk -v base="$seeds/records/$(basename "$sdf" .sdf)" -v limit=40 '
        BEGIN { n = 0; file = sprintf("%s-%02d.mol", base, n) }
        { if (n % 2) print $0 "\r" > file; else print > file }
        /^\$\$\$\$/ { close(file); if (++n >= limit) exit; file = sprintf("%s-%02d.mol", base, n) }
    ' "$sdf"
done
for target in $targets; do
    mkdir -p "$seeds/$target"
done
# Ring-dense graphs that exhaust the ring walk quickly. Larger ones would
# spend the run in the smallest-set fallback, whose cost grows with atoms
# times bonds times ring size: that is a matter for the benchmarks.
awk -v rows=10 -v cols=12 -f fuzz/lattice.awk >"$seeds/records/lattice-120.mol"
awk -v rows=2 -v cols=150 -f fuzz/lattice.awk >"$seeds/records/ladder-300.mol"
# The molfile reader takes its query arguments from the last 52 bytes.
for record in "$seeds"/records/*; do
    { cat "$record"; printf '%52s' ''; } >"$seeds/molfile_reading/$(basename "$record")"
done
cp "$seeds"/records/* "$seeds/molfile_text/"
cp examples/*.mol "$seeds/containers/"
# The stored-text target reads a form byte first: bit 0 is the parse flag,
# then 0 text as it is, 1 raw bzip2 block data, 2 text for a round trip.
i=0
for record in examples/*.mol $(ls "$seeds"/records/*-0[0-4].mol); do
    i=$((i + 1))
    { printf '\001'; cat "$record"; } >"$seeds/compressed_string/plain-$i"
    { printf '\005'; cat "$record"; } >"$seeds/compressed_string/round-trip-$i"
    { printf '\003'; bzip2 -1 -c "$record" | tail -c +11; } >"$seeds/compressed_string/block-$i"
done

dictionary() {
    case $1 in
        molfile_reading|molfile_text) echo "-dict=$root/fuzz/molfile.dict" ;;
        compressed_string) echo "-dict=$root/fuzz/compressed.dict" ;;
    esac
}

echo "fuzz: $targets for ${seconds}s on $cores cores" >&2
for target in $targets; do
    rm -rf "$build/findings/$target"
    mkdir -p "$build/corpus/$target" "$build/findings/$target" "$build/logs"
    (
        cd "$build/logs"
        status=0
        ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=64 UBSAN_OPTIONS=print_stacktrace=1 \
            "$build/fuzz_$target" -fork="$(workers "$target")" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0 \
            -timeout=1 -rss_limit_mb=512 -max_len=1048576 -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix="$build/findings/$target/" $(dictionary "$target") \
            "$build/corpus/$target" "$seeds/$target" >"$target.log" 2>&1 || status=$?
        echo "$status" >"$target.status"
    ) &
done
wait

failed=0
for target in $targets; do
    status=$(cat "$build/logs/$target.status")
    findings=$(ls "$build/findings/$target" | wc -l)
    summary=$(grep -E '^#[0-9]+: cov:' "$build/logs/$target.log" | tail -n 1 || true)
    echo "fuzz_$target: exit $status, $findings finding(s); $summary" >&2
    if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
        failed=1
        echo "fuzz_$target: see $build/logs/$target.log and $build/findings/$target/" >&2
        tail -n 40 "$build/logs/$target.log" >&2
    fi
done
exit $failed
