#!/usr/bin/env bash
# Configures (once) and builds the whole tree into build/ (or $PIXORY_BUILD_DIR).
# Extra arguments go to CMake's configure step, e.g. -DPIXORY_SANITIZE=ON.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PIXORY_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ] || [ $# -gt 0 ]; then
  cmake -S "$root" -B "$build" -G Ninja "$@"
fi
cmake --build "$build" --parallel "$(nproc)"
