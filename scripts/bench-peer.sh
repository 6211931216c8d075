#!/bin/bash
# Runs every bench/<area>_skyfield.py peer script against the benchmark
# binary bench_<area> of a build tree, one after the other in one run, and
# prints each script's figures and ratios.
# Usage: bash scripts/bench-peer.sh [BUILD_DIR] [--rounds N]
# (--rounds goes to the scripts that alternate peer and ours, see
# bench/skyfield_peer.py; the others take the binary only.)
# BUILD_DIR defaults to build; the benchmark binaries must be built
# (cmake --build BUILD_DIR --target bench_<area>).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    build=$1
    shift
fi
status=0
for script in "$root"/bench/*_skyfield.py; do
    area=$(basename "$script" _skyfield.py)
    binary="$build/bench/bench_$area"
    echo "== $area"
    if [ ! -x "$binary" ]; then
        echo "missing $binary (build the target bench_$area)"
        status=1
        continue
    fi
    if grep -q skyfield_peer "$script"; then
        /usr/bin/python3 "$script" "$binary" "$@" || status=1
    else
        /usr/bin/python3 "$script" "$binary" || status=1
    fi
done
exit $status
