#!/usr/bin/python3
"""Works the example site with the console, in a fresh folder, and checks what must hold of the
results: the terrain model tiles the site, the cut and fill come near those of the ground that the
example's generator made, the stake-out lies on the centreline that the generator drew by its own
reckoning, and there is a section for every station.

    example_job.py CONSOLE EXAMPLES_FOLDER
"""

import math
import pathlib
import shutil
import subprocess
import sys
import tempfile

import ezdxf

SITE = (38500000.0, 3400000.0, 38500600.0, 3400400.0)  # West, south, east, north.
LENGTH_TOLERANCE = 0.01  # m, the sag of the drawn centreline's 2 m chords on the tightest curve.
VOLUME_TOLERANCE = 0.05  # Of the true volume, for models of points 5 m apart on the batters.


def RunJob(console, examples, folder):
    for data in (examples / "site").glob("*.dat"):
        shutil.copy(data, folder)
    run = subprocess.run([console, "--data-dir", "data", examples / "site" / "job.txt"],
                         cwd=folder, capture_output=True, text=True)
    print(run.stdout[-2000:])
    if run.returncode != 0 or run.stderr:
        sys.exit(f"the job ended with status {run.returncode}: {run.stderr}")


def Triangles(modelspace, layer):
    for polyline in modelspace.query(f'POLYLINE[layer=="{layer}"]'):
        corners = [v.dxf.location for v in polyline.vertices]
        if polyline.is_closed and len(corners) == 3:
            yield corners


def CheckTiling(modelspace, points):
    """Inside the site, no overlap (their areas add up to the site's), and as many triangles as
    Euler's formula gives for the points with so many on the outline."""
    west, south, east, north = SITE
    triangles = list(Triangles(modelspace, "地形"))
    area = 0.0
    for a, b, c in triangles:
        for p in (a, b, c):
            assert west <= p.x <= east and south <= p.y <= north, f"{p} lies off the site"
        signed = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2
        assert signed != 0, f"a flat triangle {a} {b} {c}"
        area += abs(signed)
    site = (east - west) * (north - south)
    assert abs(area - site) < 1e-6 * site, f"the triangles cover {area} m2 of {site}"
    outline = sum(1 for x, y in points if x in (west, east) or y in (south, north))
    expected = 2 * len(points) - outline - 2
    assert len(triangles) == expected, f"{len(triangles)} triangles, not {expected}"


def DistanceToPolyline(p, line):
    """The distance of p from the line, and the length along the line to its foot."""
    best, along, travelled = math.inf, 0.0, 0.0
    for a, b in zip(line, line[1:]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        t = max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length**2))
        d = math.hypot(a[0] + t * dx - p[0], a[1] + t * dy - p[1])
        if d < best:
            best, along = d, travelled + t * length
        travelled += length
    return best, along


def CheckStakeOut(modelspace, stations):
    """Station n lies on the centreline, 10 (n - 1) m from its start."""
    centreline = max(modelspace.query('LWPOLYLINE[layer=="中线"]'), key=len)
    line = [(x, y) for x, y, *_ in centreline.get_points()]
    assert len(stations) > 40, f"only {len(stations)} stations"
    for n, (x, y, _) in enumerate(stations):
        off, along = DistanceToPolyline((x, y), line)
        assert off < LENGTH_TOLERANCE, f"station {n + 1} lies {off} m off the centreline"
        assert abs(along - 10 * n) < LENGTH_TOLERANCE, f"station {n + 1} lies at {along} m"


def TrueVolumes(site):
    """Cut and fill between the generator's two grounds, summed over cells of half a metre."""
    cell = 0.5
    cut = fill = 0.0
    for i in range(int(400 / cell)):
        for j in range(int(400 / cell)):
            east, north = 200 + (i + 0.5) * cell, (j + 0.5) * cell
            change = site.Ground(east, north) - site.GroundAfter(east, north)
            cut, fill = cut + max(change, 0) * cell**2, fill + max(-change, 0) * cell**2
    return cut, fill


def CheckVolumes(listing, site):
    totals = listing.split('"挖方总量:",')[1].split(",")
    listed = float(totals[0]), float(totals[2])
    for what, got, true in zip(("cut", "fill"), listed, TrueVolumes(site)):
        assert abs(got - true) < VOLUME_TOLERANCE * true, f"{what} {got} m3, truly {true}"


def ReadPoints(path):
    points = []
    for line in path.read_text(encoding="utf-8").splitlines():
        items = line.split(",")
        points.append(tuple(float(v) for v in items[2:5]))
    return points


def main():
    console, examples = (pathlib.Path(arg).resolve() for arg in sys.argv[1:3])
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        RunJob(console, examples, folder)
        modelspace = ezdxf.readfile(folder / "site.dxf").modelspace()
        CheckTiling(modelspace, [(x, y) for x, y, _ in ReadPoints(folder / "survey-before.dat")])
        CheckStakeOut(modelspace, ReadPoints(folder / "data" / "HighWayDtaa.dat"))
        sections = (folder / "data" / "SectionDataFile.dat").read_text().count('"Begin"')
        assert sections == 20, f"{sections} sections, not one every 25 m of 474.7 m and one at its end"
        sys.path.insert(0, str(examples))
        import make_site

        CheckVolumes((folder / "after.sjw_FLW.dat").read_text(encoding="utf-8"), make_site)


if __name__ == "__main__":
    main()
