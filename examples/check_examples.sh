#!/usr/bin/env bash
# The committed examples are the files make_examples writes (run it with the examples folder to
# update them), every picture they name is in the starter library, and every scene and STL file
# renders.
# Usage: check_examples.sh MAKE_EXAMPLES EXAMPLES_FOLDER RENDER_SCENE
set -u
make=$1 examples=$2 render=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$make" "$scratch" || exit 1
status=0
for f in $(cd "$scratch" && find . -type f | sort); do
  if ! cmp -s "$scratch/$f" "$examples/$f"; then
    echo "examples/$f is not what make_examples writes; run: make_examples $examples"
    status=1
  fi
done
catalogue=$examples/../editor/resources/library/library.txt
if [ -f "$catalogue" ]; then
  for picture in $(grep -aoh '[a-z-]*\.png' "$examples"/scenes/*.3db | sort -u); do
    grep -q ",$picture" "$catalogue" || { echo "$picture is not in the starter library"; status=1; }
  done
fi
for f in "$examples"/scenes/*.3db "$examples"/stl/*; do
  "$render" "$f" "$scratch/out.png" --size 64x48 || status=1
done
[ $status = 0 ] && echo "examples are current"
exit $status
