#!/usr/bin/env bash
# Developer entry point.
#   tools/dev.sh run    install what is missing, build, start the editor
#   tools/dev.sh test   install what is missing, build, run every test headless: the unit and window
#                       tests, the same suite built with AddressSanitizer + UndefinedBehaviorSanitizer,
#                       a packager's Release build with a smoke test, a short run of every fuzz
#                       target, and the Windows check (tools/windows-check.sh: the core and the tools
#                       cross-built and tested under Wine); RV_QUICK=1 runs only the first part. Its
#                       builds treat warnings as errors (RV_WARNINGS_AS_ERRORS=ON), but for the Release
#                       one, which shows that a plain release build builds with the compiler's own
#                       warnings.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${RV_BUILD_DIR:-$root/build}
jobs=${RV_JOBS:-$(nproc 2>/dev/null || echo 2)}

build_packages=(cmake g++ ninja-build pkg-config libgtest-dev libbenchmark-dev zlib1g-dev libassimp-dev
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev libxkbcommon-dev libsodium-dev fonts-wine fonts-dejavu-core
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n)
test_packages=(xvfb xauth xdotool xclip x11-apps x11-utils imagemagick poppler-utils
  clang-14 libclang-rt-14-dev clang-format-14
  dpkg-dev lintian appstream man-db xdg-utils libfile-mimeinfo-perl desktop-file-utils shared-mime-info)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "These Debian packages are missing. Install them, then run this command again:"
    echo "  sudo apt-get install --no-install-recommends ${missing[*]}"
    exit 1
  fi
}

# Optimised builds with line tables only (-g1): backtraces and sanitizer reports still name files and
# lines, and the builds take a fifth less time than with full debug information.
configure_and_build() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# In the C locale whatever the caller's: the texts the tests compare are the English ones (the
# translation test sets its own language).
run_tests() {
  (cd "$1" && LC_ALL=C.UTF-8 LANGUAGE= QT_QPA_PLATFORM=offscreen "$root/tools/scratch-home.sh" \
     ctest --output-on-failure -j "$jobs" --timeout 600)
}

case "${1:-}" in
  run)
    install_missing "${build_packages[@]}"
    configure_and_build "$build"
    exec "$build/bin/roomvale"
    ;;
  test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    echo "== format check"
    "$root/tools/format-check.sh"
    configure_and_build "$build" -DRV_WARNINGS_AS_ERRORS=ON
    echo "== unit and window tests"
    run_tests "$build"
    if [ "${RV_QUICK:-0}" != 1 ]; then
      echo "== the same tests with AddressSanitizer and UndefinedBehaviorSanitizer"
      configure_and_build "$build-asan" -DRV_SANITIZE=ON -DRV_BUILD_BENCH=OFF -DRV_WARNINGS_AS_ERRORS=ON
      ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
      LSAN_OPTIONS=suppressions=$root/tools/lsan.supp \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_tests "$build-asan"
      echo "== a packager's Release build (warnings allowed), with a smoke test"
      configure_and_build "$build-release" -DCMAKE_BUILD_TYPE=Release -DRV_BUILD_TESTS=OFF -DRV_BUILD_BENCH=OFF
      "$build-release/bin/roomvale" --version
      "$build-release/bin/render-scene" "$root/examples/scenes/kitchen.3db" "$build-release/smoke.png" --size 160x120
      echo "== fuzz targets, a short run each"
      RV_FUZZ_BUILD_DIR="$build-fuzz" "$root/tools/fuzz.sh" "${RV_FUZZ_SECONDS:-5}"
      echo "== the core and the command-line tools built for Windows, tested under Wine"
      windows=0
      "$root/tools/windows-check.sh" "$build/bin" || windows=$?
      if [ $windows -eq 77 ]; then
        echo "== the Windows check was SKIPPED (see above); every other test ran"
      elif [ $windows -ne 0 ]; then
        exit $windows
      fi
    fi
    ;;
  *)
    echo "usage: tools/dev.sh run | test" >&2
    exit 2
    ;;
esac
