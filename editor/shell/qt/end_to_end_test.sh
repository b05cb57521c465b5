#!/usr/bin/env bash
# The editor in a real X window: a copy of the program in a scratch program folder starts, Ctrl+S
# saves the empty untitled layout, and the window is closed as the desktop closes it at session end.
# Afterwards layouts/untitled.dat holds exactly one header record and roomvale.ini the placement.
# Run under xvfb-run -a with its own HOME (tools/scratch-home.sh). Usage: end_to_end_test.sh ROOMVALE
set -u
program=$1
folder=$(mktemp -d "${TMPDIR:-/tmp}/rv-e2e.XXXXXX")
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/roomvale"
fail() { echo "FAIL: $*"; exit 1; }

"$folder/roomvale" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Roomvale 1\.22 ' | head -n 1)
[ -n "$window" ] || { kill "$pid"; fail "no editor window"; }
xdotool windowfocus --sync "$window" || { kill "$pid"; fail "cannot focus the window"; }
xdotool key --window "$window" --clearmodifiers ctrl+s
for _ in $(seq 50); do [ -f "$folder/layouts/untitled.dat" ] && break; sleep 0.1; done
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fail "the editor did not close"; fi
wait "$pid" || fail "the editor exited with status $?"

[ -f "$folder/layouts/untitled.dat" ] || fail "Ctrl+S wrote no layouts/untitled.dat"
size=$(stat -c %s "$folder/layouts/untitled.dat")
[ "$size" -eq 320 ] || fail "layouts/untitled.dat is $size bytes, not one 320-byte header record"
count=$(od -An -tu4 -N4 "$folder/layouts/untitled.dat" | tr -d ' ')
[ "$count" -eq 0 ] || fail "the header counts $count items"
ini="$folder/roomvale.ini"
[ -f "$ini" ] || fail "no roomvale.ini"
for key in Left Top Width Height; do
  grep -q "^$key= [0-9]" "$ini" || fail "roomvale.ini lacks the placement key $key"
done
grep -q '^Width= 890' "$ini" || fail "roomvale.ini holds another width: $(grep '^Width' "$ini")"
[ ! -e "$folder/tempfiles/session.lock" ] || fail "the run marker survived a normal close"
echo "PASS"
