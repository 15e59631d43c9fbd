#!/usr/bin/env bash
# build.sh [build-dir] [extra cmake args...]: configure and build with Ninja.
# QV_TARGETS="a b" builds only those targets (and what they need).
# In a linked git worktree (how the team works on the code) warnings fail the
# build as in the test command; a plain clone or a tarball only reports them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
shift || true
werror=()
if common="$(git -C "$root" rev-parse --git-common-dir 2>/dev/null)" &&
  [ "$(cd "$root" && cd "$common" && pwd)" != "$(cd "$root" && cd "$(git rev-parse --git-dir)" && pwd)" ]; then
  werror=(-DQV_WERROR=ON)
fi
cmake -S "$root" -B "$dir" -G Ninja "${werror[@]}" "$@" >/dev/null
targets=()
for t in ${QV_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
