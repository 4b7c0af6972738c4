#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (or $PIXORY_BUILD_DIR).
# Extra arguments go to CMake's configure step, e.g. -DPIXORY_SANITIZE=ON.
# Configuring every time is cheap and picks up library folders added since.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PIXORY_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja "$@" > /dev/null
cmake --build "$build" --parallel "$(nproc)"
