#!/usr/bin/env bash
# Fails when a source file of the toolkit-free core includes a Qt header.
set -u
cd "$(dirname "$0")/.."
hits=$(grep -rlE '#[[:space:]]*include[[:space:]]*[<"]Q' common editor viewer --include='*.h' --include='*.cpp' \
  | grep -v '/qt/' || true)
if [ -n "$hits" ]; then
  echo "core files that include Qt headers:"
  echo "$hits"
  exit 1
fi
echo "core is free of Qt"
