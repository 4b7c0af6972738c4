#!/usr/bin/env bash
# Shows a dialog built from a compiled template and a message box on a
# virtual X screen and saves screenshots of them:
#   screen.png      the whole screen while both are up
#   dialog.png      the dialog alone
#   messagebox.png  the message box alone
#   controls.png    edit boxes and a combo box (controls-screen.png: the
#                   whole screen, with the combo box's list open)
#   combolist.png   the open list alone
# Usage: scripts/screenshot-framework.sh [output folder]   (default build/screenshots)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PIXORY_BUILD_DIR:-$root/build}"
out="$(realpath -m "${1:-$build/screenshots}")"

"$root/scripts/install-screenshot-tools.sh"

cmake --build "$build" --target framework_tests >/dev/null
mkdir -p "$out"
export PIXORY_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  "$0" --gtest_also_run_disabled_tests --gtest_filter="Screenshot.*" &
  test=$!
  sleep 2
  import -window root "$1/screen.png"
  sleep 4
  import -window root "$1/controls-screen.png"
  wait $test
' "$build/tests/framework_tests" "$out"
echo "Screenshots in $out"
