#!/usr/bin/env bash
# The Debian package, made by CPack from a finished build into a scratch folder and checked as a user
# would meet it: its name, control fields and file list, lintian, and the unpacked programs. From the
# unpacked tree: render-scene turns an example into a PNG, every program answers --help and --version
# without a display, every manual page renders, the AppStream files validate, the desktop entries
# are valid, and with the MIME packages in a scratch XDG data folder xdg-mime names an example layout's
# type (by its name, and by its content alone). Usage: package_test.sh BUILD_DIR CPACK VERSION
set -u
build=$1
cpack=$2
version=$3
missing=()
for tool in dpkg-deb dpkg-shlibdeps lintian appstreamcli man xdg-mime mimetype update-mime-database \
            desktop-file-validate gzip; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: missing ${missing[*]} (tools/dev.sh test installs them)"
  exit 77
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/rv-package-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$scratch/out/roomvale_${version}_amd64.deb
[ -f "$deb" ] || fail "no roomvale_${version}_amd64.deb: $(ls "$scratch/out")"

# Control fields: computed Depends, a description, and no maintainer scripts (triggers do their work).
dpkg-deb --info "$deb" >"$scratch/info" || fail "dpkg-deb --info"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = roomvale ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "architecture $(field Architecture)"
[ "$(field Section)" = graphics ] || fail "section $(field Section)"
depends=$(field Depends)
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for library in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libsodium23 zlib1g; do
  grep -qxF "$library" <<<"$names" || fail "Depends lacks $library: $depends"
done
[ "$(field Description | wc -l)" -ge 5 ] || fail "the description has no extended text"
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[ "$control" = "control md5sums " ] || fail "control members: $control"

dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$scratch/contents"
for f in /usr/bin/roomvale /usr/bin/cubestead /usr/bin/layout2scene /usr/bin/render-scene \
         /usr/lib/roomvale/roomvale /usr/lib/roomvale/3d/cubestead /usr/lib/roomvale/layout2scene \
         /usr/lib/roomvale/render-scene /usr/lib/roomvale/translations/roomvale_de.qm \
         /usr/lib/roomvale/3d/translations/cubestead_de.qm /usr/share/applications/roomvale.desktop \
         /usr/share/applications/cubestead.desktop /usr/share/icons/hicolor/scalable/apps/roomvale.svg \
         /usr/share/icons/hicolor/scalable/apps/cubestead.svg /usr/share/mime/packages/roomvale.xml \
         /usr/share/mime/packages/cubestead.xml /usr/share/metainfo/example.roomvale.Roomvale.metainfo.xml \
         /usr/share/metainfo/example.roomvale.Cubestead.metainfo.xml /usr/share/man/man1/roomvale.1.gz \
         /usr/share/man/man1/cubestead.1.gz /usr/share/man/man1/layout2scene.1.gz \
         /usr/share/man/man1/render-scene.1.gz /usr/share/doc/roomvale/copyright \
         /usr/share/doc/roomvale/changelog.gz /usr/share/roomvale/examples/layouts/kitchen.dat \
         /usr/share/roomvale/examples/scenes/kitchen.3db; do
  grep -qxF "$f" "$scratch/contents" || fail "the package lacks $f"
done

lintian --fail-on error --no-tag-display-limit "$deb" >"$scratch/lintian" 2>&1
status=$?
grep -v 'running with root privileges' "$scratch/lintian"
[ $status = 0 ] || fail "lintian reports errors"

root=$scratch/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
examples=$root/usr/share/roomvale/examples
"$root/usr/bin/render-scene" "$examples/scenes/kitchen.3db" "$scratch/kitchen.png" --size 160x120 --scheme 1 ||
  fail "the unpacked render-scene"
[ "$(head -c 8 "$scratch/kitchen.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "render-scene wrote no PNG"

# --help and --version on the terminal: no display, and Qt told to use X, which it could not reach.
for program in roomvale cubestead layout2scene render-scene; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/$program" --version 2>&1) ||
    fail "$program --version: $out"
  grep -Eq "^$program [0-9]+\.[0-9]+$" <<<"$out" || fail "$program --version says: $out"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/$program" --help 2>&1) ||
    fail "$program --help: $out"
  grep -q "^Usage: $program " <<<"$out" || fail "$program --help says: $out"
  page=$root/usr/share/man/man1/$program.1.gz
  MANWIDTH=80 man --warnings -l "$page" >"$scratch/page" 2>"$scratch/page.err" || fail "man -l $program.1.gz"
  [ ! -s "$scratch/page.err" ] || { cat "$scratch/page.err"; fail "$program.1 renders with warnings"; }
  grep -q "^NAME" "$scratch/page" && grep -q -- "--version" "$scratch/page" || fail "$program.1 renders empty"
done

appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"
grep -q '^Exec=roomvale %f$' "$root/usr/share/applications/roomvale.desktop" || fail "the editor's entry takes no file"
grep -q '^MimeType=application/x-roomvale-layout;$' "$root/usr/share/applications/roomvale.desktop" ||
  fail "the editor's entry names no layout type"

data=$scratch/xdg
mkdir -p "$data/mime/packages"
cp "$root"/usr/share/mime/packages/*.xml "$data/mime/packages/"
update-mime-database "$data/mime" >/dev/null 2>&1 || fail "update-mime-database"
cp "$examples/layouts/kitchen.dat" "$scratch/kitchen"
for file in "$examples/layouts/kitchen.dat" "$scratch/kitchen"; do
  type=$(env XDG_DATA_HOME="$data" XDG_DATA_DIRS=/usr/share XDG_CURRENT_DESKTOP= xdg-mime query filetype "$file")
  [ "$type" = application/x-roomvale-layout ] || fail "xdg-mime names $file $type"
done
echo "package $(basename "$deb") checked"
