#!/usr/bin/env bash
# Shows the kit's demonstration frame (menu bar, two tool bars, status bar,
# a tab group, a floating pane and a slid-out auto-hidden pane) on a virtual
# X screen, and saves its grabs: docking-frame.png, docking-floating.png,
# docking-customize.png.
# Usage: scripts/screenshot-docking.sh [output folder]   (default build/screenshots)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PIXORY_BUILD_DIR:-$root/build}"
out="$(realpath -m "${1:-$build/screenshots}")"

need=()
command -v xvfb-run >/dev/null || need+=(xvfb xauth)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

cmake --build "$build" --target framework_tests >/dev/null
mkdir -p "$out"
export PIXORY_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0
xvfb-run -a -s "-screen 0 800x600x24" \
  "$build/tests/framework_tests" --gtest_also_run_disabled_tests --gtest_filter="BCGPDemoFrame.*Screenshot"
echo "Screenshots in $out"
