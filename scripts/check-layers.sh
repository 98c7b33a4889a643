#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Holds every project include to the layer table below: a file includes its
# own layer and the layers listed before it, never one after. The folders of
# Kelvane::core never include a Qt header either. Prints each include that
# breaks a rule, with its file and line, and fails; silent and 0 otherwise.
#   scripts/check-layers.sh [SOURCE_DIR]
set -eu
root=${1:-$(dirname "$0")/..}
cd "$root"

# The layers, lowest first: a name, the files it holds (a folder, or a
# folder and a file-name pattern), and how messages call it. A file belongs
# to the row with the longest pattern it matches. molecule/ holds two
# layers: its model files sit low, and CMolecule's own files (the facade)
# sit on top of the parts they tie together. The element tables sit below
# the model, which takes an atom's default valence and isotope from them. Folders after
# "core" are outside Kelvane::core; the free folders may include anything.
layers='
platform      platform/*                         platform/
containers    containers/*                       containers/
elements      chemistry/PeriodicTable.*          the element tables chemistry/PeriodicTable and IsotopeMasses
elements      chemistry/IsotopeMasses.*          the element tables chemistry/PeriodicTable and IsotopeMasses
elements      chemistry/ElementIndex.*           the element tables chemistry/PeriodicTable and IsotopeMasses
model         molecule/*                         molecule/ model files
chemistry     chemistry/*                        chemistry/
storage       storage/*                          storage/
render        render/*                           render/
groups        groups/*                           groups/
facade        molecule/CMolecule.h               the facade molecule/CMolecule*
facade        molecule/CMolecule*.cpp            the facade molecule/CMolecule*
core
qt            qt/*                               qt/
dialogs       dialogs/*                          dialogs/
module        module/*                           module/
python        python/*                           python/
app           app/*                              app/
'
free='tests bench fuzz examples'

folders=
for folder in $(printf '%s\n' "$layers" | awk 'NF >= 2 { sub("/.*", "", $2); print $2 }' | sort -u); do
    [ -d "$folder" ] && folders="$folders $folder"
done

# shellcheck disable=SC2086
find $folders -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.cc' \) |
    sort |
    LAYERS=$layers FREE=$free awk '
function fileLayer(path,    i, best) {
    # The most specific row wins, so the facade rows override molecule/*.
    best = ""
    for (i = 1; i <= rows; ++i) {
        if (matches(path, pattern[i]) && (best == "" || length(pattern[i]) > length(pattern[best]))) {
            best = i
        }
    }
    return best
}
function matches(path, glob,    re) {
    re = glob
    gsub(/\./, "\\.", re)
    gsub(/\*/, "[^/]*", re)
    if (glob ~ /\/\*$/) {
        sub(/\[\^\/\]\*$/, ".*", re)
    }
    return path ~ ("^" re "$")
}
function allowedFor(row,    i, text, seen, count) {
    text = ""
    count = 0
    for (i = 1; i <= rows; ++i) {
        if (rank[i] <= rank[row] && !(label[i] in seen)) {
            seen[label[i]] = 1
            text = text (count++ ? ", " : "") label[i]
        }
    }
    return text
}
# The path with each "folder/../" taken out.
function normalized(path) {
    while (sub(/[^\/]+\/\.\.\//, "", path)) {
    }
    gsub(/\.\//, "", path)
    return path
}
function readable(path,    line, status) {
    status = (getline line < path)
    close(path)
    return status >= 0
}
BEGIN {
    layers = ENVIRON["LAYERS"]
    free = ENVIRON["FREE"]
    n = split(layers, lines, "\n")
    level = 0
    rows = 0
    for (i = 1; i <= n; ++i) {
        if (split(lines[i], f, /[ \t]+/) == 0) {
            continue
        }
        if (lines[i] ~ /^core[ \t]*$/) {
            coreTop = level
            continue
        }
        if (f[1] != name) {
            ++level
            name = f[1]
        }
        ++rows
        pattern[rows] = f[2]
        rank[rows] = level
        text = lines[i]
        sub(/^[^ \t]+[ \t]+[^ \t]+[ \t]+/, "", text)
        label[rows] = text
        top = f[2]
        sub(/\/.*/, "", top)
        project[top] = 1
    }
    split(free, freeList, " ")
    for (i in freeList) {
        project[freeList[i]] = 1
    }
}
{
    source = $0
    row = fileLayer(source)
    if (row == "") {
        next
    }
    dir = source
    sub(/\/[^\/]*$/, "", dir)
    lineNumber = 0
    while ((getline text < source) > 0) {
        ++lineNumber
        if (text ~ /^[ \t]*#[ \t]*include[ \t]*</ && rank[row] <= coreTop) {
            header = text
            sub(/^[ \t]*#[ \t]*include[ \t]*</, "", header)
            sub(/>.*/, "", header)
            if (header ~ /^Q/) {
                report(source, lineNumber, header, "<" header ">", "Kelvane::core, " label[row] " among it, never includes Qt")
            }
            continue
        }
        if (text !~ /^[ \t]*#[ \t]*include[ \t]*"/) {
            continue
        }
        header = text
        sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", header)
        sub(/".*/, "", header)
        first = header
        sub(/\/.*/, "", first)
        if (!(first in project) || header !~ /\//) {
            if (!readable(dir "/" header)) {
                continue
            }
            header = normalized(dir "/" header)
            first = header
            sub(/\/.*/, "", first)
        }
        # A header of a free folder has no layer, and nothing in a layer
        # may lean on it.
        target = fileLayer(header)
        if (target == "" || rank[target] > rank[row]) {
            where = target == "" ? first "/, which is outside the layers" : label[target] ", a layer above it"
            report(source, lineNumber, header, "\"" header "\" from " where, label[row] " may include " allowedFor(row) " only")
        }
    }
    close(source)
}
function report(file, line, header, what, rule) {
    printf "%s:%d: includes %s; %s\n", file, line, what, rule
    ++failures
}
END {
    if (failures) {
        printf "%d include(s) break the layer table in scripts/check-layers.sh\n", failures
        exit 1
    }
}
'
