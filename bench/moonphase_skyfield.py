#!/usr/bin/python3
"""Skyfield's time for a year of moon phases, beside ours, in one run.

The year is 2024 (TT) on the shipped DE405 SPK. skyfield (python3-skyfield
1.45): find_discrete over almanac.moon_phases(eph) with its defaults
(refined to 1 ms). Ours: bench_moonphase's BM_MoonPhasesOfAYear (budget 1
and the default). Peer and ours run alternately, warm medians (see
skyfield_peer.py).

Run: /usr/bin/python3 bench/moonphase_skyfield.py build/bench/bench_moonphase [BSP] [--rounds N]
Nothing is downloaded: the timescale is skyfield's built-in one.
"""
from skyfield import almanac
from skyfield.api import load

import skyfield_peer


def main():
    binary, bsp, rounds = skyfield_peer.arguments()
    ts = load.timescale(builtin=True)
    eph = load(bsp)

    def year():
        seconds, (t, _) = skyfield_peer.timed(lambda: almanac.find_discrete(
            ts.tt_jd(2460310.5), ts.tt_jd(2460676.5), almanac.moon_phases(eph)))
        return seconds, '%d events' % len(t)

    skyfield_peer.report('moon phases, a year',
                         *skyfield_peer.alternate(year, binary, 'BM_MoonPhasesOfAYear', rounds))


if __name__ == '__main__':
    main()
