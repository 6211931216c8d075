#!/usr/bin/python3
"""The peer's time for a year of hourly topocentric apparent places of the
Moon from Paris, beside ours, in one run.

skyfield (python3-skyfield) computes the 8784 hourly places of 2024 (TT) of
the Moon seen from Paris (WGS84 48.8363 N, 2.3372 E, 67 m) on the same DE405
SPK: observe() (light time), apparent() (deflection, aberration), altaz with
its standard refraction, all dates in one vectorised call, best of 5. Then the
script runs bench_positions (the YearOneAtATime and YearVector benchmarks,
grid on and off) and prints each of our times with its ratio to skyfield's.

Run: /usr/bin/python3 bench/positions_skyfield.py build/bench/bench_positions [data/ephem/de405_1960_2060.bsp]
Nothing is downloaded: the timescale is skyfield's built-in one.
"""
import json
import os
import subprocess
import sys
import time

from skyfield.api import load, wgs84


def skyfield_year(bsp):
    ts = load.timescale(builtin=True)
    eph = load(bsp)
    site = eph['earth'] + wgs84.latlon(48.8363, 2.3372, elevation_m=67.0)
    moon = eph['moon']
    hours = list(range(8784))
    t = ts.tt_jd([2460310.5 + h // 24 for h in hours], [(h % 24) / 24.0 for h in hours])
    best = float('inf')
    for _ in range(5):
        start = time.perf_counter()
        alt, az, _ = site.at(t).observe(moon).apparent().altaz('standard')
        best = min(best, time.perf_counter() - start)
    return best, alt.degrees[0], az.degrees[0]


def ours(binary):
    out = subprocess.run([binary, '--benchmark_filter=Year', '--benchmark_format=json'],
                         check=True, capture_output=True, text=True).stdout
    return [(b['name'], b['real_time'] * {'ms': 1e-3, 'us': 1e-6, 'ns': 1e-9, 's': 1.0}[b['time_unit']])
            for b in json.loads(out)['benchmarks']]


def main():
    binary = sys.argv[1]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    bsp = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, 'data', 'ephem', 'de405_1960_2060.bsp')
    peer, alt0, az0 = skyfield_year(bsp)
    print('skyfield, 8784 places in one vectorised call: %.1f ms (%.1f us per place; first alt %.6f az %.6f)'
          % (peer * 1e3, peer / 8784 * 1e6, alt0, az0))
    for name, seconds in ours(binary):
        print('%-45s %9.1f ms %8.2f us per place   skyfield / ours = %6.2f'
              % (name, seconds * 1e3, seconds / 8784 * 1e6, peer / seconds))


if __name__ == '__main__':
    main()
