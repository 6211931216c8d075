"""Reference dates of the planetary phenomena on DE405, computed with Skyfield 1.45.

Run: /usr/bin/python3 phenomena_skyfield.py /path/to/de405_1960_2060.bsp
Prints UTC dates (to 0.1 s) of the seasons, oppositions/conjunctions and the
greatest elongations (maxima of the Sun-planet separation, 1 s bracket).
Skyfield's defaults: apparent positions (light time, deflection, aberration),
true ecliptic and equinox of date for the longitudes.
"""
import sys

from skyfield import almanac
from skyfield.api import load
from skyfield.searchlib import find_maxima

eph = load(sys.argv[1] if len(sys.argv) > 1 else "de405_1960_2060.bsp")
ts = load.timescale(builtin=True)


def show(label, t, extra=""):
    print(f"{label} {t.utc_strftime('%Y-%m-%d %H:%M:%S.%f')[:-5]} TT_JD={t.tt!r}{extra}")


t0, t1 = ts.utc(2024, 1, 1), ts.utc(2025, 1, 1)
times, kinds = almanac.find_discrete(t0, t1, almanac.seasons(eph))
for t, k in zip(times, kinds):
    show(f"season {almanac.SEASON_EVENTS[k]!r:20}", t)

for name, start, end in [("mars", (2020, 1, 1), (2023, 1, 1)), ("jupiter barycenter", (2023, 1, 1), (2024, 1, 1)),
                         ("venus", (2023, 1, 1), (2024, 1, 1))]:
    f = almanac.oppositions_conjunctions(eph, eph[name])
    times, kinds = almanac.find_discrete(ts.utc(*start), ts.utc(*end), f)
    for t, k in zip(times, kinds):
        show(f"{name:18} {'opposition' if k == 1 else 'conjunction':11}", t)

sun, earth = eph["sun"], eph["earth"]
for name, year in [("venus", 2023), ("mercury", 2024)]:
    planet = eph[name]

    def separation_deg(t):
        e = earth.at(t)
        return e.observe(sun).apparent().separation_from(e.observe(planet).apparent()).degrees

    separation_deg.step_days = 1.0
    times, values = find_maxima(ts.utc(year, 1, 1), ts.utc(year + 1, 1, 1), separation_deg, epsilon=1.0 / 86400)
    for t, v in zip(times, values):
        show(f"{name:18} elongation max", t, f" deg={v!r}")

# almanac.oppositions_conjunctions compares ecliptic_latlon() longitudes, which
# are on the J2000 ecliptic. The same search on the true ecliptic and equinox of
# date (skyfield.framelib.ecliptic_frame), refined by find_discrete to 1 ms:
from skyfield.framelib import ecliptic_frame


def longitude_class(target, sought_deg):
    def f(t):
        e = earth.at(t)
        _, slon, _ = e.observe(sun).apparent().frame_latlon(ecliptic_frame)
        _, tlon, _ = e.observe(target).apparent().frame_latlon(ecliptic_frame)
        return (((tlon.degrees - slon.degrees - sought_deg) % 360.0) < 180.0).astype(int)

    f.step_days = 10
    return f


for name, start, end, sought in [("mars", (2020, 1, 1), (2023, 1, 1), 180.0), ("mars", (2020, 1, 1), (2023, 1, 1), 0.0),
                                 ("jupiter barycenter", (2023, 1, 1), (2024, 1, 1), 180.0),
                                 ("jupiter barycenter", (2023, 1, 1), (2024, 1, 1), 0.0),
                                 ("venus", (2023, 1, 1), (2025, 1, 1), 0.0)]:
    times, kinds = almanac.find_discrete(ts.utc(*start), ts.utc(*end), longitude_class(eph[name], sought))
    for t, k in zip(times, kinds):
        if k == 0:  # the difference rises through the sought value (the other change is the wrap)
            show(f"{name:18} of date {sought:5.1f}", t)
