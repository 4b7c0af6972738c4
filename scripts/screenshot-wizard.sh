#!/usr/bin/env bash
# Shows the start-up wizard on the program's own pages on a virtual X
# screen and saves wizard-welcome.png and wizard-menu.png.
# Usage: scripts/screenshot-wizard.sh [output folder]   (default build/screenshots)
set -euo pipefail
exec "$(dirname "${BASH_SOURCE[0]}")/run-window-grab-tests.sh" pixory_tests "StartupWizardScreenshot.*" "$@"
