#!/usr/bin/env bash
# Shows an image view with its navigator and a magnifier lens on a virtual X
# screen and saves screenshots of them:
#   view-navigator-magnifier.png  the window holding all three
#   navigator.png                 the navigator alone
#   magnifier.png                 the lens alone
# Usage: scripts/screenshot-imageview-companions.sh [output folder]   (default build/screenshots)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec "$root/scripts/run-window-grab-tests.sh" imageview_tests "CompanionScreenshot.*" "${1:-}"
