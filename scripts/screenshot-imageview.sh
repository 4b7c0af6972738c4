#!/usr/bin/env bash
# Shows an image view on a virtual X screen and saves its grabs: the picture
# fitted into the window with a selection and its handles
# (imageview-fit-selection.png) and the same picture at 400 %
# (imageview-400.png).
# Usage: scripts/screenshot-imageview.sh [output folder]   (default build/screenshots)
set -euo pipefail
exec "$(dirname "${BASH_SOURCE[0]}")/run-window-grab-tests.sh" imageview_tests "ImageViewScreenshot.*" "$@"
