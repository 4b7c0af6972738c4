#!/usr/bin/env bash
# Runs the disabled screenshot tests of one test executable on a virtual X
# screen; the tests save their own window grabs into the output folder.
# Usage: scripts/run-window-grab-tests.sh <test target> <gtest filter> [output folder]
#        (default output build/screenshots)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PIXORY_BUILD_DIR:-$root/build}"
target="$1"
filter="$2"
out="$(realpath -m "${3:-$build/screenshots}")"

"$root/scripts/install-screenshot-tools.sh"
cmake --build "$build" --target "$target" >/dev/null
mkdir -p "$out"
export PIXORY_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0
xvfb-run -a -s "-screen 0 800x600x24" \
  "$build/tests/$target" --gtest_also_run_disabled_tests --gtest_filter="$filter"
echo "Screenshots in $out"
