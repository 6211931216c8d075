#!/usr/bin/python3
# Draws the maps of solar eclipse documents for a look by eye: the shadow
# paths ("visibilityPaths", filled) and the lines ("visibilityLines", one
# colour per line kind) over the world's coastlines, on a plate carree map.
#
# Input: documents of the "SolarEclipse" table written by the test
# SolarEclipseDocument.DISABLED_WriteDocumentsOfTheMaps (one eclipse each);
# the coastlines of `gmt coast -R-180/180/-90/90 -Dc -W -M` (Debian gmt and
# gmt-gshhg-low). Output: one PNG per document, beside it in the build folder.
# Run: test_tablegenerator --gtest_also_run_disabled_tests \
#        --gtest_filter='*DISABLED_WriteDocumentsOfTheMaps'
#      /usr/bin/python3 plot_solar_eclipse_maps.py build/tests/tablegenerator/solareclipse_map_*.json
import json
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


def draw(path, coast):
    with open(path) as f:
        document = json.load(f)
    eclipse = document['solareclipse'][0]
    fig, ax = plt.subplots(figsize=(14, 7.4))
    for seg in coast:
        ax.plot([p[0] for p in seg], [p[1] for p in seg], color='0.55', lw=0.5)
    paths = eclipse['visibilityPaths'] or {'features': []}
    for feature in paths['features']:
        name = feature['properties']['name']
        colour, alpha = FILLS.get(name, ('grey', 0.3))
        for polygon in feature['geometry']['coordinates']:
            ring = [p[:2] for p in polygon[0]]
            ax.add_patch(Polygon(ring, closed=True, facecolor=colour, alpha=alpha, edgecolor=colour, lw=0.8))
    lines = eclipse['visibilityLines'] or {'features': []}
    seen = set()
    for feature in lines['features']:
        name = feature['properties']['name']
        for line in feature['geometry']['coordinates']:
            ax.plot([p[0] for p in line], [p[1] for p in line], color=COLOURS.get(name, 'grey'), lw=1.4,
                    label=None if name in seen else name)
            seen.add(name)
    where = eclipse['events']['greatest']['location']['geometry']['coordinates']
    ax.plot([where[0]], [where[1]], marker='*', color='k', ms=10, label='greatest')
    ax.set_xlim(-180, 180)
    ax.set_ylim(-90, 90)
    ax.set_aspect('equal')
    ax.set_xticks(range(-180, 181, 30))
    ax.set_yticks(range(-90, 91, 30))
    ax.grid(color='0.85', lw=0.4)
    ax.set_title('%s %s' % (eclipse['type'], eclipse['calendarDate']))
    ax.legend(loc='lower left', fontsize=8, ncol=2)
    out = os.path.splitext(path)[0] + '.png'
    fig.savefig(out, dpi=90, bbox_inches='tight')
    plt.close(fig)
    print(out)


if __name__ == '__main__':
    coast = coastlines()
    for p in sys.argv[1:]:
        draw(p, coast)
