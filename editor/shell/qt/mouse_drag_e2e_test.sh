#!/usr/bin/env bash
# End to end in a real X window: with the Box tool at "100%", a box dragged with the mouse on the
# canvas and saved with Ctrl+S is in the layout file with its corners snapped to the grid.
# Usage (as CTest runs it): xvfb-run -a scratch-home.sh mouse_drag_e2e_test.sh path/to/roomvale
set -euo pipefail

editor=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/roomvale-e2e.XXXXXX")
pid=""
cleanup() {
  if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [[ -s "$work/stdout.txt" ]] && sed 's/^/  editor: /' "$work/stdout.txt" >&2
  exit 1
}

# A program folder of its own: the editor keeps its settings and layouts beside its executable.
cp "$editor" "$work/roomvale"
cat > "$work/roomvale.ini" <<'INI'
[All]
Left= 0
Top= 0
Width= 900
Height= 700
SF= 20
PPC= 20
FPC= 1
DrawMode= 2
AutoSelectMode= 1
SnapToGrid= 1
SnapHalf= 0
ShowLibrary= 0
ShowListView= 0
INI

# A real window on the X server xvfb-run started, whatever platform the calling test run asked for.
(cd "$work" && unset QT_QPA_PLATFORM && exec ./roomvale) >"$work/stdout.txt" 2>&1 &
pid=$!

wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Roomvale' | head -n 1) ||
  fail "the editor's window did not appear"
xdotool windowfocus --sync "$wid" || true
sleep 1

# Without a window manager the window has no frame: the menu bar is at the window's top and the
# client area below it, the window being taller than the kept 700 by the menu bar. The canvas sits
# at (5, 120) of the client area with both side columns hidden.
eval "$(xdotool getwindowgeometry --shell "$wid")"
canvasX=$((X + 5))
canvasY=$((Y + HEIGHT - 700 + 120))

# Points a few pixels from grid points, so the canvas's border width cannot change where they snap:
# (41, 39) snaps to (40, 40) and (121, 79) to (120, 80).
xdotool mousemove --sync $((canvasX + 41)) $((canvasY + 39))
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove --sync $((canvasX + 41 + step * 10)) $((canvasY + 39 + step * 5))
done
xdotool mousemove --sync $((canvasX + 121)) $((canvasY + 79))
xdotool mouseup 1
sleep 0.5
[[ -n "${RV_E2E_SCREENSHOT:-}" ]] && import -window root "$RV_E2E_SCREENSHOT"

xdotool windowfocus --sync "$wid" || true
xdotool key --window "$wid" ctrl+s

layout="$work/layouts/untitled.dat"
for _ in $(seq 1 50); do
  [[ -s "$layout" ]] && break
  sleep 0.2
done
[[ -s "$layout" ]] || fail "Ctrl+S wrote no layout file"

# Slot 0 holds the item count in its first word; item 1 starts at byte 320: Shape, X1, Y1, X2, Y2.
count=$(od -An -t d4 -N 4 "$layout" | tr -d ' ')
[[ "$count" == 1 ]] || fail "expected one item in the file, found ${count:-none}"
# od writes four words a line: join the lines before reading the five words.
read -r shape x1 y1 x2 y2 <<<"$(od -An -t d4 -j 320 -N 20 "$layout" | tr '\n' ' ')"
[[ "$shape $x1 $y1 $x2 $y2" == "2 40 40 120 80" ]] ||
  fail "expected a box (shape 2) at 40 40 120 80, found: $shape $x1 $y1 $x2 $y2"
echo "PASS: box stored as $x1 $y1 $x2 $y2"
