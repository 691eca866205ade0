#!/usr/bin/env python3
# Under a real X server, through the acceptance harness (bf.py, its folder in BF_HARNESS), with no
# window manager: a sheet whose names are longer than their boxes and hold "&"; screenshots of the
# counting window, the recognition window, the key settings window and the subtotal editor (to be
# looked at: every name box shows the start of its name, no caption is cut), and the key settings
# sequences around the message box of a refused place number.
# Usage: x11_window_check.py <folder of the built program> <work folder>
import os, shutil, sys, time

from x11_common import TITLE, bf, check, failures, program_copy

BUILD, WORK = sys.argv[1], sys.argv[2]
WINDOWS = ("frame", "dialog", "window", "filler")  # a plain QWidget window is a "filler"
LONG = {"Betula": "Betula pendula-type", "Alnus": "Alnus glutinosa & incana",
        "Quercus": "Quercus robur-type", "Corylus": "Corylus avellana",
        "Poaceae": "Poaceae undifferentiated", "Cyperaceae": "Cyperaceae indeterminate",
        "Tilia": "T&lia"}


def long_sheet(path):
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "sheets", "v3.csv")
    with open(src, "rb") as f:
        text = f.read().decode("cp1252")
    for short, long in LONG.items():
        text = text.replace('"%s"' % short, '"%s"' % long)
    text = text.replace('"Trees"', '"Trees & shrubs"')
    with open(path, "wb") as f:
        f.write(text.encode("cp1252"))


def click(s, node):
    x, y, w, h = node.extents
    s.xdo("mousemove", x + w // 2, y + h // 2)
    s.xdo("click", "1")
    time.sleep(0.4)


def showing_box(s, window, text):
    """The showing line edit of `window` that holds `text`."""
    for e in s.line_edits(within=window):
        if e["showing"] and e["text"] == text:
            return e["node"]
    raise bf.BfError("no showing box holds %r" % text)


def refused_place_then(s, first, second, keys):
    """Types 46 into place `first`, clicks place `second`, answers the message, types `keys` and
    leaves the box by a click on the window's background; returns the message, what the second
    place then holds and the number of messages that followed."""
    window = s.wait_toplevel("Key settings", roles=WINDOWS)
    place3, place4 = showing_box(s, window, first), showing_box(s, window, second)
    click(s, place3)
    s.tap("4", "6")
    click(s, place4)
    box = s.message_box("Error", timeout=5)
    s.answer_message_box("OK", title="Error")
    time.sleep(0.5)
    s.tap(*keys)
    x, y, w, h = window.extents
    s.xdo("mousemove", x + 20, y + h - 20)  # the background: the box is left and checked
    s.xdo("click", "1")
    time.sleep(0.5)
    messages = 0
    try:
        s.message_box("Error", timeout=1)
        messages = 1
        s.answer_message_box("OK", title="Error")
    except bf.BfError:
        pass
    return box["text"], place4.text, messages


def main():
    folder = program_copy(BUILD, WORK, "window")
    sheet = os.path.join(WORK, "long.csv")
    long_sheet(sheet)
    with bf.Session(os.path.join(folder, "brackenfold"), cwd=folder, title=TITLE) as s:
        s.menu(["File", "Open"])
        s.file_dialog_accept(sheet)
        bf.wait_until(lambda: "long" in s.window_title(), 10, 0.1, "the opened sheet")
        time.sleep(1.0)
        s.screenshot(os.path.join(WORK, "counting.png"), window=s.wait_window(TITLE))
        names = [e["text"] for e in s.line_edits()]
        check("the long names are in their boxes (look: each shows its start)",
              all(v in names for v in LONG.values()), True)

        # Edit mode: a right press opens the Move pop-up and leaves the focus in the box typed in.
        s.click_button("Modify")
        time.sleep(0.5)
        main_window = s.main_window()
        typed_in = showing_box(s, main_window, LONG["Quercus"])
        click(s, typed_in)
        pressed = showing_box(s, main_window, LONG["Alnus"])
        x, y, w, h = pressed.extents
        s.xdo("mousemove", x + w // 2, y + h // 2)
        s.xdo("click", "3")
        time.sleep(0.6)
        s.screenshot(os.path.join(WORK, "move-popup.png"))
        check("a right press gives the pressed box no focus", "focused" in pressed.states, False)
        check("the box typed in keeps the focus", "focused" in typed_in.states, True)
        s.tap("Escape")
        time.sleep(0.3)
        s.click_button("Resume")
        time.sleep(0.5)

        s.menu(["Tools", "Subtotal settings"])
        wid = s.wait_window("Subtotal setting")
        time.sleep(0.8)
        s.screenshot(os.path.join(WORK, "subtotal.png"), window=wid)
        window = s.wait_toplevel("Subtotal setting", roles=WINDOWS)
        check("a name with & reads as written on its tick box",
              window.find(role="check box", name="T&lia") is not None, True)
        s.click_button("Cancel")
        time.sleep(0.5)

        s.menu(["Tools", "Initialise"])
        wid = s.wait_window("Initialize")
        time.sleep(0.8)
        s.screenshot(os.path.join(WORK, "initial.png"), window=wid)
        s.click_button("OK")
        time.sleep(0.8)

        s.menu(["Tools", "Key settings"])
        wid = s.wait_window("Key settings")
        time.sleep(0.8)
        s.screenshot(os.path.join(WORK, "keysettings.png"), window=wid)
        window = s.wait_toplevel("Key settings", roles=WINDOWS)
        click(s, showing_box(s, window, "q"))  # a label box gets the focus
        s.screenshot(os.path.join(WORK, "keysettings-label-focus.png"), window=wid)
        click(s, s.find(role="page tab", name="Key number", within=window, timeout=5))
        text, after, more = refused_place_then(s, "3", "4", ["7"])
        check("46 in place 3 is refused", text, "Counte key index must be between 1 and 45.")
        check("place 4 reached around the message, then 7: reads 7", (after, more), ("7", 0))
        text, after, more = refused_place_then(s, "5", "6", ["1"])
        check("place 6 reached around the message, then 1: reads 1", (after, more), ("1", 0))
        text, after, more = refused_place_then(s, "8", "9", ["9", "9"])
        check("place 9 reached around the message, then 99: refused, 9 comes back",
              (after, more), ("9", 1))
        s.screenshot(os.path.join(WORK, "keysettings-places.png"), window=wid)
        s.click_button("Cancel")
        time.sleep(0.5)
    print("screenshots in", WORK)


main()
print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
