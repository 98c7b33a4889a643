#!/bin/sh
# SPDX-License-Identifier: BSD-3-Clause
# Runs `kelvane COMMAND FILE` on a fresh Xvfb display, waits for a window
# with the given caption, presses Escape in it and expects the tool to exit
# with 0 and print REPORT (a fixed string) on standard output.
# Exit 77 (skipped) when Xvfb or xdotool is missing.
# Usage: dialog-on-x.sh TOOL COMMAND FILE CAPTION REPORT
set -u
tool=$1 command=$2 file=$3 caption=$4 report=$5
for program in Xvfb xdotool; do
    command -v "$program" >/dev/null 2>&1 || { echo "no $program: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$tool" "$command" "$file" >"$work/out" 2>"$work/err" &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1)
if [ -z "$window" ]; then
    echo "no window named '$caption' appeared"; kill "$pid"; cat "$work/err"; exit 1
fi
xdotool windowfocus --sync "$window" key Escape
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the tool did not end on Escape"; kill "$pid"; exit 1
fi
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { echo "exit status $status"; cat "$work/err"; exit 1; }
grep -qF "$report" "$work/out" || { echo "no '$report' in:"; cat "$work/out"; exit 1; }
echo "'$caption' appeared and closed on Escape"
