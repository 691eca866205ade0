#!/usr/bin/env python3
# Drives Brackenfold under a real X server through the acceptance harness (bf.py, its folder in
# BF_HARNESS): the saturation curve's "Save data" after q q w, and Edit > "Find" counting a taxon.
# Usage: x11_helpers_check.py <folder of the built program> <work folder> [screenshot folder]
import csv, os, shutil, sys, time

from x11_common import TITLE, bf, check, failures, program_copy

BUILD, WORK = sys.argv[1], sys.argv[2]
SHOTS = sys.argv[3] if len(sys.argv) > 3 else WORK


def saturation_check():
    folder = program_copy(BUILD, WORK, "saturation")
    out = os.path.join(WORK, "curve.csv")
    if os.path.exists(out):
        os.remove(out)
    with bf.Session(os.path.join(folder, "brackenfold"), cwd=folder, title=TITLE) as s:
        s.tap("q", "q", "w")
        picture = s.find(role=None, name="Diversity curve", timeout=5)
        x, y, w, h = picture.extents
        s.xdo("mousemove", x + w // 2, y + h // 2, "click", "3")
        time.sleep(0.5)
        s.screenshot(os.path.join(SHOTS, "saturation-popup.png"))
        s.xdo("key", "--delay", "150", "Down", "Down", "Return")  # the pop-up has the keyboard
        s.file_dialog_accept(out)
        bf.wait_until(lambda: os.path.exists(out), 10, 0.1, "the saturation file")
        time.sleep(0.3)
        s.screenshot(os.path.join(SHOTS, "saturation-window.png"))
    with open(out, "rb") as f:
        check("q q w, Save data: the saturation curve file", f.read(),
              b'"-9999"\r\n"No. of individuals","Diversity"\r\n1,1\r\n2,1\r\n3,2\r\n"(End)"\r\n')


def count_of(path, name, column):
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:  # a sheet whose characters all fit in Windows-1252
        text = data.decode("cp1252")
    for row in csv.reader(text.splitlines()):
        if len(row) > 3 and row[3] == name:
            return int(row[column])
    raise RuntimeError("no row for " + name)


def find_check():
    folder = program_copy(BUILD, WORK, "find")
    sheet = os.path.join(WORK, "site.csv")
    shutil.copy(os.path.join(os.path.dirname(__file__), "..", "tests", "data", "sheets", "v3.csv"),
                sheet)
    before = count_of(sheet, "Fagus", 6)  # the third sample, shown after opening
    with bf.Session(os.path.join(folder, "brackenfold"), cwd=folder, title=TITLE) as s:
        s.menu(["File", "Open"])
        s.file_dialog_accept(sheet)
        bf.wait_until(lambda: "site" in s.window_title(), 10, 0.1, "the opened sheet")
        time.sleep(1.0)  # the backup of the opened sheet is written before the window is free
        s.menu(["Edit", "Find"])
        s.focus(s.wait_window("^Find$"))
        find = bf.wait_until(lambda: next((t for t in s.toplevels() if t.name == "Find"), None),
                             10, 0.1, "the find window on the accessibility bus")
        s.type_text("fag")
        time.sleep(0.5)
        s.screenshot(os.path.join(SHOTS, "find-window.png"))
        s.click_button("Count", within=find)
        s.wait_window_gone("^Find$")
        time.sleep(0.3)
        s.screenshot(os.path.join(SHOTS, "find-counted.png"))
        s.menu(["File", "Save"])
        time.sleep(1.0)
    check("Edit > Find \"fag\", Count: Fagus rose by one", count_of(sheet, "Fagus", 6), before + 1)


saturation_check()
find_check()
print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
