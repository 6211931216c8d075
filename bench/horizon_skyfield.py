#!/usr/bin/python3
"""Skyfield's time for a year of sunrises and sunsets at Paris, beside ours,
in one run.

The year is 2021 (TT) at WGS84 48.8566 N, 2.3522 E on the shipped DE405
SPK. skyfield (python3-skyfield 1.45): find_discrete over
almanac.sunrise_sunset(eph, site) with its defaults (refined to 1 ms).
Ours: bench_horizon's BM_ParisYearSunriseSunset (the two rise/set models at
budgets 1, 4 and the default). Peer and ours run alternately, warm medians
(see skyfield_peer.py).

Run: /usr/bin/python3 bench/horizon_skyfield.py build/bench/bench_horizon [BSP] [--rounds N]
Nothing is downloaded: the timescale is skyfield's built-in one.
"""
from skyfield import almanac
from skyfield.api import load, wgs84

import skyfield_peer


def main():
    binary, bsp, rounds = skyfield_peer.arguments()
    ts = load.timescale(builtin=True)
    eph = load(bsp)
    paris = wgs84.latlon(48.8566, 2.3522)

    def year():
        seconds, (t, _) = skyfield_peer.timed(lambda: almanac.find_discrete(
            ts.tt_jd(2459215.5), ts.tt_jd(2459580.5), almanac.sunrise_sunset(eph, paris)))
        return seconds, '%d events' % len(t)

    skyfield_peer.report('sunrises and sunsets at Paris, a year',
                         *skyfield_peer.alternate(year, binary, 'BM_ParisYearSunriseSunset', rounds))


if __name__ == '__main__':
    main()
