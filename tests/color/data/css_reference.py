#!/usr/bin/env python3
"""Reference values of the sixteen CSS basic colours in the modern spaces.

An implementation of its own of the CSS Color 4 sample formulas (exact rational
matrices, Python floats elsewhere), independent of the C++ code under test. It
prints the rows of tst_ModernSpaces' BasicColours_data table, rounded to 6 decimals.
"""
from fractions import Fraction as F
import math

BASIC = [("black", 0x000000), ("silver", 0xC0C0C0), ("gray", 0x808080), ("white", 0xFFFFFF),
         ("maroon", 0x800000), ("red", 0xFF0000), ("purple", 0x800080), ("fuchsia", 0xFF00FF),
         ("green", 0x008000), ("lime", 0x00FF00), ("olive", 0x808000), ("yellow", 0xFFFF00),
         ("navy", 0x000080), ("blue", 0x0000FF), ("teal", 0x008080), ("aqua", 0x00FFFF)]

SRGB_TO_XYZ = [[F(506752, 1228815), F(87881, 245763), F(12673, 70218)],
               [F(87098, 409605), F(175762, 245763), F(12673, 175545)],
               [F(7918, 409605), F(87881, 737289), F(1001167, 1053270)]]
XYZ_TO_P3 = [[F(446124, 178915), F(-333277, 357830), F(-72051, 178915)],
             [F(-14852, 17905), F(63121, 35810), F(423, 17905)],
             [F(11844, 330415), F(-50337, 660830), F(316169, 330415)]]
D65_TO_D50 = [[1.0479297925449969, 0.022946870601609652, -0.05019226628920524],
              [0.02962780877005599, 0.9904344267538799, -0.017073799063418826],
              [-0.009243040646204504, 0.015055191490298152, 0.7518742814281371]]
LMS = [[0.4122214708, 0.5363325363, 0.0514459929],
       [0.2119034982, 0.6806995451, 0.1073969566],
       [0.0883024619, 0.2817188376, 0.6299787005]]
LAB = [[0.2104542553, 0.7936177850, -0.0040720468],
       [1.9779984951, -2.4285922050, 0.4505937099],
       [0.0259040371, 0.7827717662, -0.8086757660]]


def mul(m, v):
    return [sum(float(m[i][j]) * v[j] for j in range(3)) for i in range(3)]


def lin(c):
    c /= 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def enc(x):
    return x * 12.92 if x <= 0.0031308 else 1.055 * x ** (1 / 2.4) - 0.055


def polar(l, a, b, eps):
    c = math.hypot(a, b)
    h = math.degrees(math.atan2(b, a)) % 360 if c >= eps else float("nan")
    return [l, c, h]


def spaces(rgb):
    r, g, b = (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255
    linear = [lin(r), lin(g), lin(b)]
    xyz = mul(SRGB_TO_XYZ, linear)
    d50 = mul(D65_TO_D50, xyz)
    white = [0.3457 / 0.3585, 1.0, (1 - 0.3457 - 0.3585) / 0.3585]
    k, e = 24389 / 27, 216 / 24389
    f = [v / w for v, w in zip(d50, white)]
    f = [t ** (1 / 3) if t > e else (k * t + 16) / 116 for t in f]
    lab = [116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])]
    lms = [math.copysign(abs(v) ** (1 / 3), v) for v in mul(LMS, linear)]
    oklab = mul(LAB, lms)
    p3 = [enc(v) for v in mul(XYZ_TO_P3, xyz)]
    return {"lab": lab, "lch": polar(*lab, 0.0015), "oklab": oklab, "oklch": polar(*oklab, 4e-6),
            "xyz-d65": xyz, "xyz-d50": d50, "display-p3": p3, "srgb-linear": linear}


for name, rgb in BASIC:
    for space, v in spaces(rgb).items():
        text = ", ".join("qQNaN()" if math.isnan(x) else f"{x:.6f}" for x in v)
        print(f'    Row("{name} {space}", 0x{rgb:06X}, "{space}", {text});')
