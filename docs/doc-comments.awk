# SPDX-License-Identifier: BSD-3-Clause
# Doxygen input filter. A block of // comment lines directly above a
# declaration becomes its /// documentation, so the headers' one-line
# contracts stay plain comments and still reach the reference; when the
# block heads a run of declarations (no blank line between them), the run
# becomes a member group sharing it. Blocks followed by a blank line, a
# preprocessor line, a closing brace or an access label (file notes,
# section rulers) stay ordinary comments.
function ends_run(line) {
    return line ~ /^[ \t]*$/ || line ~ /^[ \t]*#/ || line ~ /^[ \t]*}/ ||
           line ~ /^[ \t]*(public|protected|private)[ \t]*:/ || line ~ /^[ \t]*\/\//
}
function braces(line,    opened, closed) {
    opened = gsub(/{/, "{", line)
    closed = gsub(/}/, "}", line)
    return opened - closed
}
function flush(next_line,    i, keep, line) {
    keep = ends_run(next_line)
    # A run opens only on a plain declaration, never on a class, an enum or
    # a function body, whose braces it would cross.
    grouping = !keep && next_line !~ /^[ \t]*(class|struct|enum|namespace|union|template)([ \t]|$)/ &&
               next_line !~ /{[ \t]*$/
    depth = 0
    # Group marks share lines with the text, so line numbers stay the header's.
    for (i = 1; i <= n; ++i) {
        line = block[i]
        if (!keep) {
            sub(/\/\//, (grouping && i == 1 ? "/**@{*/ ///" : "///"), line)
        }
        print line
    }
    n = 0
}
function close_group(line) {
    # A preprocessor line inside a declaration (an attribute kept for one
    # compiler) leaves the declaration in its group.
    if (line ~ /^[ \t]*#/ && unfinished) {
        return
    }
    if (grouping && depth == 0 && ends_run(line)) {
        printf "/**@}*/"
        grouping = 0
    }
}
/^[ \t]*\/\/([^\/!]|$)/ { close_group($0); block[++n] = $0; next }
{
    if (n > 0) {
        flush($0)
    } else {
        close_group($0)
    }
    if (grouping) {
        depth += braces($0)
    }
    if ($0 !~ /^[ \t]*#/) {
        unfinished = $0 !~ /^[ \t]*$/ && $0 !~ /[;{}:][ \t]*(\/\/.*)?$/
    }
    print
}
END { if (grouping) print "/**@}*/" }
