#!/bin/sh
# Batch drawing speed on one core: `kelvane draw FILE -o DIR/ --jobs 1`
# against RDKit's MolDraw2DSVG and MolDraw2DCairo in one Python process
# (python3-rdkit), on the same 1,000 records of the rdkit-data SD files,
# every picture 300 x 300 and written to a file of its own. Both run pinned
# to the same core; best of RUNS.
# kelvane draws in its default (modern) style, then in the classic one.
# Target: under half of RDKit's time per molecule, for SVG and for PNG.
#
# Usage: bench/draw_throughput.sh [KELVANE_BINARY]
# Without a binary, a Release build is made in build-bench/.
set -eu
cd "$(dirname "$0")/.."

RUNS=${RUNS:-3}
# Debian's RDKit is for the system Python.
PYTHON=${PYTHON:-/usr/bin/python3}
RECORDS=1000
CORE=${CORE:-$(($(nproc) - 1))}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kelvane-draw-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT INT TERM

. bench/tool-binary.sh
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

# best_seconds COMMAND...: the least elapsed time of RUNS runs, pinned.
best_seconds() {
    best=""
    run=0
    while [ $run -lt "$RUNS" ]; do
        rm -rf "$WORK/out" && mkdir "$WORK/out"
        start=$(date +%s%N)
        taskset -c "$CORE" "$@" >/dev/null 2>"$WORK/stderr" || true
        end=$(date +%s%N)
        seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')
        best=$(awk -v a="$seconds" -v b="${best:-$seconds}" 'BEGIN { print (a < b ? a : b) }')
        run=$((run + 1))
    done
    echo "$best"
}

rdkit_svg=$(best_seconds "$PYTHON" "$WORK/rdkit_draw.py" "$WORK/records.sdf" svg "$WORK/out")
kelvane_svg=$(best_seconds "$KELVANE" draw "$WORK/records.sdf" -o "$WORK/out/" --format svg --size 300x300 --jobs 1 -q)
rdkit_png=$(best_seconds "$PYTHON" "$WORK/rdkit_draw.py" "$WORK/records.sdf" png "$WORK/out")
kelvane_png=$(best_seconds "$KELVANE" draw "$WORK/records.sdf" -o "$WORK/out/" --format png --size 300x300 --jobs 1 -q)
natural_png=$(best_seconds "$KELVANE" draw "$WORK/records.sdf" -o "$WORK/out/" --format png --jobs 1 -q)
classic_svg=$(best_seconds "$KELVANE" draw "$WORK/records.sdf" -o "$WORK/out/" --format svg --size 300x300 --jobs 1 -q --style classic)
classic_png=$(best_seconds "$KELVANE" draw "$WORK/records.sdf" -o "$WORK/out/" --format png --size 300x300 --jobs 1 -q --style classic)

awk -v n="$RECORDS" -v rs="$rdkit_svg" -v ks="$kelvane_svg" -v rp="$rdkit_png" -v kp="$kelvane_png" \
    -v np="$natural_png" -v cs="$classic_svg" -v cp="$classic_png" '
function verdict(ok) { return ok ? "ok" : "MISSED" }
BEGIN {
    printf "records                              %d, 300 x 300, one core\n", n
    printf "RDKit MolDraw2DSVG                   %.3f s  (%.0f us per molecule)\n", rs, rs / n * 1e6
    printf "kelvane draw --format svg            %.3f s  (%.0f us per molecule)  %.2fx RDKit   [target < 0.5: %s]\n", ks, ks / n * 1e6, ks / rs, verdict(ks < 0.5 * rs)
    printf "RDKit MolDraw2DCairo                 %.3f s  (%.0f us per molecule)\n", rp, rp / n * 1e6
    printf "kelvane draw --format png            %.3f s  (%.0f us per molecule)  %.2fx RDKit   [target < 0.5: %s]\n", kp, kp / n * 1e6, kp / rp, verdict(kp < 0.5 * rp)
    printf "kelvane draw png at natural size     %.3f s  (%.0f us per molecule)\n", np, np / n * 1e6
    printf "  --style classic, svg               %.3f s  (%.0f us per molecule)  %.2fx RDKit\n", cs, cs / n * 1e6, cs / rs
    printf "  --style classic, png               %.3f s  (%.0f us per molecule)  %.2fx RDKit\n", cp, cp / n * 1e6, cp / rp
}'
