#!/usr/bin/env bash
# Fails when a tracked .cpp or .h differs from the root .clang-format
# (clang-format of Debian 12). Fix with: clang-format -i FILE...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files() { git ls-files -z -- '*.cpp' '*.h'; }
else
  files() { find src tests bench fuzz -name '*.cpp' -print0 -o -name '*.h' -print0; }
fi
if ! files | xargs -0 clang-format --dry-run --Werror; then
  echo "check-format: the files above differ from .clang-format" >&2
  exit 1
fi
