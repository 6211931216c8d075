"""Shared by the bench/*_skyfield.py scripts: time a skyfield computation and
our Google Benchmark rows alternately, in one run, and print warm medians.

Each round times the peer once and then runs the benchmark binary once over
the rows of its filter, so that both see the same load of the machine; the
first round of each is a warm-up and is not counted. A peer's timed block
builds its own Time objects, as its users call it (skyfield keeps the
precession-nutation of a Time object, so timing repeated calls on one object
would hide most of its cost).
"""
import json
import os
import statistics
import subprocess
import sys
import time

UNITS = {'ms': 1e-3, 'us': 1e-6, 'ns': 1e-9, 's': 1.0}


def default_bsp():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    return os.path.join(root, 'data', 'ephem', 'de405_1960_2060.bsp')


def arguments():
    """(binary, bsp, rounds) from the command line: BINARY [BSP] [--rounds N]."""
    args = list(sys.argv[1:])
    rounds = 5
    if '--rounds' in args:
        i = args.index('--rounds')
        rounds = int(args[i + 1])
        del args[i:i + 2]
    if not args:
        sys.exit('usage: %s BENCH_BINARY [BSP] [--rounds N]' % sys.argv[0])
    return args[0], (args[1] if len(args) > 1 else default_bsp()), rounds


def ours(binary, pattern):
    out = subprocess.run([binary, '--benchmark_filter=' + pattern, '--benchmark_min_time=0.5',
                          '--benchmark_format=json'], check=True, capture_output=True, text=True).stdout
    return [(b['name'], b['real_time'] * UNITS[b['time_unit']]) for b in json.loads(out)['benchmarks']]


def alternate(peer, binary, pattern, rounds):
    """peer() -> (seconds, note). Returns (median peer seconds, note, [(row, median seconds)])."""
    peer()
    ours(binary, pattern)
    peers, rows, note = [], {}, ''
    for _ in range(rounds):
        seconds, note = peer()
        peers.append(seconds)
        for name, t in ours(binary, pattern):
            rows.setdefault(name, []).append(t)
    return statistics.median(peers), note, [(name, statistics.median(ts)) for name, ts in rows.items()]


def timed(fn):
    start = time.perf_counter()
    result = fn()
    return time.perf_counter() - start, result


def report(title, peer, note, rows):
    print('%s: skyfield %.1f ms (%s)' % (title, peer * 1e3, note))
    for name, seconds in rows:
        print('  %-62s %10.2f ms   skyfield / ours = %7.2f' % (name, seconds * 1e3, peer / seconds))
