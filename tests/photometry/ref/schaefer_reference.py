#!/usr/bin/python3
"""A second transcription of Schaefer's (1993) visibility model ("Sky and
Telescope" 1998 BASIC program VISLIMIT), written from the paper's formulas,
evaluated at five configurations given by their inputs (no ephemeris): the
observer's latitude (deg) and height (m), the Sun's right ascension alpha
(rad), the relative humidity RH (fraction), the direction's zenith distance Z,
the air mass X of that direction, the Sun's true elevation hS and its angle
rhoS from the direction, the Moon's elevation hM, angle rhoM and magnitude
mM, the city term bCity (nL) and the night equation (0: 1993, 1: 2001).

The aerosol factor takes ln of the humidity fraction, as the program's
ln(RH% / 100): (1 - 0.32 / ln RH)^(4/3).

Prints, per configuration, the inputs and every intermediate: kR, kA, kO,
k, XR, XA, XO, extinction, night, moon, twilight, day, B (nL), Ith.
Run: /usr/bin/python3 schaefer_reference.py > schaefer_reference.txt
"""
import math

D = math.pi / 180.0


def airmass_scatter(z_deg):
    return 1.0 / math.sqrt(1.0 - 0.96 * math.sin(z_deg * D) ** 2)


def scattering(rho):
    return (6.2e7 / rho ** 2 + 10 ** 5.36 * (1.06 + math.cos(rho * D) ** 2) + 10 ** (6.15 - rho / 40.0))


def model(c):
    phi = c['lat'] * D
    h = c['height_m'] / 1000.0
    kR = 0.1066 * math.exp(-h / 8.2)
    rh = c['RH']
    humidity = 1.0 if rh == 0 else (1.0 - 0.32 / math.log(rh)) ** (4.0 / 3.0)
    kA = 0.12 * math.exp(-h / 1.5) * humidity * (1.0 + 0.33 * math.sin(c['alpha']))
    kO = 0.031 * (3.0 + 0.4 * (phi * math.cos(c['alpha']) - math.cos(3.0 * phi))) / 3.0
    k = kA + kR + kO
    Z = c['Z']
    cz = math.cos(Z * D)

    def comp(H):
        return 1.0 / (cz + 0.01 * math.sqrt(H) * math.exp(-30.0 * cz / math.sqrt(H)))

    XR, XA = comp(8.2), comp(1.5)
    XO = 1.0 / math.sqrt(1.0 - (math.sin(Z * D) / (1.0 + 20.0 / 6378.0)) ** 2)
    ext = kR * XR + kA * XA + kO * XO
    X = c['X']
    fade = 1.0 - 10 ** (-0.4 * k * X)
    if c['night'] == 0:
        night = 180.0 * 10 ** (-0.4 * k * X) * (0.4 + 0.6 * airmass_scatter(Z))
    else:
        d = 10 ** (-0.4 * kR * XR)
        night = 120.0 * (d * (0.4 + 0.6 * airmass_scatter(Z)) + 1.0 - d)
    XM = airmass_scatter(90.0 - c['hM'])
    moon = (scattering(c['rhoM']) * 10 ** (-0.4 * (c['mM'] + 16.57 + k * XM)) * fade) if c['hM'] >= 0 else 0.0
    twi = 10 ** (8.45 + 0.4 * c['hS']) * max(10 ** (c['rhoS'] / 90.0 - 1.1), 1.0) * fade
    XS = airmass_scatter(90.0 - c['hS'])
    day = 11700.0 * scattering(c['rhoS']) * 10 ** (-0.4 * k * XS) * fade
    pos = lambda v: v if v > 0 else 0.0
    B = pos(night) + pos(moon) + min(pos(twi), pos(day)) + c['bCity']
    if math.log10(B) > 3.17:
        c1, c2 = 10 ** -5.9, 10 ** -8.35
    else:
        c1, c2 = 10 ** -1.9, 10 ** -9.8
    ith = c2 * (1.0 + math.sqrt(c1 * B)) ** 2
    return [kR, kA, kO, k, XR, XA, XO, ext, night, moon, twi, day, B, ith]


CONFIGS = [
    # dark site, moonless, Sun deep down
    dict(name='dark', lat=31.96, height_m=2100.0, alpha=1.2, RH=0.3, Z=0.0, X=1.0, hS=-40.0, rhoS=130.0,
         hM=-30.0, rhoM=120.0, mM=-10.0, bCity=0.0, night=0),
    # civil to nautical twilight, looking towards the Sun's side
    dict(name='twilight', lat=48.85, height_m=35.0, alpha=4.0, RH=0.5, Z=70.0, X=2.9, hS=-8.0, rhoS=25.0,
         hM=-5.0, rhoM=90.0, mM=-8.0, bCity=0.0, night=0),
    # daylight, Sun high
    dict(name='day', lat=-33.9, height_m=10.0, alpha=2.5, RH=0.8, Z=30.0, X=1.15, hS=40.0, rhoS=60.0,
         hM=20.0, rhoM=70.0, mM=-9.5, bCity=0.0, night=1),
    # moonlit night near full Moon
    dict(name='moonlit', lat=40.0, height_m=500.0, alpha=0.3, RH=0.6, Z=45.0, X=1.41, hS=-35.0, rhoS=150.0,
         hM=35.0, rhoM=40.0, mM=-12.6, bCity=0.0, night=0),
    # city sky, humid
    dict(name='city', lat=51.5, height_m=20.0, alpha=5.5, RH=0.95, Z=20.0, X=1.06, hS=-25.0, rhoS=110.0,
         hM=-10.0, rhoM=100.0, mM=-11.0, bCity=1500.0, night=1),
]
KEYS = ['lat', 'height_m', 'alpha', 'RH', 'Z', 'X', 'hS', 'rhoS', 'hM', 'rhoM', 'mM', 'bCity', 'night']
print('# name, inputs (' + ', '.join(KEYS) + '),')
print('# then kR, kA, kO, k, XR, XA, XO, extinction, night, moon, twilight, day, B, Ith')
for c in CONFIGS:
    print('{"%s", {%s}, {%s}},' % (c['name'], ', '.join('%.17g' % c[k] for k in KEYS),
                                  ', '.join('%.17g' % v for v in model(c))))
print('# anchor: kA at sea level, RH 0.5, alpha 0 =', 0.12 * (1.0 - 0.32 / math.log(0.5)) ** (4.0 / 3.0))
