#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Usage: scripts/fresh-root-check.sh [--copy FILE]... COMMAND...
#
# Runs each COMMAND, in order, in a clone of the commit under test (HEAD;
# uncommitted changes are not part of it) inside a brand-new minimal Debian 12
# root: the base system with git and ca-certificates, nothing else. Each
# --copy FILE is put beside the clone's files first. Stops at the first
# command that fails and exits with its status. Needs root.
#
# The root is made with debootstrap from the Debian mirror this machine's apt
# sources name, once; a tarball of it is kept under the user's cache folder,
# so later runs unpack it in seconds. Remove the tarball to make it anew.
set -eu

SUITE=bookworm
ROOT_PACKAGES=git,ca-certificates
CACHE_DIR="${XDG_CACHE_HOME:-$HOME/.cache}/kelvane/fresh-root"
TARBALL="$CACHE_DIR/$SUITE-minbase-$(echo "$ROOT_PACKAGES" | tr ',' '-').tar.gz"
CLONE=/root/kelvane

say() {
    echo "fresh-root: $*" >&2
}

usage() {
    echo "usage: $0 [--copy FILE]... COMMAND..." >&2
    exit 2
}

copies=""
while [ $# -gt 0 ]; do
    case "$1" in
        --copy)
            [ $# -ge 2 ] && [ -f "$2" ] || usage
            copies="$copies$(realpath "$2")
"
            shift 2
            ;;
        --) shift; break ;;
        -*) usage ;;
        *) break ;;
    esac
done
[ $# -gt 0 ] || usage
if [ "$(id -u)" -ne 0 ]; then
    say "needs root (debootstrap, mount and chroot)"
    exit 2
fi

top=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$top" rev-parse HEAD)
if [ -n "$(git -C "$top" status --porcelain --untracked-files=no)" ]; then
    say "uncommitted changes are not part of the check; it runs $commit"
fi

# Prints "URI SUITE" for every enabled binary source of the machine's apt
# configuration, in both the one-line and the deb822 format.
apt_sources() {
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$file" | awk '$1 == "deb" { print $2, $3 }'
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && enabled != "no")
                    for (u = 1; u <= nuris; u++)
                        for (s = 1; s <= nsuites; s++)
                            print uris[u], suites[s]
                types = ""; enabled = ""; nuris = 0; nsuites = 0
            }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            {
                field = tolower($1); sub(/:$/, "", field)
                value = $0; sub(/^[^:]*:[ \t]*/, "", value)
                if (field == "types") types = value
                else if (field == "enabled") enabled = tolower(value)
                else if (field == "uris") nuris = split(value, uris, /[ \t]+/)
                else if (field == "suites") nsuites = split(value, suites, /[ \t]+/)
            }
            END { flush() }
        ' "$file"
    done
}

# The first URI the machine uses for SUITE, or nothing.
mirror_for() {
    apt_sources | awk -v suite="$1" '$2 == suite { print $1; exit }'
}

MIRROR=$(mirror_for "$SUITE")
MIRROR=${MIRROR:-http://deb.debian.org/debian}

root=""
partial=""
# Deepest first, so a mount inside another goes before it.
mounts_under() {
    awk -v prefix="$1/" 'index($2, prefix) == 1 { print $2 }' /proc/self/mounts | sort -r
}

cleanup() {
    status=$?
    trap - EXIT
    [ -z "$partial" ] || rm -f "$partial"
    if [ -n "$root" ] && [ -d "$root" ]; then
        for mount in $(mounts_under "$root"); do
            umount "$mount" 2>/dev/null || umount -l "$mount" || true
        done
        if [ -n "$(mounts_under "$root")" ]; then
            say "could not unmount everything under $root; it is left in place"
        else
            rm -rf --one-file-system "$root"
        fi
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

seconds_since() {
    echo $(($(date +%s) - $1))
}

make_tarball() {
    command -v debootstrap >/dev/null || { say "needs debootstrap (scripts/install-deps.sh ci)"; return 2; }
    say "making a minimal $SUITE root from $MIRROR (once; kept in $TARBALL)"
    debootstrap --variant=minbase --include="$ROOT_PACKAGES" --force-check-gpg \
        "$SUITE" "$root" "$MIRROR" >&2
    # The package files debootstrap leaves behind are no part of a new system.
    chroot "$root" apt-get clean
    mkdir -p "$CACHE_DIR"
    partial=$(mktemp "$TARBALL.XXXXXX")
    tar -C "$root" --numeric-owner -czf "$partial" .
    mv "$partial" "$TARBALL"
    partial=""
}

# The root's apt sources: the machine's own mirrors for the suite, its
# updates and its security fixes, as a newly installed system has them.
write_root_sources() {
    {
        echo "deb $MIRROR $SUITE main"
        echo "deb $MIRROR $SUITE-updates main"
        security=$(mirror_for "$SUITE-security")
        [ -z "$security" ] || echo "deb $security $SUITE-security main"
    } >"$root/etc/apt/sources.list"
}

prepare_root() {
    started=$(date +%s)
    root=$(mktemp -d "${TMPDIR:-/var/tmp}/kelvane-fresh-root.XXXXXX")
    if [ -f "$TARBALL" ]; then
        tar -C "$root" --numeric-owner -xzf "$TARBALL"
    else
        make_tarball
    fi
    # A system's top folder is open to its service users (apt's downloads).
    chmod 755 "$root"
    write_root_sources
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    git clone --quiet --no-checkout "$top" "$root$CLONE"
    git -C "$root$CLONE" checkout --quiet --detach "$commit"
    printf '%s' "$copies" | while IFS= read -r file; do
        cp "$file" "$root$CLONE/"
    done
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
    say "root ready in $(seconds_since "$started") s: $root"
}

# A clean environment, as a user's login shell has it, and no input.
run_inside() {
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/sh -c "cd $CLONE && $1" </dev/null
}

prepare_root
for command in "$@"; do
    started=$(date +%s)
    say "running '$command' at $commit"
    if run_inside "$command"; then
        say "'$command' passed in $(seconds_since "$started") s"
    else
        status=$?
        say "'$command' failed with status $status after $(seconds_since "$started") s"
        exit "$status"
    fi
done
