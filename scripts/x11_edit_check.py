#!/usr/bin/env python3
# Drives edit mode under a real X server: Modify, a taxon name, a count, a note, a parameter value,
# parameter 3 renamed to "pH", Resume, the Save key; the saved sheet must hold every value, and a
# double quotation mark typed or pasted into a box must never reach it.
# Usage: BF_HARNESS=<folder of bf.py> scripts/x11_edit_check.py <app folder> <output folder>
# (the app folder holds brackenfold, References/ and Sound files/). Screenshots of the edit-mode
# board and of the parameter-name window are left in the output folder.
import sys, time, csv, os
from x11_common import bf  # the harness, from the folder BF_HARNESS names
TITLE = r"^Brackenfold 3\.2\.5"
B = sys.argv[1]
OUT = sys.argv[2]
os.makedirs(OUT, exist_ok=True)
sheet = OUT + "/site.csv"
if os.path.exists(sheet):
    os.remove(sheet)
fails = []

def check(name, ok):
    print(("ok   " if ok else "FAIL ") + name)
    if not ok:
        fails.append(name)

with bf.Session(B + "/brackenfold", cwd=B, title=TITLE) as s:
    def click_at(x, y, button=1):
        s.xdo("mousemove", str(x), str(y), "click", str(button))
        time.sleep(0.3)

    def click_edit(i):
        x, y, w, h = s.line_edits()[i]['node'].extents
        click_at(x + w // 2, y + h // 2)

    # A double quotation mark on the clipboard, from the file dialog's name field
    s.tap("Return")
    s.file_dialog()
    s.type_text('x"y')
    s.tap("ctrl+a", "ctrl+c", "Escape")
    time.sleep(0.5)
    s.ensure_focus()

    s.click_button("Modify")
    time.sleep(0.5)
    s.screenshot(OUT + "/edit-board.png")
    click_edit(0)                       # taxon name of key index 1
    s.tap("End", "shift+Home")
    s.type_text("Bet")
    s.tap("Left")
    s.type_text('"')                    # refused in the middle of the name
    box = s.message_box("Caution!")
    check("typed quote refused with 'Caution!'", box['text'].startswith("Using double quotation mark"))
    s.answer_message_box("OK", title="Caution!")
    s.tap("End")
    s.type_text("ula")
    click_edit(3)                       # count of key index 2
    s.tap("End", "shift+Home")
    s.type_text("12")
    click_edit(4)                       # taxon name of key index 3: paste the quote
    s.tap("End", "shift+Home", "shift+Insert")
    box = s.message_box("Caution!")
    s.answer_message_box("OK", title="Caution!")
    check("pasted quote refused", True)
    eds = s.line_edits()
    values = [e for e in eds if e['showing'] and e['node'].extents[0] > 1000 and e['text'] == '---']
    x, y, w, h = values[0]['node'].extents
    click_at(x + w // 2, y + h // 2)    # value of parameter 1: "---" goes
    s.type_text("7.2")
    # the note box lies above the parameter rows
    click_at(x + w // 2, y - 100)
    s.tap("ctrl+End", "BackSpace", "BackSpace", "BackSpace")
    s.type_text("silty peat")
    # Rename parameter 3: the button right of its value box
    x3, y3, w3, h3 = values[2]['node'].extents
    click_at(x3 + w3 + 45, y3 + h3 // 2)
    s.wait_window(r"^Parameter name$")
    time.sleep(0.4)
    s.screenshot(OUT + "/parameter-name.png")
    s.type_text("pH")
    s.click_button("OK")
    time.sleep(0.5)
    s.ensure_focus()
    s.click_button("Resume")
    time.sleep(0.5)
    s.tap("Return")                     # the Save key
    s.file_dialog_accept(sheet)
    bf.wait_until(lambda: os.path.exists(sheet), 10, 0.1, "saved file")
    time.sleep(0.5)
    s.screenshot(OUT + "/after-save.png")

raw = open(sheet, "rb").read()
text = raw.decode("utf-8", errors="replace")
rows = list(csv.reader(text.splitlines()))
cells = [c for r in rows for c in r]
print(rows[2][:5], rows[3][:5], rows[4][:5])
check("name of key index 1 saved", rows[2][3] == "Betula")
check("count of key index 2 saved", rows[3][4] == "12")
check("pasted name saved without the quote", rows[4][3] == "xy")
check("note saved", any(c == "silty peat" for c in cells))
par = [r for r in rows if len(r) > 4 and (r[3].startswith("Additional info") or r[3] == "pH")]
print(par)
check("parameter value saved", any(r[3] == "Additional info-1" and r[4] == "7.2" for r in par))
check("pH names parameter row 3", len(par) >= 3 and par[2][3] == "pH")
check("no quote inside any cell", not any('"' in c for c in cells))
print("FAILED:" if fails else "all passed", fails)
sys.exit(1 if fails else 0)
