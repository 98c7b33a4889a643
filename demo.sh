#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Installs what is missing, builds the kelvane tool, reports on a bundled
# molecule and draws it as PNG and SVG.
set -eu
cd "$(dirname "$0")"

./scripts/install-deps.sh demo

BUILD_DIR=${BUILD_DIR:-build-demo}
LOG="$BUILD_DIR/demo-build.log"
mkdir -p "$BUILD_DIR"
echo "Building kelvane (Release) in $BUILD_DIR/ ..."
if ! { cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DKELVANE_BUILD_TESTS=OFF -DKELVANE_BUILD_BENCH=OFF &&
       cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target kelvane_tool; } >"$LOG" 2>&1; then
    tail -n 40 "$LOG" >&2
    echo "demo: the build failed; the whole log is in $LOG" >&2
    exit 1
fi
KELVANE="$BUILD_DIR/app/kelvane"

# caffeine, or else the largest example.
MOLFILE=examples/caffeine.mol
if [ ! -f "$MOLFILE" ]; then
    MOLFILE=$(ls -S examples/*.mol | head -n 1)
fi
NAME=$(basename "$MOLFILE" .mol)
PICTURES="$(pwd)/$BUILD_DIR/demo"
mkdir -p "$PICTURES"

echo
echo "\$ kelvane info --rings $MOLFILE"
"$KELVANE" info --rings "$MOLFILE"
"$KELVANE" draw "$MOLFILE" -o "$PICTURES/$NAME.png"
"$KELVANE" draw "$MOLFILE" -o "$PICTURES/$NAME.svg"
"$KELVANE" draw "$MOLFILE" --numbers -o "$PICTURES/$NAME-numbers.png"

echo "Pictures of $NAME:"
echo "  $PICTURES/$NAME.png"
echo "  $PICTURES/$NAME.svg"
echo "  $PICTURES/$NAME-numbers.png   (atoms by number)"
echo
echo "The tool itself is $KELVANE; try '$KELVANE --help'."

# With a display, the functional-group dialog can run on the same molecule.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo
    echo "A display is present: '$KELVANE groups $MOLFILE' opens the functional-group dialog."
    if [ -t 0 ]; then
        printf "Open it now? [y/N] "
        read -r answer || answer=
        case "$answer" in
            y|Y|yes) "$KELVANE" groups "$MOLFILE" ;;
        esac
    fi
fi
