#!/usr/bin/env python3
# Under a real X server, through the acceptance harness (bf.py, its folder in BF_HARNESS): the
# saturation picture column by column against its points. A sheet whose shown sample holds two
# taxa at -1 is counted so that the curve gets a peak of one stroke, a steep climb and a dip of
# one stroke, about five strokes a pixel column; "Save data" gives the points, a screenshot the
# picture. Every point shows within half a pixel of where it lies, every row the lines through
# the points cross in a column's middle half is drawn, and no red is drawn strongly where they do
# not come near. The screenshots are kept.
# Usage: x11_saturation_check.py <folder of the built program> <work folder> [screenshot folder]
import math, os, subprocess, sys, time

from x11_common import TITLE, bf, check, failures, program_copy, sheet_rows

BUILD, WORK = sys.argv[1], sys.argv[2]
SHOTS = sys.argv[3] if len(sys.argv) > 3 else WORK
FIXTURE = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "sheets", "v3.csv")

# Key index -> count of the shown (third) sample: Quercus (q) far ahead, twelve taxa once, two
# at -1 (g and m), the rest none.
KEYS = "q w e a s d z x c r t y f g h v b n u i o j k l m".split()
START = {1: 520, 14: -1, 25: -1}
START.update({k: 1 for k in range(2, 14)})
# q q ... then h counts a new taxon and g takes one away (a peak of one stroke); v b n u i climb
# (a steep part); m takes one away and o counts a new one (a dip of one stroke).
STROKES = ["q"] * 8 + ["h", "g"] + ["q"] * 10 + list("vbnui") + ["q"] * 10 + ["m", "o"] \
    + ["q"] * 10


def write_sheet(path):
    """v3.csv with the third sample's counts replaced by START (totals rows made anew)."""
    with open(FIXTURE, "rb") as f:
        lines = f.read().decode("utf-8").split("\n")
    totals = {"Trees": 0, "Herbs": 0, "All total": 0}
    out = []
    for line in lines:
        body, end = (line[:-1], "\r") if line.endswith("\r") else (line, "")
        cells = [c.strip('"') for c in body.split(",")]  # only plain rows are rewritten
        if len(cells) == 7 and cells[0].isdigit():  # a taxon: key index, subtotal flags, name
            n = START.get(int(cells[0]), 0)
            totals["Trees"] += n * int(cells[1])
            totals["Herbs"] += n * int(cells[2])
            totals["All total"] += n
            line = ",".join(body.split(",")[:6] + [str(n)]) + end
        elif len(cells) == 7 and cells[3] in totals:
            line = ",".join(body.split(",")[:6] + [str(totals[cells[3]])]) + end
        out.append(line)
    with open(path, "wb") as f:
        f.write("\n".join(out).encode("utf-8"))


def picture_pixels(shot, extents):
    """The picture's pixels from a screenshot: rows of (r, g, b)."""
    x, y, w, h = extents
    ppm = subprocess.run(["/usr/bin/convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, x, y),
                          "+repage", "ppm:-"], capture_output=True, check=True).stdout
    parts = ppm.split(maxsplit=4)  # P6, width, height, maxval, data
    width, height, data = int(parts[1]), int(parts[2]), parts[4]
    return [[tuple(data[(r * width + c) * 3:(r * width + c) * 3 + 3]) for c in range(width)]
            for r in range(height)]


def redness(pixel):
    r, g, b = pixel
    return max(0, r - max(g, b))


def column_check(points, pixels):
    """The checks of the window test, against the screen: returns (points undrawn, rows crossed
    but undrawn, pixels drawn strongly out of reach)."""
    height, width = len(pixels), len(pixels[0])
    last = max(points)
    t, r = float(last), float(points[last])
    px = lambda total: (10 * total + 1.32 * t) / (12.4 * t) * width
    py = lambda rich: (10 * rich - 11.53 * r) / (-13.4 * r) * height
    lines = []
    for n in sorted(points):
        if n - 1 in points:
            lines.append((px(n - 1), py(points[n - 1]), px(n), py(points[n])))
    def spans(lo, hi):
        out = {}
        for x1, y1, x2, y2 in lines:
            for c in range(max(0, math.floor(x1 - hi)), min(width - 1, math.floor(x2 - lo)) + 1):
                a, b = max(x1, c + lo), min(x2, c + hi)
                if a > b:
                    continue
                for at in (a, b):
                    yy = y1 if x2 == x1 else y1 + (y2 - y1) * (at - x1) / (x2 - x1)
                    top, bottom = out.get(c, (yy, yy))
                    out[c] = (min(top, yy), max(bottom, yy))
        return out
    crossed, reached = spans(0.25, 0.75), spans(-0.5, 1.5)
    joined = [n for n in points if n - 1 in points or n + 1 in points]
    unseen = []
    for n in joined:
        near = [(math.floor(px(n) + dx), math.floor(py(points[n]) + dy))
                for dx in (-0.5, 0.5) for dy in (-0.5, 0.5)]
        if not any(0 <= x < width and 0 <= y < height and redness(pixels[y][x]) > 0
                   for x, y in near):
            unseen.append(n)
    undrawn = []
    for c, (top, bottom) in crossed.items():
        first, to = math.ceil(top - 0.5), math.floor(bottom - 0.5)
        if first > to:
            first = to = math.floor((top + bottom) / 2)
        undrawn += [(c, y) for y in range(max(0, first), min(height - 1, to) + 1)
                    if redness(pixels[y][c]) == 0]
    astray = []
    for c in range(width):
        top, bottom = reached.get(c, (math.inf, -math.inf))
        astray += [(c, y) for y in range(height) if redness(pixels[y][c]) >= 128
                   and not (math.floor(top) - 1 <= y <= math.floor(bottom) + 1)]
    return unseen, undrawn, astray


def saturation_columns_check():
    folder = program_copy(BUILD, WORK, "saturation-columns")
    sheet = os.path.join(WORK, "saturation.csv")
    write_sheet(sheet)
    out = os.path.join(WORK, "saturation-points.csv")
    if os.path.exists(out):
        os.remove(out)
    with bf.Session(os.path.join(folder, "brackenfold"), cwd=folder, title=TITLE) as s:
        s.menu(["File", "Open"])
        s.file_dialog_accept(sheet)
        bf.wait_until(lambda: "saturation" in s.window_title(), 10, 0.1, "the opened sheet")
        time.sleep(1.0)  # the backup of the opened sheet is written before the window is free
        s.ensure_focus()
        s.tap(*STROKES)
        time.sleep(0.5)
        picture = s.find(role=None, name="Diversity curve", timeout=5)
        extents = picture.extents
        shot = os.path.join(SHOTS, "saturation-columns.png")
        s.screenshot(shot)
        x, y, w, h = extents
        subprocess.run(["/usr/bin/convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, x, y),
                        "+repage", "-scale", "400%",
                        os.path.join(SHOTS, "saturation-columns-picture.png")], check=True)
        s.xdo("mousemove", x + w // 2, y + h // 2, "click", "3")
        time.sleep(0.5)
        s.xdo("key", "--delay", "150", "Down", "Down", "Return")  # the pop-up has the keyboard
        s.file_dialog_accept(out)
        bf.wait_until(lambda: os.path.exists(out), 10, 0.1, "the saturation file")
    points = {int(row[0]): int(row[1]) for row in sheet_rows(out)[2:-1]}
    last = max(points)
    rich = [points[n] for n in sorted(points)]
    inner = [n for n in points if n - 1 in points and n + 1 in points]
    check("the points hold a peak and a dip of one stroke",
          (any(points[n] > max(points[n - 1], points[n + 1]) for n in inner),
           any(points[n] < min(points[n - 1], points[n + 1]) for n in inner)), (True, True))
    unseen, undrawn, astray = column_check(points, picture_pixels(shot, extents))
    print("     %d points up to total %d, richness %d to %d" % (len(points), last, min(rich),
                                                                 max(rich)))
    check("every point shows within half a pixel (totals not drawn)", unseen, [])
    check("every row the lines cross in a column's middle is drawn (column, row)", undrawn[:5],
          [])
    check("no strong red where no line comes near (column, row)", astray[:5], [])


saturation_columns_check()
print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
