#!/usr/bin/env bash
# Takes the README's screenshots of both programs from a build: starts them under Xvfb (xvfb-run -a)
# with a scratch HOME and a scratch portable program folder holding the example layouts, drives them
# with xdotool, and writes docs/screenshots/*.png with ImageMagick.
# Usage: tools/screenshots.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$root/docs/screenshots
for tool in xvfb-run xdotool import convert; do
  command -v $tool >/dev/null || { echo "screenshots.sh: $tool is needed (apt-get install xvfb xdotool imagemagick)"; exit 1; }
done
[ -x "$build/bin/roomvale" ] && [ -x "$build/bin/3d/cubestead" ] || { echo "screenshots.sh: build $build first"; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/rv-screenshots.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prog=$scratch/roomvale
mkdir -p "$prog/3d" "$prog/layouts" "$prog/tempfiles" "$scratch/home" "$out"
cp "$build/bin/roomvale" "$prog/"
cp "$build/bin/3d/cubestead" "$prog/3d/"
cp "$root"/examples/layouts/*.dat "$prog/layouts/"
# The studio flat as the session the editor restores at start, under its own name; a window at the
# screen's top left (Xvfb has no window frames).
cp "$root/examples/layouts/studio-flat.dat" "$prog/tempfiles/session.dat"
# Prints at 1:50 (File > Print Scale), for the print preview's picture.
printf '[All]\r\nLeft=0\r\nTop=0\r\nWidth=1180\r\nHeight=760\r\nFileName=%s\r\nShowListView=0\r\n[Options]\r\nPrintScale=3\r\n' \
  "$prog/layouts/studio-flat.dat" >"$prog/roomvale.ini"
# The viewer: block colours without outlines for the room, on a dark grey background.
viewer_ini='[All]\r\nLeft=0\r\nTop=0\r\nWidth=820\r\nHeight=600\r\nBColor=3355443\r\n'
printf "$viewer_ini"'TColorScheme=1\r\nShowLines=0\r\n' >"$prog/3d/cubestead.ini"

cat >"$scratch/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
export HOME="$scratch/home" QT_QPA_PLATFORM=xcb
wait_window() { timeout 30 xdotool search --sync --onlyvisible --name "\$1" 2>/dev/null | head -1; }
# shot NAME WINDOW: the window's area of the screen, scaled to at most 900 pixels wide.
shot() {
  eval "\$(xdotool getwindowgeometry --shell "\$2")"
  import -window root -crop "\${WIDTH}x\${HEIGHT}+\${X}+\${Y}" +repage "$scratch/\$1.png"
  convert "$scratch/\$1.png" -resize '900x>' -colors 192 -strip "PNG8:$out/\$1.png"
  echo "docs/screenshots/\$1.png"
}

"$prog/roomvale" >"$scratch/roomvale.log" 2>&1 &
editor=\$!
win=\$(wait_window "^Roomvale ")
[ -n "\$win" ] || { echo "no editor window"; cat "$scratch/roomvale.log"; exit 1; }
sleep 2
shot editor "\$win"

# Drawing and selecting: a rubber band around the living area selects what it encloses. The client
# area lies below the menu bar, which makes the window taller than the kept 760.
eval "\$(xdotool getwindowgeometry --shell "\$win")"
top=\$((Y + HEIGHT - 760))
xdotool mousemove \$((X + 262)) \$((top + 335)) mousedown 1 mousemove \$((X + 358)) \$((top + 399)) \
        mousemove \$((X + 438)) \$((top + 471)) mouseup 1
sleep 1
shot editor-selection "\$win"
xdotool key --window "\$win" Escape

# The print preview at 1:50: File > Print Preview (Ctrl+Shift+P), made as large as the screen allows.
xdotool windowfocus --sync "\$win" key ctrl+shift+p
preview=\$(wait_window "^Print Preview")
[ -n "\$preview" ] || { echo "no print preview"; exit 1; }
xdotool windowmove "\$preview" 0 0 windowsize "\$preview" 1100 820
sleep 2
shot print-preview "\$preview"
xdotool windowfocus --sync "\$preview" key Escape
sleep 1
eval "\$(xdotool getwindowgeometry --shell "\$win")"

# 3D: the last button of the second toolbar row starts the viewer on the exported layout.
import -window root -crop "\${WIDTH}x40+\${X}+\$((top + 62))" +repage "$scratch/row.png"
right=\$(convert "$scratch/row.png" -fuzz 10% -trim -format '%[fx:page.x+w]' info:)
xdotool mousemove \$((X + right - 12)) \$((top + 62 + 14)) click 1
viewer=\$(wait_window "roomvale.3db")
[ -n "\$viewer" ] || { echo "no viewer window"; exit 1; }
sleep 2
# It opens from the front right above, shaded and with exact visibility, in block colours.
shot viewer "\$viewer"
# Tools > Section (the menu's last entry) cuts the flat half way up the walls; Shift with the wheel
# lowers the cut a little, below the tall cupboards' tops.
xdotool windowfocus --sync "\$viewer"
xdotool key alt+t Up Return
sleep 1
eval "\$(xdotool getwindowgeometry --shell "\$viewer")"
xdotool mousemove \$((X + 400)) \$((Y + 300)) keydown shift
for notch in 1 2 3 4 5; do xdotool click 5; done
xdotool keyup shift
sleep 1
shot viewer-section "\$viewer"
kill "\$(xdotool getwindowpid "\$viewer")" 2>/dev/null
kill \$editor 2>/dev/null

# The viewer on an STL file: the height gradient with outlines.
sleep 1
printf "$viewer_ini"'TColorScheme=0\r\nShowLines=1\r\n' >"$prog/3d/cubestead.ini"
"$prog/3d/cubestead" "$root/examples/stl/torus.stlb" >"$scratch/cubestead.log" 2>&1 &
stl=\$!
win=\$(wait_window "torus.stlb")
[ -n "\$win" ] || { echo "no viewer window for the STL file"; exit 1; }
sleep 1
eval "\$(xdotool getwindowgeometry --shell "\$win")"
xdotool mousemove \$((X + 400)) \$((Y + 300)) mousedown 1
for step in \$(seq 1 25); do xdotool mousemove \$((X + 400)) \$((Y + 300 - 2 * step)); done
xdotool mouseup 1
sleep 1
shot viewer-stl "\$win"
kill \$stl 2>/dev/null
wait
exit 0
SESSION
chmod 755 "$scratch/session.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$scratch/session.sh"
du -ch "$out"/*.png | tail -1
