#!/usr/bin/python3
# Reference values of the two integrated refraction models.
#
# Hohenkerk-1985: palRefro of the Starlink PAL library (Debian
# libstarlink-pal-dev), called through ctypes, with the engine's default
# atmosphere: 15 C, 1013.25 hPa at the observer, relative humidity 0.8,
# wavelength 100 um (palRefro switches to its radio formula at 100 um and
# above, so the optical value is taken just below it: 99.999 um), lapse rate
# 0.0065 K/m, latitude 49 deg, precision 1e-10.
#
# VEXA2021-Numerical: the ray equations of the model (layered standard
# atmosphere, refractive index of moist air, y = (height, slope) against the
# horizontal distance, invariant n r cos e) integrated with SciPy's
# solve_ivp DOP853 (rtol 1e-10, atol 1e-12) in the same 5-km pieces.
# Equatorial radius 6378.137 km.
# Run: /usr/bin/python3 integrated_refraction.py
import ctypes, math
import numpy as np
from scipy.integrate import solve_ivp

pal = ctypes.CDLL('libstarlink_pal.so.0')
pal.palRefro.argtypes = [ctypes.c_double] * 9 + [ctypes.POINTER(ctypes.c_double)]
def refro(zd_deg, hm, lat_deg=49.0, wl=99.999):
    out = ctypes.c_double()
    pal.palRefro(math.radians(zd_deg), hm, 288.15, 1013.25, 0.8, wl, math.radians(lat_deg), 0.0065, 1e-10,
                 ctypes.byref(out))
    return math.degrees(out.value) * 3600.0

RE = 6378.137
LAYERS = [(0, 11, -6.5), (11, 20, 0), (20, 32, 1.0), (32, 47, 2.8), (47, 51, 0), (51, 71, -2.8),
          (71, 84.8, -2.0), (84.8, 100, 0)]
RD = 287.0668254872512

def psi(T):
    return math.exp(1.2378847e-5 * T * T - 0.019121316 * T + 33.93711047 - 6343.1645 / T) if T > 150 else 0.0

def index_of_air(p, t, rh, lam):
    T = t + 273.15
    q = p / 100.0
    if q <= 10:
        return 1 + (p / T / RD) * 0.0002771169999999934 / 1.2249404658855134
    f = 1.00062 + 3.14e-6 * q + 5.6e-7 * t * t
    xw = f * rh * psi(T) / (100 * q)
    s2 = 1 / lam ** 2
    Z = (1 - (q / T) * (1.58123e-4 - 2.9331e-6 * t + 1.1043e-8 * t * t + (5.707e-4 - 2.051e-6 * t) * xw
                        + (1.9898e-2 - 2.376e-4 * t) * xw * xw) + (q / T) ** 2 * (1.83e-7 - 7.65e-5 * xw * xw))
    na = 1 + 1e-8 * (5792105 / (238.0185 - s2) + 167917 / (57.362 - s2))
    nw = 1 + 1e-8 * 1.022 * (295.235 + 2.6422 * s2 - 0.03238 * s2 ** 2 + 0.004028 * s2 ** 3)
    return (1 + (na - 1) * ((1 - xw) * q / 1013.25 * 288.15 / T * 0.9995922115359966 / Z)
            + (nw - 1) * (q * xw / 13.33 * 293.15 / T * 0.9992823204184842 / Z))

def n_at(z, P=1013.25, t0=15.0, lam=100.0, rh=0.8):
    H = z * (1 - z / RE)
    if H > 100:
        return 1.0
    psi0 = psi(t0 + 273.15)
    t, p = t0, 100 * P
    for i, (base, top, L) in enumerate(LAYERS):
        last = top >= H
        span = (H if last else top) - base
        if L != 0:
            nt = t + L * span
            k = 9806.65 / (-L * RD)
            rho = (nt + 273.15) / (t + 273.15)
            pn = p * rho ** k
            if i == 0:
                pn -= (psi0 * rh * 0.37801025428556634 * k / (20 - k)) * (rho ** 20 - rho ** k)
            t, p = nt, pn
        else:
            p *= math.exp(-9.80665 * 1000 * span / ((t + 273.15) * RD))
        if last:
            break
    return index_of_air(p, t, rh, lam)

def vexa(zd, h=0.0):
    e = math.radians(90 - zd)
    K = n_at(h) * (RE + h) * math.cos(e)
    N = int((-(RE + h) * math.sin(e) + math.sqrt((RE + 120) ** 2 - ((RE + h) * math.cos(e)) ** 2)) / 5) + 1
    dx = 5 * math.sin(math.radians(zd))
    def rhs(x, y):
        z = y[0]
        nz = n_at(z)
        dn = (8 * (n_at(z + 0.05) - n_at(z - 0.05)) + (n_at(z - 0.1) - n_at(z + 0.1))) / 0.6000000000000001
        r = RE + z
        return [y[1], (r / RE ** 2) * (nz * dn * r ** 3 / K ** 2 + 2 * nz ** 2 * r ** 2 / K ** 2 - 1)]
    y = [h, (h + RE) * math.tan(e) / RE]
    x = 0.0
    for i in range(1, N + 1):
        sol = solve_ivp(rhs, (x, i * dx), y, method='DOP853', rtol=1e-10, atol=1e-12)
        x, y = sol.t[-1], sol.y[:, -1]
    return math.degrees(x / RE - math.atan(y[1] * RE / (y[0] + RE)) + e), N

for zd in (45, 80, 85, 90):
    print('palRefro sea level, z = %d deg: %.4f arcsec' % (zd, refro(zd, 0.0)))
print('palRefro 4205 m, lat 19.8207, z = 90 deg: %.4f arcsec' % refro(90, 4205.0, 19.8207))
for zd in (45, 80, 90):
    r, N = vexa(zd)
    print('DOP853 sea level, z = %d deg: %.4f arcsec (%d pieces)' % (zd, r * 3600, N))
r, N = vexa(90, 4.205)
print('DOP853 4205 m, z = 90 deg: %.4f arcsec (%d pieces)' % (r * 3600, N))
