#!/usr/bin/env python3
# Under a real X server, through the acceptance harness (bf.py, its folder in BF_HARNESS), with no
# window manager: the mouse wheel over the sample selector and the page tabs leaves the shown
# sample, and keys typed into the counting window while the next-sample window has it disabled
# count nothing.
# Usage: x11_review_check.py <folder of the built program> <work folder>
import os, shutil, sys, time

from x11_common import TITLE, bf, check, failures, sheet_rows, program_copy

BUILD, WORK = sys.argv[1], sys.argv[2]


def counts(path):
    """Counts of the sheet by (taxon name, sample column)."""
    table = {}
    for row in sheet_rows(path):
        if len(row) > 6 and row[0].isdigit():
            for c in range(4, 7):
                table[(row[3], c)] = int(row[c])
    return table


def wheel_over(s, node, button, turns=3):
    x, y, w, h = node.extents
    s.xdo("mousemove", x + w // 2, y + h // 2)
    for _ in range(turns):
        s.xdo("click", button)
        time.sleep(0.1)


def main():
    folder = program_copy(BUILD, WORK, "review")
    sheet = os.path.join(WORK, "site.csv")
    shutil.copy(os.path.join(os.path.dirname(__file__), "..", "tests", "data", "sheets", "v3.csv"),
                sheet)
    before = counts(sheet)
    with bf.Session(os.path.join(folder, "brackenfold"), cwd=folder, title=TITLE) as s:
        s.menu(["File", "Open"])
        s.file_dialog_accept(sheet)
        bf.wait_until(lambda: "site" in s.window_title(), 10, 0.1, "the opened sheet")
        time.sleep(1.0)
        main_wid = s.wait_window(TITLE)
        combo = s.find(role="combo box", timeout=5)
        wheel_over(s, combo, "4")  # wheel up over the sample selector
        wheel_over(s, combo, "5")
        tabs = s.find(role="page tab list", timeout=5)
        wheel_over(s, tabs, "5")
        s.focus(main_wid)
        s.tap("q")  # Quercus, page 1, into the sample on show
        time.sleep(0.3)
        s.no_message_box()
        # The next-sample window disables the counting window; keys typed into it count nothing.
        s.click_button("Next sample")
        s.wait_window("Next sample|Brackenfold")
        time.sleep(0.5)
        s.focus(main_wid)
        s.tap("1", "2", "period", "5", "q", "w")
        time.sleep(0.3)
        s.screenshot(os.path.join(WORK, "review-next-sample.png"))
        s.click_button("Cancel")
        time.sleep(0.5)
        s.focus(main_wid)
        s.menu(["File", "Save"])
        time.sleep(1.0)
    after = counts(sheet)
    changed = {k: (before[k], after.get(k)) for k in before if after.get(k) != before[k]}
    check("wheel over the selector and tabs, then q: Quercus +1 in the sample on show only",
          changed, {("Quercus", 6): (before[("Quercus", 6)], before[("Quercus", 6)] + 1)})


main()
print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
