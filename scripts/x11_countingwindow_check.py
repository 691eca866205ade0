#!/usr/bin/env python3
# Under a real X server, through the acceptance harness (bf.py, its folder in BF_HARNESS), with no
# window manager, the counting window:
# - Edit > "Reset" and the Reset button after Modify and Resume on an unchanged sheet, and after
#   taps of Shift and Ctrl (the menu item stays on, the button off);
# - long texts: a long name logged into the history drop-down shows its start there, and a name
#   of 40,000 characters is kept whole in its box, in the drop-down and in the saved sheet;
# - the accessible names of every control a screen reader reaches: each named, and no two of a
#   kind (two items of one menu, two boxes, two buttons) named alike.
# Screenshots of the counting window and of its history drop-down are left in the work folder.
# Usage: x11_countingwindow_check.py <folder of the built program> <work folder>
import collections, os, sys, time

from x11_common import TITLE, bf, check, failures, program_copy, sheet_rows

BUILD, WORK = sys.argv[1], sys.argv[2]
ENTRY_NAME = "Core K1 120.5 cm lower peat & clay, sampled below the tephra layer"
HUGE_NAME = "Huge " + "x" * 39995
# The roles of the things a user works: boxes, buttons, options, lists, tabs, menu items, bars.
CONTROLS = ("push button", "toggle button", "radio button", "check box", "text", "entry",
            "password text", "combo box", "page tab", "page tab list", "menu item",
            "check menu item", "radio menu item", "progress bar", "slider", "spin button", "image")


def enabled(node):
    return "enabled" in node.states and "sensitive" in node.states


def edit_reset(s):
    edit = next(c for c in s.main_window().find(role="menu bar", max_depth=3).children
                if c.role == "menu item" and c.name == "Edit")
    menu = edit.find(role="popup menu", max_depth=1)
    return next(c for c in menu.children if c.role == "menu item" and c.name == "Reset")


def reset_states(s):
    button = s.find(role="push button", name="Reset", within=s.main_window(), timeout=5)
    return enabled(edit_reset(s)), enabled(button)


def click(s, node):
    x, y, w, h = node.extents
    s.xdo("mousemove", x + w // 2, y + h // 2)
    s.xdo("click", "1")
    time.sleep(0.4)


LABELLED_BY = 2  # AT-SPI's relation type "labelled by"


def caret(node):
    return node.bus.prop(node.bus_name, node.path, bf.A_TEXT, "CaretOffset")


def labelled_by(node):
    """The names of the nodes that label `node` (a drop-down reads as its text: its caption
    names it)."""
    names = []
    for kind, targets in node._call(bf.A_ACC, "GetRelationSet")[0]:
        if kind == LABELLED_BY:
            names += [bf.Node(node.bus, b, p).name for b, p in targets]
    return names


def history_line(s):
    line = s.line_edit(name="History list entry")
    return line.parent, line


def controls(s):
    """(kind, name, role, text) of every control of the counting window's tree; a menu item's kind
    is its menu, any other control's its role."""
    out = []
    for n in s.main_window().walk():
        try:
            role = n.role
            if role not in CONTROLS:
                continue
            kind, name = role, n.name
            if role == "combo box":  # its caption, then the titled panel it is in
                name = (labelled_by(n) + [""])[0]
            if "menu item" in role:
                parent = n.parent
                kind = "menu " + (parent.parent.name if parent is not None and parent.parent is not None
                                  else "")
            text = ""
            if role in ("text", "entry"):
                text = n.text[:30]
            out.append((kind, name, role, text))
        except bf.BfError:
            continue
    return out


def check_names(s, when):
    found = controls(s)
    unnamed = [(r, t) for k, n, r, t in found if not n.strip()]
    uses = collections.Counter((k, n) for k, n, r, t in found)
    alike = sorted({(k, n) for (k, n), c in uses.items() if c > 1})
    print("     %s: %d controls" % (when, len(found)))
    check("%s: every control has a name" % when, unnamed, [])
    check("%s: no two controls of a kind share a name" % when, alike, [])
    return found


def main():
    folder = program_copy(BUILD, WORK, "countingwindow")
    saved = os.path.join(WORK, "long.csv")
    if os.path.exists(saved):
        os.remove(saved)
    with bf.Session(os.path.join(folder, "brackenfold"), cwd=folder, title=TITLE) as s:
        main_wid = s.wait_window(TITLE)
        time.sleep(0.5)
        # 1. Edit > "Reset" after Modify and Resume, then Shift and Ctrl taps.
        check("a new sheet: Edit > Reset and the Reset button off", reset_states(s), (False, False))
        s.click_button("Modify")
        time.sleep(0.5)
        s.click_button("Resume")
        time.sleep(0.5)
        check("Modify, Resume: Edit > Reset on, the Reset button off", reset_states(s),
              (True, False))
        s.focus(main_wid)
        s.tap("shift")
        time.sleep(0.3)
        check("then a Shift tap: Edit > Reset still on, the button off", reset_states(s),
              (True, False))
        s.tap("ctrl", "Shift_R")
        time.sleep(0.3)
        check("then Ctrl and right Shift taps: the same", reset_states(s), (True, False))
        # A modifier's tap is a change of the sheet: after the menu's Modify and Resume the
        # button is on as well.
        s.menu(["Edit", "Modify template"])
        time.sleep(0.5)
        s.menu(["Edit", "Resume counting"])
        time.sleep(0.5)
        s.focus(main_wid)
        s.tap("shift")
        time.sleep(0.3)
        check("the menu's Modify and Resume, a Shift tap: Edit > Reset and the button on",
              reset_states(s), (True, True))

        # 2. Long texts: a name logged into the history drop-down, a name of 40,000 characters.
        s.click_button("Modify")
        time.sleep(0.5)
        first, second = s.line_edit(name="Name of taxon 1"), s.line_edit(name="Name of taxon 2")
        click(s, first)
        first.set_text(ENTRY_NAME)
        click(s, second)  # the first box is left: its name is logged
        combo, line = history_line(s)
        entry = "1: Taxa name [%s]" % ENTRY_NAME
        check("the drop-down's line holds the newest entry", line.text, entry)
        check("the drop-down's line shows its start (caret at 0)", caret(line), 0)
        x, y, w, h = combo.extents
        s.screenshot(os.path.join(WORK, "history-line.png"))
        second.set_text(HUGE_NAME)
        click(s, s.line_edit(name="Name of taxon 3"))
        check("a name of 40,000 characters is whole in its box", len(second.text), len(HUGE_NAME))
        check("... and in the drop-down's line", line.text, "2: Taxa name [%s]" % HUGE_NAME)
        check("... which shows its start", caret(line), 0)
        s.click_button("Resume")
        time.sleep(0.5)
        s.screenshot(os.path.join(WORK, "counting.png"), window=main_wid)
        print("     history line at", (x, y, w, h), "in counting.png and history-line.png")

        # 3. Accessible names, while counting and in edit mode.
        found = check_names(s, "counting")
        names = {n for k, n, r, t in found}
        for name in ("Set alarm: All total", "Set alarm: Subtotal-1", "Set alarm: Subtotal-2",
                     "Name of taxon 135", "Count of taxon 135", "Sample name", "History:",
                     "Latest sample:", "History list entry",
                     "Parameter 1: Additional info-1", "% (hold to show percentages)"):
            check("a control is named %r" % name, name in names, True)
        s.click_button("Modify")
        time.sleep(0.5)
        found = check_names(s, "edit mode")
        check("the Rename buttons are named for their parameter",
              "Rename parameter 6: Additional info-6" in {n for k, n, r, t in found}, True)
        s.click_button("Resume")
        time.sleep(0.5)

        # The long name is saved whole.
        s.focus(main_wid)
        s.menu(["File", "Save as"])
        s.file_dialog_accept(saved)
        bf.wait_until(lambda: os.path.exists(saved), 10, 0.1, "the saved sheet")
        time.sleep(0.5)
    rows = sheet_rows(saved)
    check("the saved sheet holds the name of 40,000 characters whole",
          any(len(r) > 3 and r[3] == HUGE_NAME for r in rows), True)
    print("screenshots in", WORK)


main()
print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
