#!/usr/bin/env python3
"""Writes the example site of examples/site: two surveys, a road and the job that works them.

The site is made up: 600 m by 400 m of hillside north of a stream, in a zone whose coordinates
carry the 38 of their band, surveyed once before and once after a platform was cut into the hill,
with an access road that climbs from the west end of the valley to the platform. The same run
always writes the same bytes: python3 examples/make_site.py
"""

import math
import pathlib
import random

EAST0, NORTH0 = 38500000.0, 3400000.0  # South-west corner of the site.
WIDTH, HEIGHT = 600.0, 400.0
SPACING = 8.0  # Of the first survey's points, before their scatter.

PAD = (380.0, 250.0, 470.0, 310.0)  # The platform: west, south, east, north, from the corner.
PAD_LEVEL = 158.0
CUT_SLOPE, FILL_SLOPE = 1.0, 1.5  # Horizontal run per metre of height of the batters.

# The road: its horizontal intersection points, from the corner, with the transition length,
# radius, superelevation and widening of each inner one; and its profile.
ROAD_POINTS = [(10.0, 40.0), (210.0, 75.0), (330.0, 215.0), (415.0, 250.0)]
ROAD_CURVES = [(30.0, 120.0, 0.04, 0.5), (25.0, 100.0, 0.04, 0.6)]
PAVEMENT = "7,0.02,0,0.75,0.03"  # Width, cross slope, rotation about the centre, shoulder.
SECTION_INTERVAL = 25.0
STAKE_INTERVAL = 10.0


def Thalweg(east):
    """North of the stream's bed, and its level, at `east`."""
    return 150.0 + 28.0 * math.sin(east / 110.0), 124.0 - 0.012 * east


def Ground(east, north):
    """The ground before the works: a valley, the hill to its north and a gentler slope south."""
    bed_north, bed_level = Thalweg(east)
    across = north - bed_north
    banks = 5.0 * (1.0 - math.exp(-((across / 22.0) ** 2)))
    slope = 0.085 * across if across > 0 else -0.035 * across
    hill = 30.0 * math.exp(-((east - 440.0) ** 2 + (north - 360.0) ** 2) / (2 * 120.0**2))
    ripple = 0.6 * math.sin(east / 37.0) * math.cos(north / 29.0)
    return bed_level + banks + slope + hill + ripple


def OutsidePad(east, north):
    """How far a place lies outside the platform, in plan; 0 on it."""
    west, south, far_east, far_north = PAD
    de = max(west - east, 0.0, east - far_east)
    dn = max(south - north, 0.0, north - far_north)
    return math.hypot(de, dn)


def GroundAfter(east, north):
    """The ground after the works: the platform, its cut and fill batters, and beyond them as it was."""
    before = Ground(east, north)
    away = OutsidePad(east, north)
    if before >= PAD_LEVEL:
        return min(before, PAD_LEVEL + away / CUT_SLOPE)
    return max(before, PAD_LEVEL - away / FILL_SLOPE)


def Scattered(rng, west, south, east, north, spacing, jitter):
    """A grid of places over a rectangle, each moved at random as a rod man would stand."""
    places = []
    columns = int(round((east - west) / spacing))
    rows = int(round((north - south) / spacing))
    for row in range(rows + 1):
        for column in range(columns + 1):
            # Along the edges the rod stays on the edge, so that the outline is straight.
            e = west + column * spacing + rng.uniform(-jitter, jitter)
            n = south + row * spacing + rng.uniform(-jitter, jitter)
            if column in (0, columns):
                e = west + column * spacing
            if row in (0, rows):
                n = south + row * spacing
            places.append((min(max(e, west), east), min(max(n, south), north)))
    return places


def StreamLine():
    """The stream's bed from the west edge to the east edge, a vertex every 10 m or so."""
    return [(e, Thalweg(e)[0]) for e in [i * 10.0 for i in range(61)]]


def FirstSurvey(rng):
    stream = StreamLine()
    places = [p for p in Scattered(rng, 0, 0, WIDTH, HEIGHT, SPACING, 2.5)
              if min(math.dist(p, s) for s in stream) > 3.0]
    return [(e, n, Ground(e, n)) for e, n in stream + places], stream


def PadOutline(margin):
    west, south, east, north = PAD
    return [(west - margin, south - margin), (east + margin, south - margin),
            (east + margin, north + margin), (west - margin, north + margin)]


def Changed(east, north):
    return abs(GroundAfter(east, north) - Ground(east, north)) > 0.005


def SecondSurvey(rng, first):
    """The works, with the platform's edges and a grid over what changed, tied in to a strip of
    untouched ground whose points are those of the first survey."""
    west, south, east, north = PAD
    margin = 40.0
    grid = Scattered(rng, west - margin, south - margin, east + margin, north + margin, 5.0, 1.2)
    grid = [p for p in grid if Changed(*p) and (OutsidePad(*p) > 0.5 or OutsidePad(*p) == 0.0)]
    edges = []
    outline = PadOutline(0.0)
    for (ae, an), (be, bn) in zip(outline, outline[1:] + outline[:1]):
        steps = int(math.dist((ae, an), (be, bn)) // 5)
        edges += [(ae + (be - ae) * i / steps, an + (bn - an) * i / steps) for i in range(steps)]
    new = [(e, n, GroundAfter(e, n)) for e, n in edges + grid]
    untouched = [(e, n, z) for e, n, z in first
                 if west - margin <= e <= east + margin and south - margin <= n <= north + margin
                 and min(math.dist((e, n), p) for p in grid + edges) > 3.0]
    return new + untouched


def Azimuth(a, b):
    """Degrees clockwise from north, from a to b, both (east, north)."""
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def Deflections():
    result = []
    for a, b, c in zip(ROAD_POINTS, ROAD_POINTS[1:], ROAD_POINTS[2:]):
        turn = Azimuth(b, c) - Azimuth(a, b)
        result.append((turn + 180.0) % 360.0 - 180.0)
    return result


def Centreline(step=2.0):
    """The road's centre, every `step` metres of chainage, found by following its curvature:
    straight, a transition whose curvature grows evenly, the circle, and the transition back."""
    pieces = []  # (length, curvature at start, curvature at end), curvature positive to the right
    for (length, radius, _, _), turn, a, b in zip(ROAD_CURVES, Deflections(), ROAD_POINTS,
                                                  ROAD_POINTS[1:]):
        delta = math.radians(abs(turn))
        p = length**2 / (24 * radius) - length**4 / (2688 * radius**3)
        q = length / 2 - length**3 / (240 * radius**2)
        tangent = (radius + p) * math.tan(delta / 2) + q
        arc = radius * delta - length
        assert arc > 0, "the transitions overlap"
        sign = 1.0 if turn > 0 else -1.0
        pieces.append((tangent, [(length, 0.0, sign / radius), (arc, sign / radius, sign / radius),
                                 (length, sign / radius, 0.0)]))
    legs = [math.dist(a, b) for a, b in zip(ROAD_POINTS, ROAD_POINTS[1:])]
    straights = []
    for i, leg in enumerate(legs):
        used = (pieces[i - 1][0] if i > 0 else 0.0) + (pieces[i][0] if i < len(pieces) else 0.0)
        assert leg > used, "the curves overlap"
        straights.append(leg - used)
    plan = []
    for i, straight in enumerate(straights):
        plan.append((straight, 0.0, 0.0))
        if i < len(pieces):
            plan += pieces[i][1]

    east, north = ROAD_POINTS[0]
    heading = math.radians(Azimuth(ROAD_POINTS[0], ROAD_POINTS[1]))
    fine = 0.01
    places, travelled, next_mark = [(east, north)], 0.0, step
    for length, k0, k1 in plan:
        count = max(1, int(round(length / fine)))
        ds = length / count
        for i in range(count):
            mid = k0 + (k1 - k0) * (i + 0.5) / count
            half = heading + mid * ds / 2
            east += ds * math.sin(half)
            north += ds * math.cos(half)
            heading += mid * ds
            travelled += ds
            if travelled >= next_mark - 1e-9:
                places.append((east, north))
                next_mark += step
    if math.dist(places[-1], (east, north)) > 1e-6:
        places.append((east, north))
    return places, travelled


def Profile(length):
    """Vertical intersection points (chainage, elevation, radius): a climb to the platform."""
    start = round(Ground(*ROAD_POINTS[0]) + 0.6, 2)
    return [(0.0, start, None), (160.0, start + 6.0, 1500.0), (360.0, 154.5, 2500.0),
            (math.floor(length), PAD_LEVEL, None)]


def Number(value, decimals=3):
    text = f"{value:.{decimals}f}".rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def PointFile(points):
    lines = [f"{i},,{Number(EAST0 + e)},{Number(NORTH0 + n)},{Number(z)}"
             for i, (e, n, z) in enumerate(points, start=1)]
    return "".join(line + "\r\n" for line in lines)


def RoadFile(length):
    """Surveyors' frame: X north, Y east."""
    lines = [f"{PAVEMENT},{len(ROAD_POINTS)}"]
    lines += [f"{Number(NORTH0 + n)},{Number(EAST0 + e)}" for e, n in ROAD_POINTS]
    lines.append("0")
    for (length_s, radius, superelevation, widening), turn in zip(ROAD_CURVES, Deflections()):
        lines.append(f"{Number(length_s)},{Number(radius)},{Number(superelevation)},"
                     f"{Number(widening)},{Number(turn, 6)}")
    profile = Profile(length)
    lines.append(f"{len(profile)},{Number(profile[0][0])},{Number(profile[0][1])}")
    for chainage, level, radius in profile[1:-1]:
        lines.append(f"{Number(chainage)},{Number(level)},{Number(radius)}")
    lines.append(f"{Number(profile[-1][0])},{Number(profile[-1][1])}")
    return "".join(line + "\r\n" for line in lines)


def Typed(places):
    return " ".join(f"{Number(EAST0 + e)},{Number(NORTH0 + n)}" for e, n in places)


def Job(stream, centre, length):
    """The console script: each step as a surveyor would take it."""
    start = Typed(centre[:1])
    sections_at = f"{Number(EAST0 + WIDTH + 60)}"
    return f"""\
# The example job: two surveys of a hillside, a platform cut into it, and its access road.
# Run it from the folder that holds its data files: geoplanix job.txt

# The first survey: each point labelled with its elevation, in text 1 m high.
layer 测点
GCZanGaoCeng
1
survey-before.dat

# The terrain model, and the stream bed as a terrain line that its triangles keep to. The
# triangles that the line changes are drawn again on the current layer: the model's.
layer 地形
ExtendTriangleByFile
survey-before.dat
2
layer 地形线
pline {Typed(stream)}
layer 地形
YuSuTriangle
last

# Contours at every metre from the model.
GC_DengGaoXian
layer 地形

1

# The model into a network file, for the volumes.
GC_Save3Dpoly
layer 地形

before.sjw

# The second survey, after the works, into a network file of its own, and out of sight.
layer 二期
ExtendTriangleByFile
survey-after.dat
2
GC_Save3Dpoly
layer 二期

after.sjw
layer 0
CloseObjectLayer
last

# The cut and fill between the two surveys.
GC_DTM_TiJi
2
before.sjw
2
after.sjw

# Cross-sections every {Number(SECTION_INTERVAL)} m along the road's centreline, from the survey
# points, 30 m to each side, drawn east of the plan at 1:1000 across and 1:500 in height.
layer 中线
pline {Typed(centre)}
layer 断面
PiLiangSectionByPoint
{start}
Txbqilicheng=0
TxbLichengjianju={Number(SECTION_INTERVAL)}
TbxCadianjianju=2
Duanmianleftkuan=30
Duanmianrightkuan=30
click PiLiHuiTu_HuiDuanMianXian
click CmbOK
fmHuiDuanMian_HenBiLi=1000
fmHuiDuanMian_ZongBiLi=500
fmHuiDuanMian_HenZuoBiao={sections_at}
fmHuiDuanMian_ZongZuoBiao={Number(NORTH0 + HEIGHT - 40)}
TextBox8=5
TextBox9=90
TextBox10=110
click CommandButton2

# The stake-out: the centre every {Number(STAKE_INTERVAL)} m, with its design elevations, plotted.
layer 放样
LianXu
0
road.dat
{Number(STAKE_INTERVAL)}
0
N
Y

# The plan as it is printed: contours and spot heights, the model kept but out of sight.
layer 0
CloseObjectLayer
{Typed([(0.0, 0.0)])}
save site.dxf
"""


def main():
    folder = pathlib.Path(__file__).resolve().parent / "site"
    folder.mkdir(exist_ok=True)
    rng = random.Random(20240917)
    before, stream = FirstSurvey(rng)
    after = SecondSurvey(rng, before)
    centre, length = Centreline()
    files = {
        "survey-before.dat": PointFile(before),
        "survey-after.dat": PointFile(after),
        "road.dat": RoadFile(length),
        "job.txt": Job(stream, centre, length),
    }
    for name, text in files.items():
        (folder / name).write_bytes(text.encode("utf-8"))
    print(f"{len(before)} and {len(after)} survey points, a road of {length:.3f} m, in {folder}")


if __name__ == "__main__":
    main()
