#!/usr/bin/env bash
# Installs what is missing, builds, and starts the main program on the
# desktop. A first start shows the splash, then an empty Manage window; the
# program keeps an icon in the desktop's notification area (where it has
# one). Starting it again while it runs hands the new command line to the
# running program; "./scripts/run.sh /kill" ends it, "/tray" starts it
# without a window.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PIXORY_BUILD_DIR:-$root/build}"
if [ -z "${QT_QPA_PLATFORM:-}" ]; then
  if [ -n "${DISPLAY:-}" ]; then
    # X11 keeps the windows where the program puts them; Wayland would not.
    export QT_QPA_PLATFORM=xcb
  elif [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: there is no desktop to show the program on (DISPLAY is not set)." >&2
    echo "        Start it from a desktop session, or under a virtual screen: xvfb-run -a $0" >&2
    exit 1
  fi
fi
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "$build/bin/PixoryKeystone10" "$@"
