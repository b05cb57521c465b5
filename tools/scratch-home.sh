#!/usr/bin/env bash
# Runs a command with its own empty HOME, XDG folders and runtime folder, removed afterwards, so a test
# run neither reads nor leaves state in the user's real configuration.
set -u
scratch=$(mktemp -d "${TMPDIR:-/tmp}/rv-home.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/config" "$scratch/data" "$scratch/cache" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
       XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
"$@"
