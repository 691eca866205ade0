#!/usr/bin/env python3
# Under a real X server, through the acceptance harness (bf.py, its folder in BF_HARNESS), with no
# window manager: the diagram window with the dendrogram shown, resized, leaves the counting
# window's progress bar hidden; a right-drag of a sample that leaves the picture (over the names,
# below the picture) moves no sample and the saved order is unchanged; screenshots of the diagram
# in every style, and with the dendrogram.
# Usage: x11_diagram_check.py <folder of the built program> <work folder>
import os, sys, time

from x11_common import TITLE, bf, check, failures, sheet_rows, open_fixture_copy, program_copy

BUILD, WORK = sys.argv[1], sys.argv[2]
DIAGRAM = r"^Diagram$"


def sample_names(path):
    """The sample names of a saved sheet, in sheet order (the "Sample name" row)."""
    for row in sheet_rows(path):
        if len(row) > 3 and row[3] == "Sample name":
            return row[4:]
    return []


def progress_bar_showing(s):
    bars = s.main_window().find_all(role="progress bar")
    return [b.is_showing() for b in bars]


def diagram_frame(s):
    return s.wait_toplevel("Diagram", timeout=10)


def picture(s, name):
    return s.find(name=name, within=diagram_frame(s), timeout=5)


def line_y(extents, sample, samples):
    """Screen y of the target line of `sample` (names not all numbers: rows at 10 s)."""
    x, y, w, h = extents
    q = samples // 4
    top, height = 10 - q, 2 * q + 10 * (samples - 1)
    if samples == 3:
        top, height = height * 0.95 / 2, height * 1.05
    return y + int(round((10 * sample - top) * h / height))


def right_drag(s, x, from_y, to_y, leave_to=None):
    """A right-drag from from_y to to_y; with leave_to, out of the picture to that y and back
    before the release."""
    s.xdo("mousemove", x, from_y)
    time.sleep(0.3)
    s.xdo("mousedown", "3")
    time.sleep(0.2)
    s.xdo("mousemove", x, to_y)
    time.sleep(0.3)
    if leave_to is not None:
        s.xdo("mousemove", x, leave_to)
        time.sleep(0.3)
        s.xdo("mousemove", x, to_y)
        time.sleep(0.3)
    s.xdo("mouseup", "3")
    time.sleep(0.5)


def main():
    folder = program_copy(BUILD, WORK, "diagram")
    order = sample_names(os.path.join(os.path.dirname(__file__), "..", "tests", "data", "sheets",
                                      "v3.csv"))
    with bf.Session(os.path.join(folder, "brackenfold"), cwd=folder, title=TITLE) as s:
        sheet = open_fixture_copy(s, WORK)
        time.sleep(0.5)
        s.menu(["Diagram", "Bar and curve"])
        wid = s.wait_window(DIAGRAM)
        time.sleep(1.0)
        frame = diagram_frame(s)
        s.menu(["Tools", "CONISS"], within=frame)
        time.sleep(1.0)
        check("dendrogram on: the progress bar is hidden", progress_bar_showing(s), [False])
        for size in ((760, 560), (900, 640), (700, 520)):
            s.xdo("windowsize", wid, *size)
            time.sleep(0.8)
            check("resized to %dx%d with the dendrogram: the progress bar is hidden" % size,
                  progress_bar_showing(s), [False])
        s.screenshot(os.path.join(WORK, "diagram-coniss.png"), window=wid)

        # A right-drag of the target sample that leaves the picture moves nothing.
        diagram = picture(s, "Percentage diagram")
        x, y, w, h = diagram.extents
        shown = [c.name for c in diagram_frame(s).find_all(role="check box")]
        target = order.index(shown[0]) + 1 if shown and shown[0] in order else 1
        for leave_to, what in ((y - 40, "over the names"), (y + h + 30, "below the picture"),
                               (y - 40, "released over the names")):
            from_y = line_y(diagram.extents, target, len(order))
            to_y = line_y(diagram.extents, 1, len(order))
            if what.startswith("released"):
                right_drag(s, x + w // 2, from_y, leave_to)
            else:
                right_drag(s, x + w // 2, from_y, to_y, leave_to)
            s.no_message_box()
            check("right-drag that left the picture (%s): the sample box still names %r"
                  % (what, order[target - 1]),
                  bool(s.find(role="check box", name=order[target - 1], within=diagram_frame(s),
                              timeout=3)), True)
        s.screenshot(os.path.join(WORK, "diagram-after-drags.png"), window=wid)

        for style in ("&Bar", "&Curve", "&Dot (>0.5% only)", "Bar and curve", "Dot and curve"):
            s.menu(["Style", style], within=diagram_frame(s))
            time.sleep(0.8)
            name = style.replace("&", "").split(" (")[0].replace(" ", "-").lower()
            s.screenshot(os.path.join(WORK, "diagram-%s.png" % name), window=wid)
        check("after the styles: the progress bar is hidden", progress_bar_showing(s), [False])

        main_wid = s.wait_window(TITLE)
        s.focus(main_wid)
        try:
            s.menu(["File", "Save"])
            time.sleep(1.0)
        except bf.BfError as e:
            print("     (%s: nothing to save)" % e)
        check("the saved sample order is unchanged", sample_names(sheet), order)

        # The control: a right-drag released on the picture moves the sample.
        diagram = picture(s, "Percentage diagram")
        x, y, w, h = diagram.extents
        right_drag(s, x + w // 2, line_y(diagram.extents, target, len(order)),
                   line_y(diagram.extents, 1, len(order)))
        time.sleep(0.3)
        s.screenshot(os.path.join(WORK, "diagram-moved.png"), window=wid)
        s.focus(main_wid)
        s.menu(["File", "Save"])
        time.sleep(1.0)
    moved = [order[target - 1]] + [n for i, n in enumerate(order) if i != target - 1]
    check("control: a right-drag released on the picture moves the sample to the top",
          sample_names(sheet), moved)


main()
print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
