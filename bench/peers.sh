#!/usr/bin/env bash
# Side by side with other programs on the same generated binary STL files of 1 M and 4 M facets (a
# closed torus, its corners shared by their neighbours as a part's are):
#   render-scene FILE OUT.png (load and draw a 700 x 500 frame)  against  f3d --output (the same)
#   render-scene FILE --info  (load and the model checks)         against  assimp info, admesh
# Each command runs PEERS_RUNS times (default 5) as a process of its own; the medians of its wall
# time, CPU time (user + system) and peak resident memory are printed, with our program's ratio to
# each peer and the machine's load average when the command's runs started. The machine is shared:
# compare the ratios of one run, not figures of different runs.
#
#   bench/peers.sh [BUILD_DIR]       BUILD_DIR defaults to ./build (needs bin/render-scene, bench/make_stl)
#   PEERS_CPUS=0-6                   pin every command to these CPUs (taskset list; default the first 7)
#   PEERS_SIZES="1000000 4000000"    facet counts
#   PEERS_RUNS=5                     runs of each command
# Missing peers are installed with apt-get (Debian packages f3d, assimp-utils, admesh); f3d draws
# into an Xvfb display started here when there is none.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
render_scene=$build/bin/render-scene
make_stl=$build/bench/make_stl
runs=${PEERS_RUNS:-5}
sizes=${PEERS_SIZES:-"1000000 4000000"}
cpus=${PEERS_CPUS:-0-$(($(nproc) < 7 ? $(nproc) - 1 : 6))}
for tool in "$render_scene" "$make_stl"; do
  [ -x "$tool" ] || { echo "peers: $tool is missing; build first (cmake --build $build)" >&2; exit 1; }
done

missing=()
command -v f3d >/dev/null || missing+=(f3d)
command -v assimp >/dev/null || missing+=(assimp-utils)
command -v admesh >/dev/null || missing+=(admesh)
command -v xvfb-run >/dev/null || command -v Xvfb >/dev/null || missing+=(xvfb)
if [ ${#missing[@]} -gt 0 ]; then
  echo "peers: installing ${missing[*]}"
  sudo=$([ "$(id -u)" -eq 0 ] || echo sudo)
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/peers.XXXXXX")
xvfb_pid=
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# f3d needs an X display even when it writes a file.
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    break
  done
fi

# measure NAME COMMAND...: runs the command $runs times pinned to $cpus; sets wall, cpu, peak (KiB)
# to the medians and load to the load average before the first run.
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
measure() {
  local name=$1 i
  shift
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  : >"$work/$name.times"
  for ((i = 0; i < runs; i++)); do
    if ! /usr/bin/time -f '%e %U %S %M' -o "$work/$name.one" taskset -c "$cpus" "$@" >"$work/$name.out" 2>&1; then
      echo "peers: $name failed:" >&2
      tail -5 "$work/$name.out" >&2
      exit 1
    fi
    tail -1 "$work/$name.one" >>"$work/$name.times"
  done
  wall=$(awk '{print $1}' "$work/$name.times" | median)
  cpu=$(awk '{print $2 + $3}' "$work/$name.times" | median)
  peak=$(awk '{print $4}' "$work/$name.times" | median)
}

row() {  # row LABEL FACETS: one line of the medians measured last
  printf '  %-34s wall %7.3f s  cpu %7.3f s  peak %6.0f MiB (%4.0f B/facet)  load %s\n' \
    "$1" "$wall" "$cpu" "$(echo "$peak / 1024" | bc -l)" "$(echo "$peak * 1024 / $2" | bc -l)" "$load"
}

echo "peers: $runs runs each, pinned to CPUs $cpus; medians; ratios are ours / peer's"
echo "peers: f3d $(f3d --version 2>/dev/null | grep -m1 -oE '[0-9]+[.][0-9.]+' || echo '?'), $(assimp version 2>/dev/null | grep -m1 -io 'version [0-9.]*' || echo 'assimp ?'), $(admesh --version 2>&1 | head -1)"
for facets in $sizes; do
  stl=$work/sheet-$facets.stl
  "$make_stl" "$stl" "$facets" torus
  ln "$stl" "$work/sheet-$facets.stlb"  # our programs take the binary form by this extension
  echo "== $facets-facet torus, binary STL of $(($(stat -c %s "$stl") / 1048576)) MiB"

  measure ours-frame "$render_scene" "$work/sheet-$facets.stlb" "$work/ours.png" --size 700x500
  ours_wall=$wall ours_cpu=$cpu ours_peak=$peak
  row "render-scene to a 700x500 PNG" "$facets"
  measure f3d f3d --output="$work/f3d.png" --resolution=700,500 "$stl"
  row "f3d --output, 700x500" "$facets"
  printf '  %-34s wall %7.2f x    cpu %7.2f x    peak %6.2f x\n' "render-scene / f3d" \
    "$(echo "$ours_wall / $wall" | bc -l)" "$(echo "$ours_cpu / $cpu" | bc -l)" "$(echo "$ours_peak / $peak" | bc -l)"

  measure ours-info "$render_scene" "$work/sheet-$facets.stlb" --info
  ours_wall=$wall ours_cpu=$cpu ours_peak=$peak
  row "render-scene --info (load, checks)" "$facets"
  for peer in assimp admesh; do
    if [ $peer = assimp ]; then
      measure assimp assimp info "$stl"
      row "assimp info" "$facets"
    else
      measure admesh admesh "$stl"
      row "admesh (load, checks)" "$facets"
    fi
    printf '  %-34s wall %7.2f x    cpu %7.2f x    peak %6.2f x\n' "render-scene --info / $peer" \
      "$(echo "$ours_wall / $wall" | bc -l)" "$(echo "$ours_cpu / $cpu" | bc -l)" "$(echo "$ours_peak / $peak" | bc -l)"
  done
  rm -f "$stl" "$work/sheet-$facets.stlb"
done
