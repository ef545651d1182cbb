"""Reads the mcp_wkt column of Zavoduzad-range back with shapely, as GIS users
do, and checks that each shape is what the table says: a valid polygon, its
ring counter-clockwise and closed, whose area is mcp_area; a line or a point
where mcp_area is 0; nothing where no patch is occupied.

Usage: check_wkt.py ZAVODUZAD_RANGE MPFILE...   (exit status 77: shapely is missing)
"""

import csv
import io
import math
import subprocess
import sys

try:
    import shapely.wkt
except ImportError:
    print("shapely is not installed (Debian: python3-shapely): skipped")
    sys.exit(77)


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
