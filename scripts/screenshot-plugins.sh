#!/usr/bin/env bash
# Shows the plug-in settings sheet (its decoder and command pages) and the
# quarantined files dialog on a virtual X screen, and saves their grabs:
# plugins-decoders.png, plugins-commands.png, plugins-quarantine.png.
# Usage: scripts/screenshot-plugins.sh [output folder]   (default build/screenshots)
set -euo pipefail
exec "$(dirname "${BASH_SOURCE[0]}")/run-window-grab-tests.sh" pluginsui_tests "PlugInWindowsScreenshot.*" "$@"
