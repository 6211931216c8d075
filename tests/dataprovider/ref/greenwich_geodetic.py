# Geodetic latitude and height of the MPC code 000 (Greenwich) on WGS84, from
# its parallax constants (cos 0.62411, sin 0.77873, in Earth equatorial radii
# of 6378.137 km), with ERFA's eraGc2gde. Output: greenwich_geodetic.out.
import math
import erfa

a = 6378.137
f = 0.0033528106647474805
lon = 0.0
x = math.cos(lon) * a * 0.62411
y = math.sin(lon) * a * 0.62411
z = a * 0.77873
elong, phi, height = erfa.gc2gde(a * 1000.0, f, [x * 1000.0, y * 1000.0, z * 1000.0])
print("lat_deg,height_km")
print(f"{math.degrees(phi):.17g},{height / 1000.0:.17g}")
