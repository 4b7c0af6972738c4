#!/usr/bin/env bash
# Shows the start-up splash and the tray icon's menu on a virtual X screen
# and saves screenshots of them:
#   splash.png, traymenu.png   each window alone
#   splash-screen.png          the whole screen while the splash is up
#   traymenu-screen.png        the whole screen while the menu is open
#   program-screen.png         the whole screen after the program itself
#                              started with an empty command line (its
#                              empty Manage window), in a fresh user home
# Usage: scripts/screenshot-startup.sh [output folder]   (default build/screenshots)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PIXORY_BUILD_DIR:-$root/build}"
out="$(realpath -m "${1:-$build/screenshots}")"

"$root/scripts/install-screenshot-tools.sh"

cmake --build "$build" --target pixory_tests PixoryKeystone10 pixory_language_module >/dev/null
mkdir -p "$out"
export PIXORY_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  "$0" --gtest_also_run_disabled_tests --gtest_filter="StartupScreenshot.*" &
  test=$!
  sleep 1.2
  import -window root "$1/splash-screen.png"
  sleep 2
  import -window root "$1/traymenu-screen.png"
  wait $test
' "$build/tests/pixory_tests" "$out"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
XDG_RUNTIME_DIR="$home/runtime" xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  "$0" &
  program=$!
  sleep 2
  import -window root "$1/program-screen.png"
  "$0" /kill
  wait $program
' "$build/bin/PixoryKeystone10" "$out"
echo "Screenshots in $out"
