#!/usr/bin/python3
"""The peer's time for the lunar eclipses of 1961-2059, beside ours, in one run.

skyfield's eclipselib.lunar_eclipses (python3-skyfield 1.45) finds the
eclipses of 1961-01-01 to 2059-01-01 UTC on the same DE405 SPK, best of 5
(it finds the greatest eclipses and their types, no contacts). Then the script
runs bench_lunareclipse (the whole search and the candidate-and-type stage,
thread budgets 1, 8 and the default one, shown as -1; the whole search warm
and cold, on an engine whose grids are filled or empty) and prints each of our
times with its ratio to skyfield's and skyfield's to ours.

Run: /usr/bin/python3 bench/lunareclipse_skyfield.py build/bench/bench_lunareclipse [data/ephem/de405_1960_2060.bsp]
Nothing is downloaded: the timescale is skyfield's built-in one.
"""
import json
import os
import subprocess
import sys
import time

from skyfield import eclipselib
from skyfield.api import load
from skyfield.jpllib import SpiceKernel


def skyfield_century(bsp):
    ts = load.timescale(builtin=True)
    eph = SpiceKernel(bsp)
    t0 = ts.utc(1961, 1, 1)
    t1 = ts.utc(2059, 1, 1)
    best = float('inf')
    for _ in range(5):
        start = time.perf_counter()
        t, _, _ = eclipselib.lunar_eclipses(t0, t1, eph)
        best = min(best, time.perf_counter() - start)
    return best, len(t)


def ours(binary):
    out = subprocess.run([binary, '--benchmark_min_time=3', '--benchmark_format=json'],
                         check=True, capture_output=True, text=True).stdout
    return [(b['name'], b['real_time'] * {'ms': 1e-3, 'us': 1e-6, 'ns': 1e-9, 's': 1.0}[b['time_unit']])
            for b in json.loads(out)['benchmarks']]


def main():
    binary = sys.argv[1]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    bsp = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, 'data', 'ephem', 'de405_1960_2060.bsp')
    peer, count = skyfield_century(bsp)
    print('skyfield eclipselib, 1961-2059: %.1f ms (%d eclipses)' % (peer * 1e3, count))
    for name, seconds in ours(binary):
        print('%-60s %9.1f ms   ours / skyfield = %5.2f   skyfield / ours = %5.2f'
              % (name, seconds * 1e3, seconds / peer, peer / seconds))


if __name__ == '__main__':
    main()
