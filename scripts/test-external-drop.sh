#!/usr/bin/env bash
# Runs the drag-and-drop test that needs two processes and a real X
# display: a second process drags files onto a window of the framework
# with Qt's own drag, as another program would. Uses a virtual X screen.
# Usage: scripts/test-external-drop.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PIXORY_BUILD_DIR:-$root/build}"

if ! command -v xvfb-run >/dev/null; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends xvfb xauth
fi

cmake --build "$build" --target framework_tests >/dev/null
export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0
xvfb-run -a -s "-screen 0 800x600x24" \
  "$build/tests/framework_tests" --gtest_also_run_disabled_tests --gtest_filter="ExternalDrop.*"
