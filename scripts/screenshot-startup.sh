#!/usr/bin/env bash
# Shows the start-up splash and the tray icon's menu on a virtual X screen
# and saves screenshots of them:
#   splash.png, traymenu.png   each window alone
#   splash-screen.png          the whole screen while the splash is up
#   traymenu-screen.png        the whole screen while the menu is open
# Usage: scripts/screenshot-startup.sh [output folder]   (default build/screenshots)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PIXORY_BUILD_DIR:-$root/build}"
out="$(realpath -m "${1:-$build/screenshots}")"

need=()
command -v xvfb-run >/dev/null || need+=(xvfb xauth)
command -v import >/dev/null || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

cmake --build "$build" --target pixory_tests >/dev/null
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
echo "Screenshots in $out"
