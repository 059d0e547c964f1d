"""Closed outlines, as lists of points with y down, for the scripts that draw pictures and films."""

import math


def oval(x, y, rx, ry=None, start=0, end=360, turn=0):
    ry = rx if ry is None else ry
    cos, sin = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    angles = (math.radians(start + (end - start) * i / 72) for i in range(73))
    offsets = ((rx * math.cos(a), ry * math.sin(a)) for a in angles)
    return [(x + u * cos - v * sin, y + u * sin + v * cos) for u, v in offsets]


def box(left, top, right, bottom, r=8):
    corners = ((right - r, bottom - r), (left + r, bottom - r), (left + r, top + r), (right - r, top + r))
    return [p for i, (x, y) in enumerate(corners) for p in oval(x, y, r, start=90 * i, end=90 * i + 90)]


def star(x, y, r, points=5, inner=0.5):
    spokes = ((r * (inner if i % 2 else 1), math.pi * i / points) for i in range(2 * points))
    return [(x + length * math.sin(a), y - length * math.cos(a)) for length, a in spokes]


def rounded(points):
    """Cuts the corners of a closed outline until it is smooth."""
    for _ in range(4):
        edges = zip(points, points[1:] + points[:1])
        points = [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t) for a, b in edges for t in (0.25, 0.75)]
    return points


def cloud(x, y, r):
    puffs = ((a, 0.85 + 0.22 * abs(math.sin(3.5 * a))) for a in (math.pi * i / 70 for i in range(140)))
    return [(x + r * size * math.cos(a), y + 0.55 * r * size * math.sin(a)) for a, size in puffs]
