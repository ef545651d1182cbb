"""Reads the mcp_wkt column of Zavoduzad-range back with shapely, as GIS users
do, and checks that each shape is what the table says: a valid polygon, its
ring counter-clockwise and closed, whose area is mcp_area; a line or a point
where mcp_area is 0; nothing where no patch is occupied. In exact rational
arithmetic, the ring holds corners only, each once, and mcp_area is the
ring's exact area rounded once.

Usage: check_wkt.py ZAVODUZAD_RANGE MPFILE...   (exit status 77: shapely is missing)
"""

import csv
from fractions import Fraction
import io
import math
import subprocess
import sys

try:
    import shapely.wkt
except ImportError:
    print("shapely is not installed (Debian: python3-shapely): skipped")
    sys.exit(77)


def check_exact(ring, area, where):
    """Every corner turns left, judged exactly, and none repeats; the area is
    the exact shoelace area, which float() of a Fraction rounds once."""
    corners = [(Fraction(x), Fraction(y)) for x, y in ring[:-1]]
    assert len(set(corners)) == len(corners), f"{where}: a corner repeats"
    n = len(corners)
    twice = Fraction(0)
    for i in range(n):
        (ax, ay), (bx, by), (cx, cy) = corners[i], corners[(i + 1) % n], corners[(i + 2) % n]
        assert (bx - ax) * (cy - ay) - (by - ay) * (cx - ax) > 0, \
            f"{where}: {ring[(i + 1) % n]} is no corner"
        twice += ax * by - bx * ay
    assert area == float(twice / 2), f"{where}: mcp_area {area!r}, exact {float(twice / 2)!r}"


def check(binary, path, delimiter):
    text = subprocess.run(
        [binary, "--wkt", "--delimiter", delimiter, path, "2000"],
        check=True, capture_output=True, text=True).stdout
    rows = list(csv.DictReader(io.StringIO(text), delimiter=delimiter))
    assert rows, f"{path}: no rows"
    shapes = 0
    for row in rows:
        where = f"{path} (delimiter {delimiter!r}) year {row['year']}"
        area = float(row["mcp_area"])
        cell = row["mcp_wkt"]
        if cell == "":
            assert row["occupied_patches"] == "0", where
            continue
        shape = shapely.wkt.loads(cell)
        shapes += 1
        assert shape.is_valid, where
        if area > 0:
            assert shape.geom_type == "Polygon", where
            assert shape.exterior.is_ccw, where
            coords = list(shape.exterior.coords)
            assert coords[0] == coords[-1], where
            assert math.isclose(shape.area, area, rel_tol=1e-9), \
                f"{where}: shapely {shape.area!r}, mcp_area {area!r}"
            check_exact(coords, area, where)
        else:
            assert shape.geom_type in ("Point", "LineString"), where
            assert shape.area == 0, where
            if shape.geom_type == "Point":
                assert row["occupied_patches"] != "0", where
    return shapes


def main():
    binary, paths = sys.argv[1], sys.argv[2:]
    shapes = 0
    for path in paths:
        for delimiter in (",", ";", "\t"):
            shapes += check(binary, path, delimiter)
    print(f"{shapes} shapes read back by shapely {shapely.__version__}: all as the table says")


if __name__ == "__main__":
    main()
