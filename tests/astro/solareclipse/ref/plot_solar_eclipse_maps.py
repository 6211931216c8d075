#!/usr/bin/python3
# Draws the maps of solar eclipse documents for a look by eye: the shadow
# paths ("visibilityPaths", filled) and the lines ("visibilityLines", one
# colour per line kind) over the world's coastlines, on a plate carree map of
# the world and on azimuthal equidistant maps around each pole (down to 30
# degrees of latitude), where what the antimeridian and the poles cut must
# join again.
#
# Input: documents of the "SolarEclipse" table written by the test
# SolarEclipseDocument.DISABLED_WriteDocumentsOfTheMaps (one eclipse each);
# the coastlines of `gmt coast -R-180/180/-90/90 -Dc -W -M` (Debian gmt and
# gmt-gshhg-low). Output: one PNG per document, beside it in the build folder.
# Run: test_tablegenerator --gtest_also_run_disabled_tests \
#        --gtest_filter='*DISABLED_WriteDocumentsOfTheMaps'
#      /usr/bin/python3 plot_solar_eclipse_maps.py build/tests/tablegenerator/solareclipse_map_*.json
import json
import math
import os
import subprocess
import sys

import matplotlib
matplotlib.use('Agg')
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.patches import Polygon  # noqa: E402

COLOURS = {'central': 'black', 'limitNorth': 'tab:blue', 'limitSouth': 'tab:cyan',
           'beginSunRise': 'tab:green', 'beginSunSet': 'tab:olive', 'endSunRise': 'tab:red',
           'endSunSet': 'tab:pink', 'maximumSunRise': 'tab:purple', 'maximumSunSet': 'tab:brown'}
FILLS = {'umbra': ('tab:red', 0.45), 'penumbra': ('gold', 0.25)}


def coastlines():
    text = subprocess.run(['gmt', 'coast', '-R-180/180/-90/90', '-Dc', '-W', '-M'],
                          check=True, capture_output=True, text=True).stdout
    segments, current = [], []
    for line in text.splitlines():
        if line.startswith('>'):
            if current:
                segments.append(current)
            current = []
        elif line.strip():
            lon, lat = (float(x) for x in line.split()[:2])
            current.append((lon, lat))
    if current:
        segments.append(current)
    return segments


def polar(sign):
    # Azimuthal equidistant around the pole of that sign: (lon, lat) -> plane, 0 degrees downwards.
    def f(lon, lat):
        r = 90.0 - sign * lat
        a = math.radians(lon)
        return r * math.sin(a), -sign * r * math.cos(a)
    return f


def plate_carree(lon, lat):
    return lon, lat


def draw_on(ax, eclipse, coast, project, keep):
    def xy(points):
        pts = [project(p[0], p[1]) for p in points if keep(p[1])]
        return [p[0] for p in pts], [p[1] for p in pts]
    for seg in coast:
        x, y = xy(seg)
        ax.plot(x, y, color='0.55', lw=0.5)
    paths = eclipse['visibilityPaths'] or {'features': []}
    for feature in paths['features']:
        colour, alpha = FILLS.get(feature['properties']['name'], ('grey', 0.3))
        for polygon in feature['geometry']['coordinates']:
            # A ring wholly outside a polar map would enclose all of it in that projection.
            if not any(keep(p[1]) for p in polygon[0]):
                continue
            ring = [project(p[0], p[1]) for p in polygon[0]]
            # Routed around the other pole, the ring's inside is the outside of this map: only its edge.
            other = any(not keep(p[1]) and abs(p[1]) == 90.0 for p in polygon[0])
            ax.add_patch(Polygon(ring, closed=True, facecolor='none' if other else colour, alpha=alpha,
                                 edgecolor=colour, lw=0.8))
    lines = eclipse['visibilityLines'] or {'features': []}
    seen = set()
    for feature in lines['features']:
        name = feature['properties']['name']
        for line in feature['geometry']['coordinates']:
            x, y = xy(line)
            ax.plot(x, y, color=COLOURS.get(name, 'grey'), lw=1.4, label=None if name in seen else name)
            seen.add(name)
    where = eclipse['events']['greatest']['location']['geometry']['coordinates']
    if keep(where[1]):
        x, y = project(where[0], where[1])
        ax.plot([x], [y], marker='*', color='k', ms=10, label='greatest')


def draw(path, coast):
    with open(path) as f:
        document = json.load(f)
    eclipse = document['solareclipse'][0]
    fig = plt.figure(figsize=(14, 12.5))
    world = fig.add_axes([0.04, 0.42, 0.92, 0.55])
    draw_on(world, eclipse, coast, plate_carree, lambda lat: True)
    world.set_xlim(-180, 180)
    world.set_ylim(-90, 90)
    world.set_aspect('equal')
    world.set_xticks(range(-180, 181, 30))
    world.set_yticks(range(-90, 91, 30))
    world.grid(color='0.85', lw=0.4)
    world.set_title('%s %s' % (eclipse['type'], eclipse['calendarDate']))
    world.legend(loc='lower left', fontsize=8, ncol=2)
    for i, sign in enumerate((1, -1)):
        ax = fig.add_axes([0.08 + 0.46 * i, 0.02, 0.38, 0.38])
        draw_on(ax, eclipse, coast, polar(sign), lambda lat, s=sign: s * lat >= 30.0)
        ax.set_xlim(-62, 62)
        ax.set_ylim(-62, 62)
        ax.set_aspect('equal')
        ax.set_xticks([])
        ax.set_yticks([])
        ax.set_title(('north' if sign > 0 else 'south') + ' of %+d, 0 E at the bottom' % (30 * sign), fontsize=9)
    out = os.path.splitext(path)[0] + '.png'
    fig.savefig(out, dpi=80)
    plt.close(fig)
    print(out)


if __name__ == '__main__':
    coast = coastlines()
    for p in sys.argv[1:]:
        draw(p, coast)
