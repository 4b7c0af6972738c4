#!/usr/bin/env bash
# Shows a tab control, a wizard page with its header band and a file dialog
# whose own part previews the selected file on a virtual X screen, and saves
# their grabs: tabcontrol.png, wizard.png, filedialog.png.
# Usage: scripts/screenshot-sheets.sh [output folder]   (default build/screenshots)
set -euo pipefail
exec "$(dirname "${BASH_SOURCE[0]}")/run-window-grab-tests.sh" framework_tests "SheetScreenshot.*" "$@"
