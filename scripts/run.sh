#!/usr/bin/env bash
# Fresh machine: installs the packages, builds, and starts the desktop program
# (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build
if [ ! -x build/app/tavo ]; then
    echo "The desktop program is not built yet; the library and its tests are." >&2
    exec ctest --test-dir build -j"$(nproc)"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: starting the desktop program under xvfb-run (a virtual screen)." >&2
    exec xvfb-run -a -s "-screen 0 1600x1200x24" build/app/tavo
fi
exec build/app/tavo
