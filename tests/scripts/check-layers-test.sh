#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Runs the layer check on a small tree of its own: quiet on includes the
# table allows, and on wrong-way ones the exact lines a developer reads.
#   tests/scripts/check-layers-test.sh scripts/check-layers.sh
set -eu
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
mkdir -p scripts platform molecule chemistry render groups qt dialogs app tests/support
cp "$check" scripts/check-layers.sh

add() {  # add FILE LINE...: appends the lines to FILE
    file=$1
    shift
    printf '%s\n' "$@" >>"$file"
}

# Includes the table allows: down the layers, within a layer, the facade
# over every part, Qt outside the core, a free folder over anything, a
# header next to the file, system headers and commented-out lines.
add platform/CString.h '#include <string>' '// #include "dialogs/Ids.h"'
add molecule/Atom.h '#include "platform/CString.h"' '#include "molecule/Bond.h"'
add molecule/Atom.cpp '#include "chemistry/PeriodicTable.h"'
add chemistry/PeriodicTable.h '#include "platform/CString.h"'
add molecule/Bond.h '#include "containers/Array.h"'
add chemistry/Table.h '#include "molecule/Atom.h"'
add render/Draw.cpp '  #  include "chemistry/Table.h"'
add groups/Groups.cpp '#include "render/Draw.h"'
add molecule/CMolecule.h '#include "groups/Groups.h"' '#include "molecule/Atom.h"'
add molecule/CMoleculeReading.cpp '#include "molecule/CMolecule.h"' '#include "render/Draw.h"'
add qt/QtDC.cpp '#include <QPainter>' '#include "molecule/CMolecule.h"'
add dialogs/Canvas.cpp '#include "Canvas.h"' '#include "qt/QtDC.h"'
add dialogs/Canvas.h
add app/Tool.cpp '#include "dialogs/Canvas.h"' '#include <QWidget>'
add tests/support/Fixture.h '#include "app/Tool.h"'

if ! out=$(sh scripts/check-layers.sh .); then
    printf 'check-layers-test: allowed includes were refused:\n%s\n' "$out" >&2
    exit 1
fi
[ -z "$out" ] || {
    printf 'check-layers-test: a passing check printed:\n%s\n' "$out" >&2
    exit 1
}

# Wrong-way includes, one of each kind.
add platform/CString.h '#include "dialogs/Ids.h"'
add molecule/Bond.h '#include "molecule/CMolecule.h"'
add chemistry/PeriodicTable.h '#include "molecule/Atom.h"'
add groups/Groups.cpp '#include <QString>'
add render/Draw.cpp '#include "tests/support/Fixture.h"'
add qt/QtDC.cpp '#include "../dialogs/Canvas.h"'
add dialogs/Ids.h

expect() {  # expect STATUS: the check's output must be the lines on standard input
    status=0
    out=$(sh scripts/check-layers.sh .) || status=$?
    wanted=$(cat)
    if [ "$status" != "$1" ] || [ "$out" != "$wanted" ]; then
        printf 'check-layers-test: status %s, expected %s; output:\n%s\nexpected:\n%s\n' \
            "$status" "$1" "$out" "$wanted" >&2
        exit 1
    fi
}

expect 1 <<'LINES'
chemistry/PeriodicTable.h:2: includes "molecule/Atom.h" from molecule/ model files, a layer above it; the element tables chemistry/PeriodicTable and IsotopeMasses may include platform/, containers/, the element tables chemistry/PeriodicTable and IsotopeMasses only
groups/Groups.cpp:2: includes <QString>; Kelvane::core, groups/ among it, never includes Qt
molecule/Bond.h:2: includes "molecule/CMolecule.h" from the facade molecule/CMolecule*, a layer above it; molecule/ model files may include platform/, containers/, the element tables chemistry/PeriodicTable and IsotopeMasses, molecule/ model files only
platform/CString.h:3: includes "dialogs/Ids.h" from dialogs/, a layer above it; platform/ may include platform/ only
qt/QtDC.cpp:3: includes "dialogs/Canvas.h" from dialogs/, a layer above it; qt/ may include platform/, containers/, the element tables chemistry/PeriodicTable and IsotopeMasses, molecule/ model files, chemistry/, storage/, render/, groups/, the facade molecule/CMolecule*, qt/ only
render/Draw.cpp:2: includes "tests/support/Fixture.h" from tests/, which is outside the layers; render/ may include platform/, containers/, the element tables chemistry/PeriodicTable and IsotopeMasses, molecule/ model files, chemistry/, storage/, render/ only
6 include(s) break the layer table in scripts/check-layers.sh
LINES
