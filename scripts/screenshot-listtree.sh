#!/usr/bin/env bash
# Shows a report-view list of 100,000 virtual rows beside a tree with check
# boxes on a virtual X screen and saves screenshots of them:
#   report-list.png      the list alone
#   checkbox-tree.png    the tree alone
#   lists-and-trees.png  the window holding both
#   listtree-screen.png  the whole screen
# Usage: scripts/screenshot-listtree.sh [output folder]   (default build/screenshots)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PIXORY_BUILD_DIR:-$root/build}"
out="$(realpath -m "${1:-$build/screenshots}")"

"$root/scripts/install-screenshot-tools.sh"

cmake --build "$build" --target framework_tests >/dev/null
mkdir -p "$out"
export PIXORY_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  "$0" --gtest_also_run_disabled_tests --gtest_filter="ListTreeScreenshot.*" &
  test=$!
  sleep 2
  import -window root "$1/listtree-screen.png"
  wait $test
' "$build/tests/framework_tests" "$out"
echo "Screenshots in $out"
