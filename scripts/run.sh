#!/usr/bin/env bash
# Fresh machine: installs the packages, builds the desktop program and what it
# reads beside it (the targets tavo and tavo_bundle, not the tests or the
# benchmarks: scripts/test.sh builds those), and starts it (under Xvfb when
# there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target tavo tavo_bundle
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: the window of Tavo is on a virtual screen (xvfb-run), not visible here; Ctrl+C ends the program." >&2
    exec xvfb-run -a -s "-screen 0 1600x1200x24" build/app/tavo
fi
exec build/app/tavo
