#!/usr/bin/env python3
# Under a real X server, through the acceptance harness (bf.py, its folder in BF_HARNESS), with no
# window manager: counts at the ends of the range a count cell holds. A sheet whose count has 400
# digits is refused with a message; on a sheet holding 2147483647 a stroke of that taxon counts
# nothing and says why, and the Save key (Enter) then writes no negative count.
# Usage: x11_limits_check.py <folder of the built program> <work folder>
import os, shutil, sys, time

from x11_common import TITLE, bf, check, failures, program_copy, sheet_rows

BUILD, WORK = sys.argv[1], sys.argv[2]
FIXTURE = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "sheets", "v3.csv")
TOP = "2147483647"


def sheet_with_quercus(name, count):
    """v3.csv with Quercus's count in the newest sample (the one shown on opening) replaced."""
    with open(FIXTURE, "rb") as f:
        lines = f.read().split(b"\n")
    for i, line in enumerate(lines):
        if line.startswith(b'1,1,0,"Quercus",'):
            cells = line.split(b",")
            cells[-1] = count.encode()
            lines[i] = b",".join(cells)
    path = os.path.join(WORK, name)
    with open(path, "wb") as f:
        f.write(b"\n".join(lines))
    return path


def counts(path):
    """Counts of the sheet by (taxon name, sample column), as text."""
    return {(row[3], c): row[c] for row in sheet_rows(path)
            if len(row) > 6 and row[0].isdigit() for c in range(4, 7)}


def negative(table):
    return sorted(k for k, v in table.items() if v.startswith("-"))


def save_with_enter(s, main_wid, path):
    """The Save key; waits until the file was written again."""
    before = os.stat(path).st_mtime_ns
    s.focus(main_wid)
    s.tap("Return")
    bf.wait_until(lambda: os.stat(path).st_mtime_ns != before, 10, 0.1, "the save")
    time.sleep(0.3)


def main():
    folder = program_copy(BUILD, WORK, "limits")
    huge = sheet_with_quercus("huge.csv", "9" * 400)
    limit = sheet_with_quercus("limit.csv", TOP)
    with bf.Session(os.path.join(folder, "brackenfold"), cwd=folder, title=TITLE) as s:
        main_wid = s.wait_window(TITLE)
        s.menu(["File", "Open"])
        s.file_dialog_accept(huge)
        box = s.message_box(timeout=10)
        s.screenshot(os.path.join(WORK, "limits-400-digits.png"))
        check("a 400-digit count: refused as too large",
              ("is too large" in box["text"], "9" * 400 in box["text"]), (True, True))
        s.answer_message_box(box["buttons"][0] if box["buttons"] else "OK")
        time.sleep(0.5)
        check("a 400-digit count: the sheet is not opened", "huge" in s.window_title(), False)

        s.menu(["File", "Open"])
        s.file_dialog_accept(limit)
        bf.wait_until(lambda: "limit" in s.window_title(), 10, 0.1, "the opened sheet")
        time.sleep(0.5)
        s.focus(main_wid)
        s.tap("q")  # Quercus, page 1, into the sample on show
        box = s.message_box(timeout=10)
        s.screenshot(os.path.join(WORK, "limits-stroke.png"))
        check("a stroke on 2147483647: the message names the taxon and the limit",
              (box["title"], box["text"]),
              ("Error", "The count of Quercus cannot go above 2147483647."))
        s.answer_message_box("OK")
        time.sleep(0.3)
        save_with_enter(s, main_wid, limit)
        saved = counts(limit)
        check("one stroke, Enter: Quercus saved as 2147483647", saved[("Quercus", 6)], TOP)
        check("one stroke, Enter: no negative count saved", negative(saved), [])

        s.focus(main_wid)
        s.tap("w")  # the next stroke, of another taxon, counts
        time.sleep(0.3)
        s.no_message_box()
        save_with_enter(s, main_wid, limit)
        after = counts(limit)
        changed = {k: (saved[k], after[k]) for k in saved if after.get(k) != saved[k]}
        check("then w, Enter: Alnus +1 alone, no negative count",
              (changed, negative(after)),
              ({("Alnus", 6): (saved[("Alnus", 6)], str(int(saved[("Alnus", 6)]) + 1))}, []))


main()
print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
