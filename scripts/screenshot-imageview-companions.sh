#!/usr/bin/env bash
# Shows an image view with its navigator and a magnifier lens, and the
# open-image dialog previewing a file, on a virtual X screen and saves
# screenshots of them:
#   view-navigator-magnifier.png  the window holding the view, navigator and lens
#   navigator.png                 the navigator alone
#   magnifier.png                 the lens alone
#   open-dialog-preview.png       the open dialog with its preview pane
# Usage: scripts/screenshot-imageview-companions.sh [output folder]   (default build/screenshots)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec "$root/scripts/run-window-grab-tests.sh" imageview_tests "CompanionScreenshot.*:OpenPreviewTest.DISABLED_Screenshot" "${1:-}"
