#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs the installed programs under Xvfb as a user who
# cannot write to the prefix: the viewer opens an example STL file, the editor starts, its 3D button
# writes the scene into the user's data folder and starts the installed viewer, which shows it.
# Usage: install_test.sh BUILD_DIR CMAKE
set -u
build=$1
cmake=${2:-cmake}
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null || ! command -v import >/dev/null; then
  echo "SKIPPED: xvfb-run, xdotool and ImageMagick's import are needed (apt-get install xvfb xdotool imagemagick)"
  exit 77
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/rv-install-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
prefix=$scratch/prefix
fail() { echo "FAIL: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; fail "cmake --install"; }

for f in bin/roomvale bin/cubestead bin/layout2scene bin/render-scene lib/roomvale/roomvale \
         lib/roomvale/3d/cubestead share/applications/roomvale.desktop share/applications/cubestead.desktop \
         share/icons/hicolor/scalable/apps/roomvale.svg share/icons/hicolor/scalable/apps/cubestead.svg \
         share/mime/packages/cubestead.xml share/mime/packages/roomvale.xml share/man/man1/roomvale.1.gz \
         share/metainfo/example.roomvale.Roomvale.metainfo.xml share/doc/roomvale/copyright; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
ls "$prefix"/share/roomvale/examples/*/*.dat >/dev/null 2>&1 || fail "no example layouts installed"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop files"
fi

# The user: as root, nobody (root could write to the prefix, and an installed copy is not the
# user's); otherwise the prefix is made read-only.
home=$scratch/home
# A window wide enough for both toolbar rows whole, at the screen's top left (Xvfb has no frames).
mkdir -p "$home/.local/share/roomvale"
printf '[All]\r\nLeft=0\r\nTop=0\r\nWidth=1200\r\nHeight=800\r\n' >"$home/.local/share/roomvale/roomvale.ini"
as_user=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIPPED: running as root without setpriv"; exit 77; }
  chown -R 65534:65534 "$home"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod -R a-w "$prefix"
  trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
fi

# The MIME package is one update-mime-database takes.
if command -v update-mime-database >/dev/null; then
  cp -r "$prefix/share/mime" "$scratch/mime"
  update-mime-database "$scratch/mime" >/dev/null 2>&1 || fail "update-mime-database refuses the MIME package"
  grep -q "application/x-cubestead-scene" "$scratch/mime/globs2" || fail "the scene type is not registered"
  grep -q "application/x-roomvale-layout" "$scratch/mime/globs2" || fail "the layout type is not registered"
fi

# The command-line tools through their links, as the user: layout2scene writes the editor's picture
# folder, the user's data folder, and render-scene draws the scene it wrote.
examples=$prefix/share/roomvale/examples
"${as_user[@]}" env HOME="$home" XDG_DATA_HOME= "$prefix/bin/layout2scene" "$examples/layouts/kitchen.dat" \
  "$home/kitchen.3db" || fail "the installed layout2scene"
grep -q "$home/.local/share/roomvale/sink-kitchen.png" "$home/kitchen.3db" ||
  fail "layout2scene did not write the user's program folder: $(sed -n 3p "$home/kitchen.3db")"
"${as_user[@]}" env HOME="$home" "$prefix/bin/render-scene" "$home/kitchen.3db" "$home/kitchen.png" --size 200x150 \
  || fail "the installed render-scene"
head -c 8 "$home/kitchen.png" | grep -q PNG || fail "render-scene wrote no PNG"

stl=$(ls "$examples"/stl/*.stla | head -1)
cat >"$scratch/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
export HOME="$home" XDG_DATA_HOME= XDG_CONFIG_HOME= XDG_RUNTIME_DIR= QT_QPA_PLATFORM=xcb
wait_window() { timeout 30 xdotool search --sync --onlyvisible --name "\$1" 2>/dev/null | head -1; }

"$prefix/bin/cubestead" "$stl" >"$home/cubestead.log" 2>&1 &
viewer=\$!
win=\$(wait_window "Cubestead")
[ -n "\$win" ] || { echo "FAIL: the installed viewer shows no window"; cat "$home/cubestead.log"; exit 1; }
title=\$(xdotool getwindowname "\$win")
kill \$viewer; wait \$viewer 2>/dev/null
case "\$title" in *.stla*) ;; *) echo "FAIL: the viewer's caption does not name the STL file: \$title"; exit 1;; esac
echo "viewer window: \$title"

"$prefix/bin/roomvale" >"$home/roomvale.log" 2>&1 &
editor=\$!
win=\$(wait_window "Roomvale")
[ -n "\$win" ] || { echo "FAIL: the installed editor shows no window"; cat "$home/roomvale.log"; exit 1; }
echo "editor window: \$(xdotool getwindowname "\$win")"
sleep 1
# The 3D button is the last one of the second toolbar row (client y 60 to 110): the right edge of
# what is drawn on that strip. The client area lies below the menu bar, which makes the window
# taller than the kept 800.
eval "\$(xdotool getwindowgeometry --shell "\$win")"
row=\$((Y + HEIGHT - 800 + 62))
import -window root -crop "\${WIDTH}x40+\${X}+\${row}" +repage "$home/row.png"
right=\$(convert "$home/row.png" -fuzz 10% -trim -format '%[fx:page.x+w]' info:)
[ -n "\$right" ] || { echo "FAIL: no toolbar found"; exit 1; }
xdotool mousemove \$((X + right - 12)) \$((row + 14)) click 1
win3d=\$(wait_window "roomvale.3db")
scene="$home/.local/share/roomvale/3d/roomvale.3db"
status=0
if [ -z "\$win3d" ]; then
  echo "FAIL: no viewer window shows the exported scene"; cat "$home/roomvale.log"; status=1
else
  echo "viewer started by the editor: \$(xdotool getwindowname "\$win3d")"
  [ -s "\$scene" ] || { echo "FAIL: the scene is not in the user's data folder"; status=1; }
  head -c 9 "\$scene" | grep -q Cubestead || { echo "FAIL: the exported scene is not a scene file"; status=1; }
  pid=\$(xdotool getwindowpid "\$win3d")
  [ -n "\$pid" ] && kill "\$pid"
fi
kill \$editor; wait \$editor 2>/dev/null
[ -d "$home/.local/share/cubestead" ] || { echo "FAIL: the viewer kept no files in the user's data folder"; status=1; }
exit \$status
SESSION
chmod 755 "$scratch/session.sh"
"${as_user[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" "$scratch/session.sh"
status=$?
touch "$prefix/probe" 2>/dev/null && rm -f "$prefix/probe" || true
[ $status = 0 ] && echo "installed programs run"
exit $status
