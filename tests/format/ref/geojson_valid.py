"""Checks GeoJSON features written by the library against RFC 7946 and shapely.

Usage: geojson_valid.py FILE. FILE holds a FeatureCollection. For every
feature: shapely must accept the geometry as valid (is_valid); every position
must have longitude in [-180, 180] and latitude in [-90, 90]; no segment may
span more than 180 degrees of longitude (a segment crossing the antimeridian),
except the edge along a pole of a polar cap;
every polygon ring must be closed and hold at least four positions; the
right-hand rule of RFC 7946 (section 3.1.6): exterior rings counter-clockwise
and holes clockwise in longitude and latitude, except the rings routed around
a pole (those holding an edge along latitude +-90), whose turn in the plane
depends on the way round the pole and not on the area.
Prints one line per fault and exits 1 when there is any, 0 otherwise.
"""
import json
import sys

from shapely.geometry import LinearRing, shape
from shapely.validation import explain_validity


def lines_of(geometry):
    kind = geometry["type"]
    if kind == "MultiLineString":
        return [(line, False) for line in geometry["coordinates"]]
    if kind == "MultiPolygon":
        return [(ring, True) for polygon in geometry["coordinates"] for ring in polygon]
    raise ValueError("unexpected geometry type " + kind)


def rings_of(geometry):
    """(ring, exterior) for every ring of the polygons."""
    if geometry["type"] != "MultiPolygon":
        return []
    return [(ring, i == 0) for polygon in geometry["coordinates"] for i, ring in enumerate(polygon)]


def along_pole(a, b):
    # Along a pole (latitude +-90) the edge from 180 to -180 is the pole itself.
    return a[1] == b[1] and abs(a[1]) == 90.0


def routed_around_pole(ring):
    return any(along_pole(a, b) and a[0] != b[0] for a, b in zip(ring, ring[1:]))


def main(path):
    with open(path) as f:
        collection = json.load(f)
    faults = []
    for feature in collection["features"]:
        name = feature.get("properties", {}).get("name", "?")
        if feature.get("type") != "Feature":
            faults.append(name + ": not a Feature")
            continue
        geometry = feature["geometry"]
        geom = shape(geometry)
        if not geom.is_valid:
            faults.append(name + ": invalid geometry: " + explain_validity(geom))
        for positions, is_ring in lines_of(geometry):
            for lon, lat, *_ in positions:
                if not (-180.0 <= lon <= 180.0 and -90.0 <= lat <= 90.0):
                    faults.append("%s: position out of range (%r, %r)" % (name, lon, lat))
            for p, q in zip(positions, positions[1:]):
                if abs(p[0] - q[0]) > 180.0 and not along_pole(p, q):
                    faults.append("%s: segment crosses the antimeridian (%r -> %r)" % (name, p[0], q[0]))
            if is_ring and (len(positions) < 4 or positions[0] != positions[-1]):
                faults.append(name + ": ring not closed or shorter than 4 positions")
        for ring, exterior in rings_of(geometry):
            if len(ring) < 4 or routed_around_pole(ring):
                continue
            if LinearRing([p[:2] for p in ring]).is_ccw != exterior:
                faults.append("%s: %s ring turns %s" % (name, "exterior" if exterior else "interior",
                                                        "clockwise" if exterior else "counter-clockwise"))
    for fault in faults:
        print(fault)
    print("%d features checked, %d faults" % (len(collection["features"]), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
