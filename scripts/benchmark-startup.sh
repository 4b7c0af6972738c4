#!/usr/bin/env bash
# Measures the main program's start-up: the time from exec to its trace
# "Startup complete.", for a first run (fresh user home: settings made,
# registry created) and for later runs (the same home again). Each start is
# ended with a second start "/kill". The program runs on the off-screen
# display, so the figure leaves out the window system's own share.
#
# Builds the program in release mode into build-release/ (or
# $PIXORY_BENCH_DIR). Prints the median and the range of 9 later starts.
# Usage: scripts/benchmark-startup.sh [number of later starts]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PIXORY_BENCH_DIR:-$root/build-release}"
runs="${1:-9}"

"$root/scripts/install-deps.sh" python3
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIXORY_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" --parallel "$(nproc)" --target PixoryKeystone10 pixory_language_module

python3 - "$build/bin/PixoryKeystone10" "$runs" <<'PY'
import os, statistics, subprocess, sys, tempfile, time

program, runs = sys.argv[1], int(sys.argv[2])
home = tempfile.mkdtemp(prefix="pixory-bench-")
runtime = os.path.join(home, "runtime")
os.mkdir(runtime, 0o700)
env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/config", XDG_DATA_HOME=home + "/data",
           XDG_CACHE_HOME=home + "/cache", XDG_RUNTIME_DIR=runtime, PIXORY_DEBUG_OUTPUT="1",
           QT_QPA_PLATFORM="offscreen", PIXORY_MACHINE_REGISTRY=home + "/machine.db")

def start_once():
    begin = time.monotonic()
    child = subprocess.Popen([program], env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
    elapsed = None
    for line in child.stderr:
        if "Startup complete." in line:
            elapsed = time.monotonic() - begin
            break
    subprocess.run([program, "/kill"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    child.stderr.close()
    child.wait(timeout=60)
    if elapsed is None:
        sys.exit("the program ended without finishing start-up")
    return elapsed * 1000

first = start_once()
later = [start_once() for _ in range(runs)]
print(f"exec to \"Startup complete.\": first run {first:.0f} ms; later runs median {statistics.median(later):.0f} ms "
      f"(range {min(later):.0f} to {max(later):.0f} ms, {runs} starts)")
PY
