#!/usr/bin/env bash
# Fresh machine: installs the packages, builds, and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build
if [ -x build/app/tavo ]; then
    exec build/app/tavo
fi
echo "The desktop program is not built yet; the library and its tests are." >&2
ctest --test-dir build -j"$(nproc)"
