#!/usr/bin/python3
"""Skyfield's times for a century of seasons and of the oppositions and
conjunctions of Mars, beside ours, in one run.

The century is 1960-01-01 to 2060-01-01 TT on the shipped DE405 SPK.
skyfield (python3-skyfield 1.45): find_discrete over almanac.seasons(eph)
and over almanac.oppositions_conjunctions(eph, eph['mars']) (J2000 ecliptic
longitudes), with their defaults (refined to 1 ms). Ours: bench_phenomena's
BM_CenturySeasons and BM_CenturyMarsOppositionsConjunctions at budget 1 and
at the default budget (argument 0), refined to 1 ms too. Peer and ours run
alternately, warm medians (see skyfield_peer.py).

Run: /usr/bin/python3 bench/phenomena_skyfield.py build/bench/bench_phenomena [BSP] [--rounds N]
Nothing is downloaded: the timescale is skyfield's built-in one.
"""
from skyfield import almanac
from skyfield.api import load

import skyfield_peer

T0, T1 = 2436934.5, 2473459.5


def main():
    binary, bsp, rounds = skyfield_peer.arguments()
    ts = load.timescale(builtin=True)
    eph = load(bsp)

    def seasons():
        seconds, (t, _) = skyfield_peer.timed(
            lambda: almanac.find_discrete(ts.tt_jd(T0), ts.tt_jd(T1), almanac.seasons(eph)))
        return seconds, '%d events' % len(t)

    def mars():
        seconds, (t, _) = skyfield_peer.timed(lambda: almanac.find_discrete(
            ts.tt_jd(T0), ts.tt_jd(T1), almanac.oppositions_conjunctions(eph, eph['mars'])))
        return seconds, '%d events' % len(t)

    skyfield_peer.report('equinoxes and solstices, a century',
                         *skyfield_peer.alternate(seasons, binary, 'BM_CenturySeasons', rounds))
    skyfield_peer.report('Mars oppositions and conjunctions (J2000 ecliptic), a century',
                         *skyfield_peer.alternate(mars, binary, 'BM_CenturyMarsOppositionsConjunctions', rounds))


if __name__ == '__main__':
    main()
