#!/usr/bin/env bash
# Shows the kit's demonstration frame (menu bar, two tool bars, status bar,
# a tab group, a floating pane and a slid-out auto-hidden pane) on a virtual
# X screen, and saves its grabs: docking-frame.png, docking-floating.png,
# docking-customize.png.
# Usage: scripts/screenshot-docking.sh [output folder]   (default build/screenshots)
set -euo pipefail
exec "$(dirname "${BASH_SOURCE[0]}")/run-window-grab-tests.sh" framework_tests "BCGPDemoFrame.*Screenshot" "$@"
