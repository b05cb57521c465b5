#!/usr/bin/env bash
# The Windows check: cross-compiles the toolkit-free core libraries, their tests and the command-line
# tools for 64-bit Windows with MinGW-w64, runs the tests under Wine (headless), and compares what the
# Windows layout2scene and render-scene write for the examples with what the Linux build writes.
#   tools/windows-check.sh [LINUX_BIN]
# LINUX_BIN is the Linux build's bin/ folder with layout2scene and render-scene (default build/bin;
# they are built there when missing). The cross build lives in build-windows/ (RV_WINDOWS_BUILD_DIR).
# The cross compiler and Wine (about 900 MB installed) are installed here when missing and this runs
# as root; otherwise the check is skipped with exit status 77 and a message saying what to install.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${RV_WINDOWS_BUILD_DIR:-$root/build-windows}
jobs=${RV_JOBS:-$(nproc 2>/dev/null || echo 2)}
linux_bin=${1:-$root/build/bin}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
deps=$build/deps

packages=(cmake ninja-build pkg-config dpkg-dev googletest g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  libz-mingw-w64-dev wine wine64)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Windows check SKIPPED: the cross compiler and Wine are missing. To run it, install them:"
    echo "  sudo apt-get install --no-install-recommends ${missing[*]}"
    exit 77
  fi
  echo "Installing for the Windows check: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
mkdir -p "$build"

# GoogleTest from Debian's source package, built with the cross compiler.
if [ ! -f "$deps/lib/libgtest.a" ]; then
  echo "== GoogleTest for Windows"
  cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$deps" >/dev/null
  cmake --build "$build/googletest" -j "$jobs" >/dev/null
  cmake --install "$build/googletest" >/dev/null
fi

# libsodium from Debian's source package (Debian builds no MinGW libsodium). apt-get fetches it with a
# scratch list of source archives, so the machine's own apt configuration is left as it is, and checks
# the files against the archive's signed index (dpkg-source, lacking the uploaders' keys, cannot check
# the .dsc signature itself and is not asked to).
if [ ! -f "$deps/lib/libsodium.a" ]; then
  echo "== libsodium for Windows"
  source_dir=$build/libsodium-source
  rm -rf "$source_dir"
  mkdir -p "$source_dir/lists/partial" "$source_dir/cache/archives/partial"
  . /etc/os-release
  cat >"$source_dir/sources.list" <<EOF
deb-src http://deb.debian.org/debian ${VERSION_CODENAME:-bookworm} main
deb-src http://deb.debian.org/debian-security ${VERSION_CODENAME:-bookworm}-security main
EOF
  apt_options=(-o Dir::Etc::SourceList="$source_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o Dir::State::Lists="$source_dir/lists" -o Dir::Cache="$source_dir/cache" -o APT::Sandbox::User=root)
  apt-get "${apt_options[@]}" update -qq
  (cd "$source_dir" && apt-get "${apt_options[@]}" source --download-only -qq libsodium >/dev/null 2>&1 &&
     dpkg-source --no-check -x ./*.dsc tree >/dev/null 2>&1)
  cmake -S "$root/cmake/libsodium" -B "$build/libsodium" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DSODIUM_SOURCE_DIR="$source_dir/tree" -DCMAKE_INSTALL_PREFIX="$deps" >/dev/null
  cmake --build "$build/libsodium" -j "$jobs" >/dev/null
  cmake --install "$build/libsodium" >/dev/null
fi

echo "== the core, its tests and the command-line tools for Windows"
export PKG_CONFIG_LIBDIR=$deps/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig
cmake -S "$root" -B "$build/core" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DRV_MINGW_PREFIX="$deps" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DRV_WARNINGS_AS_ERRORS=ON -DRV_BUILD_SHELLS=OFF -DRV_BUILD_BENCH=OFF -DZLIB_USE_STATIC_LIBS=ON >/dev/null
cmake --build "$build/core" -j "$jobs"

# Wine without a display: a scratch prefix of its own, no debug output, no offer to install Mono or
# Gecko. Its server is stopped at the end (only this prefix's). On a busy machine Wine's own device
# service (winedevice.exe, in its ntoskrnl.exe) now and then prints "Unhandled page fault" while the
# prefix starts: that is none of our programs, whose exit codes and output bytes are what is checked.
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  started=$(date +%s%N)
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  echo "Wine prefix made in $(( ($(date +%s%N) - started) / 1000000 )) ms"
fi

# Wine 8's server now and then dies of an assertion in its socket polling ("complete_async_poll"),
# and the test programs that were running then wait for ever: each test has 300 s, and a test that
# fails gets one more run, with a server started afresh.
echo "== core tests under Wine"
(cd "$build/core" && ctest --output-on-failure -j "$jobs" --timeout 300 --repeat until-pass:2)

echo "== the Windows tools write what the Linux tools write"
if [ ! -x "$linux_bin/layout2scene" ] || [ ! -x "$linux_bin/render-scene" ]; then
  linux_build=$(dirname "$linux_bin")
  [ -f "$linux_build/CMakeCache.txt" ] ||
    cmake -S "$root" -B "$linux_build" -G Ninja -DRV_BUILD_SHELLS=OFF -DRV_BUILD_BENCH=OFF -DRV_BUILD_TESTS=OFF >/dev/null
  cmake --build "$linux_build" -j "$jobs" --target layout2scene render-scene
fi
windows_bin=$build/core/bin
compare=$build/compare
rm -rf "$compare"
mkdir -p "$compare/linux" "$compare/windows"
status=0
same() {  # same WHAT EXPECTED ACTUAL
  if cmp -s "$2" "$3"; then return 0; fi
  echo "DIFFERENT: $1 ($2, $3)"
  status=1
}
# The scenes name their pictures after a program folder, which each system writes in its own form:
# /rv-programs/ on Linux is Z:\rv-programs\ under Wine (Z: is Wine's drive for /). Everything else
# is the same byte for byte.
scenes=0
for layout in examples/layouts/*.dat; do
  name=$(basename "$layout" .dat)
  "$linux_bin/layout2scene" "$layout" "$compare/linux/$name.3db" --program-folder /rv-programs
  wine "$windows_bin/layout2scene.exe" "$layout" "$compare/windows/$name.3db" --program-folder /rv-programs
  sed 's#,/rv-programs/#,Z:\\rv-programs\\#' "$compare/linux/$name.3db" >"$compare/linux/$name.expected.3db"
  same "layout2scene $layout" "$compare/linux/$name.expected.3db" "$compare/windows/$name.3db"
  scenes=$((scenes + 1))
done
renders=0
views=("" "--size 320x240 --display lines --scheme 1 --rotate-x 30 --rotate-y -45" "--size 200x150 --display points --scheme 2"
  "--size 300x200 --shading --depth-buffer --view three-quarter --scheme 1")
for input in examples/scenes/*.3db examples/stl/* "$compare"/windows/*.3db "<sphere>"; do
  for v in "${!views[@]}"; do
    name=$(basename "$input" | tr -d '<>').$v.png
    # shellcheck disable=SC2086
    "$linux_bin/render-scene" "$input" "$compare/linux/$name" ${views[$v]}
    # shellcheck disable=SC2086
    wine "$windows_bin/render-scene.exe" "$input" "$compare/windows/$name" ${views[$v]}
    same "render-scene $input ${views[$v]}" "$compare/linux/$name" "$compare/windows/$name"
    renders=$((renders + 1))
  done
done
if [ $status -ne 0 ]; then
  echo "Windows check FAILED: the Windows tools wrote other bytes than the Linux tools"
  exit 1
fi
echo "Windows check passed: core tests under Wine; $scenes scenes and $renders PNG renders identical to Linux"
