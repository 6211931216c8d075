# Builds data/Tavo-coor-regions.dat, the installed locations file, from the
# Minor Planet Center's published observatory codes (data/obscodes/ObsCodes.json:
# east longitude in degrees, parallax constants rho*cos(phi'), rho*sin(phi') in
# Earth equatorial radii). ERFA's gc2gd turns the geocentric position into
# geodetic longitude, latitude (WGS84) and height. The parallax constants carry
# 5 to 6 decimals (6 to 60 m), so latitudes are good to about a second and
# heights to some tens of metres; the file keeps whole seconds and whole metres.
# Run from the repository root with /usr/bin/python3 (python3-erfa).
import json
import math

import erfa

A_KM = 6378.137  # the MPC's Earth radius for the parallax constants (6378.14 km)
SITES = [  # (MPC code, place name)
    ("007", "Valmont, Observatory"),  # the program's first-run place: Paris's coordinates
    ("000", "Greenwich, Royal Observatory"),
    ("007", "Paris, Observatory"),
    ("020", "Nice, Observatory"),
    ("511", "Haute-Provence, Observatory"),
    ("493", "Calar Alto, Observatory"),
    ("950", "La Palma, Roque de los Muchachos"),
    ("568", "Maunakea, Observatories"),
    ("675", "Palomar, Observatory"),
    ("695", "Kitt Peak, National Observatory"),
    ("309", "Cerro Paranal, ESO"),
    ("809", "La Silla, ESO"),
    ("413", "Siding Spring, Observatory"),
    ("B31", "Sutherland, SALT"),
    ("286", "Kunming, Yunnan Observatory"),
]


def sexagesimal(value_deg, positive, negative):
    side = positive if value_deg >= 0 else negative
    seconds = round(abs(value_deg) * 3600)
    return "%d %d %d %s" % (seconds // 3600, seconds // 60 % 60, seconds % 60, side)


codes = json.load(open("data/obscodes/ObsCodes.json"))
lines = ["; Observing places of the program: geodetic coordinates (WGS84) from the",
         "; Minor Planet Center's observatory codes, see data/locations/make_locations.py.", ""]
for code, name in SITES:
    site = codes[code]
    lon = math.radians(site["Longitude"])
    xyz = [A_KM * 1000 * site["cos"] * math.cos(lon), A_KM * 1000 * site["cos"] * math.sin(lon),
           A_KM * 1000 * site["sin"]]
    elong, phi, height = erfa.gc2gd(1, xyz)
    lon_deg = math.degrees(elong)
    if lon_deg > 180:
        lon_deg -= 360
    group = name.replace("%", "%25").replace(",", "%2C")
    lines += ["[%s]" % group, "altitude=%d" % round(max(height, 0.0)),
              "latitude=%s" % sexagesimal(math.degrees(phi), "N", "S"),
              "longitude=%s" % sexagesimal(lon_deg, "E", "W"), ""]
open("data/Tavo-coor-regions.dat", "w").write("\n".join(lines))
