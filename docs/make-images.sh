#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Usage: docs/make-images.sh [BUILD_DIR]
#
# Remakes the guide's pictures in docs/images/ from a build (default build/),
# off screen: the dialogs' screenshots, and the gallery in both styles.
set -eu
cd "$(dirname "$0")/.."

BUILD_DIR=${1:-build}
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target kelvane_tool kelvane_dialog_pictures >&2
export QT_QPA_PLATFORM=offscreen
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$BUILD_DIR/tests/dialogs/kelvane_dialog_pictures" "$shots" >/dev/null
mkdir -p docs/images
cp "$shots/dialog-13133.png" docs/images/dialog-groups.png
cp "$shots/sheet-page-107.png" docs/images/sheet-groups.png
cp "$shots/sheet-page-13134.png" docs/images/sheet-numbers.png
for molecule in examples/gallery/01-penicillin-g.mol examples/gallery/05-cholesterol.mol \
    examples/gallery/08-tempo.mol examples/gallery/20-query-bonds.mol; do
    name=$(basename "$molecule" .mol | sed 's/^[0-9]*-//')
    for style in modern classic; do
        "$BUILD_DIR/app/kelvane" draw "$molecule" --style "$style" -o "docs/images/$name-$style.png"
    done
done
"$BUILD_DIR/app/kelvane" draw examples/caffeine.mol --numbers -o docs/images/caffeine-numbers.png
