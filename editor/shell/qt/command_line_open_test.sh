#!/usr/bin/env bash
# The editor started with a layout file on its command line, as a file manager starts it: a copy of
# the program in a scratch program folder is given an example layout by a relative path from another
# folder, and ended as the desktop ends it. The session it kept is that layout, byte for byte, under
# the file's absolute name (picture slots aside). Run with QT_QPA_PLATFORM=offscreen and its own HOME
# (tools/scratch-home.sh). Usage: command_line_open_test.sh ROOMVALE EXAMPLES_DIR
set -u
program=$1
examples=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/rv-cmdline.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$scratch/program" "$scratch/elsewhere/plans"
cp "$program" "$scratch/program/roomvale"
cp "$examples/layouts/kitchen.dat" "$scratch/elsewhere/plans/my kitchen.dat"

cd "$scratch/elsewhere"
"$scratch/program/roomvale" "plans/my kitchen.dat" >"$scratch/roomvale.log" 2>&1 &
pid=$!
# Ended once it handles SIGTERM (bit 15 of the caught-signals mask): the window is up then, and the
# command-line layout is opened before the event loop reads the signal.
for _ in $(seq 200); do
  mask=$(sed -n 's/^SigCgt:\s*//p' "/proc/$pid/status" 2>/dev/null)
  [ -n "$mask" ] && (( (16#$mask >> 14) & 1 )) && break
  kill -0 "$pid" 2>/dev/null || { cat "$scratch/roomvale.log"; fail "the editor ended at start"; }
  sleep 0.05
done
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fail "the editor did not close"; fi
wait "$pid" || { cat "$scratch/roomvale.log"; fail "the editor exited with status $?"; }

layout="$scratch/elsewhere/plans/my kitchen.dat"
ini="$scratch/program/roomvale.ini"
grep -qF "FileName=$layout" "$ini" || fail "the settings name another layout: $(grep FileName= "$ini")"
session=$scratch/program/tempfiles/session.dat
[ "$(stat -c %s "$session")" = "$(stat -c %s "$layout")" ] || fail "the session is not the layout given"
# Byte for byte but for ImagePos (bytes 100-103 of each record), which the editor works out anew.
other=$(cmp -l "$layout" "$session" | awk '{ at = ($1 - 1) % 320; if (at < 100 || at > 103) print $1 }' | head -1)
[ -z "$other" ] || fail "the session differs from the layout given at byte $other"
echo "PASS"
