#!/usr/bin/env bash
# The format check: clang-format 14 with the root's .clang-format, changing nothing, over the
# tracked C++ files; a file that is not formatted fails the check with the places shown.
#   tools/format-check.sh            every tracked C++ file
#   tools/format-check.sh COMMIT     the C++ files changed since COMMIT (committed or not)
# Exit status 0 when every file checked is formatted, 1 when one is not, 2 on a usage error.
# To format a file: clang-format-14 -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=${RV_CLANG_FORMAT:-clang-format-14}
if ! command -v "$formatter" >/dev/null 2>&1; then
  echo "format check: $formatter is missing (Debian package clang-format-14)" >&2
  exit 2
fi
patterns=('*.cpp' '*.h')
if [ $# -gt 1 ]; then
  echo "usage: tools/format-check.sh [COMMIT]" >&2
  exit 2
elif [ $# -eq 1 ]; then
  if ! git rev-parse --verify --quiet "$1^{commit}" >/dev/null; then
    echo "format check: $1 is not a commit" >&2
    exit 2
  fi
  # Deleted files are left out; renamed ones are checked under their new name.
  mapfile -t files < <(git diff --name-only --diff-filter=d "$1" -- "${patterns[@]}")
else
  mapfile -t files < <(git ls-files -- "${patterns[@]}")
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "format check: no C++ files to check"
  exit 0
fi
# Several files per run and one run per core; xargs exits 123 when any run found a fault.
status=0
printf '%s\0' "${files[@]}" |
  xargs -0 -n 16 -P "${RV_JOBS:-$(nproc 2>/dev/null || echo 2)}" "$formatter" --dry-run --Werror --style=file || status=$?
if [ $status -ne 0 ]; then
  echo "format check: FAILED (format with: $formatter -i FILE)" >&2
  exit 1
fi
echo "format check: ${#files[@]} files formatted"
