#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Batch drawing speed and memory: `kelvane draw FILE -o DIR/` on the first
# 1,000 records of the rdkit-data SD files that RDKit reads too, every
# picture 300 x 300 and written to a file of its own, best of RUNS:
#   - SVG and PNG on one core, against RDKit's MolDraw2DSVG and
#     MolDraw2DCairo in one Python process (python3-rdkit) pinned to the
#     same core, in the default (modern) style. Targets: under half of
#     RDKit's time per molecule for SVG and for PNG, and PNG at most twice
#     SVG's time per molecule. The same ratio in the classic style (grey
#     pictures, one byte a pixel) and the PNG files' average size are shown
#     beside it.
#   - SVG at --jobs 2, 4 and 8 against --jobs 1, run after run, beside
#     what the machine gives right now: 8 independent --jobs 1 processes,
#     each on an eighth of the records into a directory of its own. Target:
#     --jobs 8 at least 5x faster than --jobs 1. A one-record run is timed
#     as well: the start-up that no number of workers shortens; and the
#     records 10 times over at --jobs 1 and 8, where it weighs a tenth.
#   - Peak resident memory (/usr/bin/time -v: of the largest process, the
#     tool or one of its workers) at --jobs 1 and 8 on the 1,000 records and
#     on the same records 10 and 30 times over. Target: flat in the input's
#     size. Each worker keeps the fonts it has realised (a few kB each, a
#     few hundred sizes at most), so the peak rises until a worker has met
#     every size, then stays: at --jobs 8 the verdict compares 30 with 10
#     times over.
# With BASELINE set to another kelvane binary (say, the tool before a
# change), its figures are measured in the same run, beside these.
#
# Usage: bench/draw_throughput.sh [KELVANE_BINARY]
# Without a binary, a Release build is made in build-bench/.
set -eu
cd "$(dirname "$0")/.."

RUNS=${RUNS:-3}
# Debian's RDKit is for the system Python.
PYTHON=${PYTHON:-/usr/bin/python3}
RECORDS=1000
CORES=$(nproc)
CORE=${CORE:-$((CORES - 1))}
# The eight cores the threaded runs are pinned to, the last ones.
JOBS=8
FIRST=$((CORES > JOBS ? CORES - JOBS : 0))
EIGHT=$FIRST-$((CORES - 1))
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-draw-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

. bench/tool-binary.sh
. bench/timing.sh
"$PYTHON" -c 'import rdkit' 2>/dev/null || { echo "RDKit for Python is missing (apt-get install python3-rdkit)" >&2; exit 2; }

SOURCES=$(find /usr/share/RDKit -name '*.sdf' | sort)
[ -n "$SOURCES" ] || { echo "no SD files under /usr/share/RDKit (install rdkit-data)" >&2; exit 2; }
# The first RECORDS whole records RDKit reads too, in file order.
# shellcheck disable=SC2086 # the list of files is meant to split
"$PYTHON" - "$WORK/records.sdf" "$RECORDS" $SOURCES <<'PY'
import sys
from rdkit import Chem, RDLogger
RDLogger.DisableLog("rdApp.*")
out, want, files = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
kept = 0
with open(out, "w") as sd:
    for name in files:
        text = open(name, encoding="latin-1").read()
        for record in text.split("$$$$\n"):
            record = record.lstrip("\n")
            if kept < want and record.strip() and Chem.MolFromMolBlock(record) is not None:
                sd.write(record + "$$$$\n")
                kept += 1
PY
# Fewer when the files hold fewer that RDKit reads: the figures per
# molecule count the records drawn.
RECORDS=$(grep -c '^\$\$\$\$' "$WORK/records.sdf")
awk '/^\$\$\$\$/ { print; exit } { print }' "$WORK/records.sdf" >"$WORK/one.sdf"
repeat 10 "$WORK/records.sdf" >"$WORK/large.sdf"
repeat 3 "$WORK/large.sdf" >"$WORK/larger.sdf"
# Eighths of the records, one after another, for the independent processes.
awk -v parts="$JOBS" -v total="$RECORDS" -v dir="$WORK" '
    { record = record $0 "\n" }
    /^\$\$\$\$/ { printf "%s", record > (dir "/eighth" int(n * parts / total)); n++; record = "" }
' "$WORK/records.sdf"

cat >"$WORK/rdkit_draw.py" <<'PY'
import sys
from rdkit import Chem, RDLogger
from rdkit.Chem.Draw import rdMolDraw2D
RDLogger.DisableLog("rdApp.*")
path, kind, out = sys.argv[1], sys.argv[2], sys.argv[3]
for number, mol in enumerate(Chem.SDMolSupplier(path), start=1):
    if mol is None:
        continue
    if kind == "svg":
        drawer = rdMolDraw2D.MolDraw2DSVG(300, 300)
    else:
        drawer = rdMolDraw2D.MolDraw2DCairo(300, 300)
    drawer.DrawMolecule(mol)
    drawer.FinishDrawing()
    data = drawer.GetDrawingText()
    with open("%s/%d.%s" % (out, number, kind), "w" if kind == "svg" else "wb") as f:
        f.write(data)
PY


# Every measured run writes into an empty output directory.
fresh_output() {
    rm -rf "$WORK/out" && mkdir "$WORK/out"
}
BEFORE_RUN=fresh_output

# on_core / on_eight COMMAND...: COMMAND pinned to the one core, or to the
# eight cores, the runs it is compared with use.
on_core() {
    taskset -c "$CORE" "$@"
}
on_eight() {
    taskset -c "$EIGHT" "$@"
}

# on_eighths BINARY: JOBS `--jobs 1` processes at once, one per eighth,
# each into a directory of its own (record numbers start again in each).
on_eighths() {
    i=0
    while [ $i -lt "$JOBS" ]; do
        mkdir -p "$WORK/out/$i"
        on_eight "$1" draw "$WORK/eighth$i" -o "$WORK/out/$i/" --format svg --size 300x300 --jobs 1 -q &
        i=$((i + 1))
    done
    wait
}

# figures BINARY: this binary's figures, as shell assignments to eval.
figures() {
    bin=$1
    png=$(best_seconds on_core "$bin" draw "$WORK/records.sdf" -o "$WORK/out/" --format png --size 300x300 --jobs 1 -q)
    # The last run's pictures are still there.
    png_bytes=$(cat "$WORK"/out/* | wc -c)
    classic_svg=$(best_seconds on_core "$bin" draw "$WORK/records.sdf" -o "$WORK/out/" --format svg --style classic \
        --size 300x300 --jobs 1 -q)
    classic_png=$(best_seconds on_core "$bin" draw "$WORK/records.sdf" -o "$WORK/out/" --format png --style classic \
        --size 300x300 --jobs 1 -q)
    # Run after run, so a drift in the machine's load moves them alike.
    one=""
    two=""
    four=""
    eight=""
    apart=""
    start=""
    run=0
    while [ $run -lt "$RUNS" ]; do
        one=$(least "$(seconds on_core "$bin" draw "$WORK/records.sdf" -o "$WORK/out/" --format svg --size 300x300 \
            --jobs 1 -q)" "$one")
        two=$(least "$(seconds on_eight "$bin" draw "$WORK/records.sdf" -o "$WORK/out/" --format svg --size 300x300 \
            --jobs 2 -q)" "$two")
        four=$(least "$(seconds on_eight "$bin" draw "$WORK/records.sdf" -o "$WORK/out/" --format svg --size 300x300 \
            --jobs 4 -q)" "$four")
        eight=$(least "$(seconds on_eight "$bin" draw "$WORK/records.sdf" -o "$WORK/out/" --format svg --size 300x300 \
            --jobs "$JOBS" -q)" "$eight")
        apart=$(least "$(seconds on_eighths "$bin")" "$apart")
        start=$(least "$(seconds on_eight "$bin" draw "$WORK/one.sdf" -o "$WORK/out/" --format svg --size 300x300 \
            --jobs "$JOBS" -q)" "$start")
        run=$((run + 1))
    done
    # Ten times the records, where the start-up weighs a tenth as much.
    one_large=$(best_seconds on_core "$bin" draw "$WORK/large.sdf" -o "$WORK/out/" --format svg --size 300x300 \
        --jobs 1 -q)
    eight_large=$(best_seconds on_eight "$bin" draw "$WORK/large.sdf" -o "$WORK/out/" --format svg --size 300x300 \
        --jobs "$JOBS" -q)
    echo "svg=$one png=$png png_bytes=$png_bytes classic_svg=$classic_svg classic_png=$classic_png one=$one two=$two four=$four eight=$eight apart=$apart start=$start"
    echo "one_large=$one_large eight_large=$eight_large"
    for jobs in 1 "$JOBS"; do
        for size in records large; do
            echo "${size}_$jobs=$(peak_mb "$bin" draw "$WORK/$size.sdf" -o "$WORK/out/" --format svg --size 300x300 \
                --jobs "$jobs" -q)"
        done
    done
    echo "larger_$JOBS=$(peak_mb "$bin" draw "$WORK/larger.sdf" -o "$WORK/out/" --format svg --size 300x300 \
        --jobs "$JOBS" -q)"
}

rdkit_svg=$(best_seconds on_core "$PYTHON" "$WORK/rdkit_draw.py" "$WORK/records.sdf" svg "$WORK/out")
rdkit_png=$(best_seconds on_core "$PYTHON" "$WORK/rdkit_draw.py" "$WORK/records.sdf" png "$WORK/out")
eval "$(figures "$KELVANE")"
natural_png=$(best_seconds on_core "$KELVANE" draw "$WORK/records.sdf" -o "$WORK/out/" --format png --jobs 1 -q)

# report LABEL: one binary's figures against the targets.
# shellcheck disable=SC2154 # the figures are set by eval "$(figures BINARY)"
report() {
    awk -v label="$1" -v n="$RECORDS" -v jobs="$JOBS" -v rs="$rdkit_svg" -v rp="$rdkit_png" \
        -v ks="$svg" -v kp="$png" -v pb="$png_bytes" -v cs="$classic_svg" -v cp="$classic_png" \
        -v one="$one" -v two="$two" -v four="$four" -v eight="$eight" -v apart="$apart" \
        -v start="$start" -v ol="$one_large" -v el="$eight_large" \
        -v s1="$records_1" -v l1="$large_1" -v s8="$records_8" -v l8="$large_8" -v x8="$larger_8" '
    function verdict(ok) { return ok ? "ok" : "MISSED" }
    BEGIN {
        printf "%s\n", label
        printf "  draw --format svg, one core        %.3f s  (%.0f us per molecule)  %.2fx RDKit   [target < 0.5: %s]\n", ks, ks / n * 1e6, ks / rs, verdict(ks < 0.5 * rs)
        printf "  draw --format png, one core        %.3f s  (%.0f us per molecule)  %.2fx RDKit   [target < 0.5: %s]\n", kp, kp / n * 1e6, kp / rp, verdict(kp < 0.5 * rp)
        printf "  png / svg per molecule             %.2f   [target <= 2: %s]\n", kp / ks, verdict(kp <= 2 * ks)
        printf "  png / svg per molecule, classic    %.2f   (svg %.3f s, png %.3f s)\n", cp / cs, cs, cp
        printf "  png file size                      %.1f kB a picture on average\n", pb / n / 1000
        printf "  svg --jobs 1 / --jobs 2            %.3f s / %.3f s = %.2fx\n", one, two, one / two
        printf "  svg --jobs 1 / --jobs 4            %.3f s / %.3f s = %.2fx\n", one, four, one / four
        printf "  svg --jobs 1 / --jobs %d            %.3f s / %.3f s = %.2fx   [target >= 5: %s]\n", jobs, one, eight, one / eight, verdict(one >= 5 * eight)
        printf "  %d independent --jobs 1 processes   %.3f s = %.2fx --jobs 1 (what the machine gives)\n", jobs, apart, one / apart
        printf "  start-up (one record, --jobs %d)    %.3f s\n", jobs, start
        printf "  svg --jobs 1 / --jobs %d, %d records %.3f s / %.3f s = %.2fx\n", jobs, 10 * n, ol, el, ol / el
        printf "  peak memory --jobs 1               %.1f MB on %d records, %.1f MB on %d   [target flat: %s]\n", s1, n, l1, 10 * n, verdict(l1 <= 1.1 * s1 + 2)
        printf "  peak memory --jobs %d               %.1f MB on %d records, %.1f MB on %d, %.1f MB on %d   [target flat: %s]\n", jobs, s8, n, l8, 10 * n, x8, 30 * n, verdict(x8 <= 1.1 * l8 + 2)
    }'
}

awk -v n="$RECORDS" -v rs="$rdkit_svg" -v rp="$rdkit_png" 'BEGIN {
    printf "records                              %d, 300 x 300\n", n
    printf "RDKit MolDraw2DSVG, one core         %.3f s  (%.0f us per molecule)\n", rs, rs / n * 1e6
    printf "RDKit MolDraw2DCairo, one core       %.3f s  (%.0f us per molecule)\n", rp, rp / n * 1e6
}'
report "kelvane ($KELVANE)"
awk -v np="$natural_png" -v n="$RECORDS" \
    'BEGIN { printf "  draw png at natural size, one core %.3f s  (%.0f us per molecule)\n", np, np / n * 1e6 }'
if [ -n "${BASELINE:-}" ]; then
    eval "$(figures "$BASELINE")"
    report "baseline ($BASELINE)"
fi
uptime
