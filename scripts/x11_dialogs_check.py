#!/usr/bin/env python3
# Under a real X server, through the acceptance harness (bf.py, its folder in BF_HARNESS), with no
# window manager: the key settings window's boxes left by showing another page (a page shown
# again is no visit of its boxes), a place box typed in around another window; long parameter
# names in the next-sample and first-sample windows (each shown whole); and what a screen reader
# hears of every control of the subtotal, recognition and key settings windows. Writes
# screenshots of those windows to look at.
# Usage: x11_dialogs_check.py <folder of the built program> <work folder>
import os, re, sys, time

from x11_common import TITLE, bf, check, failures, program_copy

BUILD, WORK = sys.argv[1], sys.argv[2]
WINDOWS = ("frame", "dialog", "window", "filler")  # a plain QWidget window is a "filler"
LONG_PARAMETER = "Sample depth below surface (cm) & more"
# With the sheet's own "Quercus type 31", names that read alike cut at their end.
TAXA = {"Betula": "Quercus robur-type", "Alnus": "Alnus glutinosa & incana",
        "Quercus": "Cyperaceae indeterminate", "Corylus": "Cyperaceae undiff. indeterminate",
        "Tilia": "Poaceae undifferentiated", "Ulmus": "Corylus avellana-type & more"}
# Controls a screen reader reaches and names (panels and labels aside).
CONTROLS = ("push button", "check box", "radio button", "text", "page tab", "combo box",
            "progress bar", "image", "spin button", "slider")


def fixture(name, replacements, out):
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data",
                       "sheets", name)
    with open(src, "rb") as f:
        data = f.read()
    for old, new in replacements.items():
        data = data.replace(b'"%s"' % old.encode(), b'"%s"' % new.encode())
    with open(out, "wb") as f:
        f.write(data)
    return out


def click(s, node):
    x, y, w, h = node.extents
    s.xdo("mousemove", x + w // 2, y + h // 2)
    s.xdo("click", "1")
    time.sleep(0.4)


def open_sheet(s, path):
    s.menu(["File", "Open"])
    s.file_dialog_accept(path)


def box(window, name):
    found = window.find(role="text", name=name)
    if found is None:
        raise bf.BfError("no box named %r" % name)
    return found


def message(s, timeout=1.0):
    """The text of an "Error" message box, answered; None when none comes."""
    try:
        text = s.message_box("Error", timeout=timeout)["text"]
    except bf.BfError:
        return None
    s.answer_message_box("OK", title="Error")
    time.sleep(0.3)
    return text


def key_settings_pages(s, main_wid):
    s.menu(["Tools", "Key settings"])
    wid = s.wait_window("^Key settings$")
    window = s.wait_toplevel("Key settings", roles=WINDOWS)
    time.sleep(0.6)
    tab = {name: window.find(role="page tab", name=name)
           for name in ("Key definition", "Key code", "Key number")}
    places = lambda: [box(window, "Key number: place %d" % p).text for p in range(1, 46)]

    # 5 into place 3, another page, the place page again: place 3 shows 5, has no caret, and
    # the next digit goes into no box.
    click(s, tab["Key number"])
    before = places()
    place3 = box(window, "Key number: place 3")
    click(s, place3)
    s.tap("5")
    click(s, tab["Key definition"])
    click(s, tab["Key number"])
    check("5 in place 3, pages switched: place 3 shows 5", place3.text, "5")
    check("... and has no caret", "focused" in place3.states, False)
    s.tap("7")
    time.sleep(0.3)
    check("... and the next digit goes into no place box", places(),
          [before[0], before[1], "5"] + before[3:])
    s.screenshot(os.path.join(WORK, "keysettings-place-page-again.png"), window=wid)

    # 46 into place 3 and its message answered as the page goes: place 3 shows its 5 again and
    # nothing more is asked when the page comes back.
    click(s, place3)
    s.tap("4", "6")
    click(s, tab["Key definition"])
    check("46 in place 3, another page: refused", message(s, 5),
          "Counte key index must be between 1 and 45.")
    click(s, tab["Key number"])
    check("the place page again: place 3 shows 5, no second message", (place3.text, message(s)),
          ("5", None))
    check("... and has no caret", "focused" in place3.states, False)
    s.tap("7")
    time.sleep(0.3)
    check("... and the next digit goes into no box", place3.text, "5")

    # A label box left by showing another page binds no key pressed after its page is back.
    click(s, tab["Key definition"])
    label2 = box(window, "Key: counter key 2")
    click(s, label2)
    s.tap("p")
    click(s, tab["Key code"])
    click(s, tab["Key definition"])
    check("p in the label box of counter key 2, pages switched: it shows p, no caret",
          (label2.text, "focused" in label2.states), ("p", False))
    labels = lambda: [box(window, "Key: counter key %d" % r).text for r in range(1, 46)]
    before = labels()
    s.tap("z")
    time.sleep(0.3)
    check("... and z binds no key", labels(), before)
    s.screenshot(os.path.join(WORK, "keysettings-label-page-again.png"), window=wid)

    # 1 into place 8, the counting window takes the focus and gives it back, 2: place 8 reads 12.
    click(s, tab["Key number"])
    place8 = box(window, "Key number: place 8")
    click(s, place8)
    s.tap("1")
    s.focus(main_wid)
    time.sleep(0.5)
    s.focus(wid)
    time.sleep(0.5)
    s.tap("2")
    time.sleep(0.3)
    check("1 in place 8, another window and back, 2: place 8 reads 12", place8.text, "12")
    x, y, w, h = window.extents
    s.xdo("mousemove", x + 20, y + h - 20)  # the background: the box is left and checked
    s.xdo("click", "1")
    time.sleep(0.4)
    check("... and 12 is taken without a message", (place8.text, message(s)), ("12", None))

    # Every control of every page is named, and no two alike.
    for name in ("Key definition", "Key code", "Key number"):
        click(s, tab[name])
        named_apart(window, "the key settings window (%s page)" % name)
    s.click_button("Cancel", within=window)
    time.sleep(0.5)


def named_apart(window, what):
    """Checks that every showing control of `window` has a name and none shares one; prints how
    many it heard."""
    nodes = [n for n in window.find_all(role=CONTROLS) if n.is_showing()]
    names = [n.name.strip() for n in nodes]
    unnamed = ["%s at %s" % (n.role, n.extents[:2]) for n, m in zip(nodes, names) if not m]
    twice = sorted({m for m in names if m and names.count(m) > 1})
    print("     %s: %d controls heard" % (what, len(nodes)))
    check("every control of %s has a name" % what, unnamed, [])
    check("no two controls of %s share a name" % what, twice, [])
    return dict(zip(names, nodes))


def parameter_names(s, window, wid, shot, whole_width):
    """The long parameter name in a sample window: as wide as the counting window shows it whole
    (less its colon), not cut (no tooltip), before its value box and inside the window."""
    label = window.find(role="label", name=re.compile("^" + re.escape(LONG_PARAMETER) + ":?$"))
    value = window.find(role="text", name=LONG_PARAMETER)
    check("%s: the long parameter name has a label, its value box is named by it" % shot,
          (label is not None, value is not None), (True, True))
    if label is not None and value is not None:
        x, y, w, h = label.extents
        wx, wy, ww, wh = window.extents
        print("     %s: the name's label is %d pixels wide, the counting window's %d"
              % (shot, w, whole_width))
        check("%s: the name's label is as wide as the counting window shows it whole" % shot,
              w >= whole_width - (0 if label.name.endswith(":") else 6), True)
        check("%s: the name is not cut (no tooltip)" % shot, label.description, "")
        check("%s: the name ends before its value box, inside the window" % shot,
              (x + w <= value.extents[0], x >= wx, value.extents[0] + value.extents[2] <= wx + ww),
              (True, True, True))
    named_apart(window, "the %s window" % shot)
    s.screenshot(os.path.join(WORK, "%s.png" % shot), window=wid)


def main():
    folder = program_copy(BUILD, WORK, "dialogs")
    sheet = fixture("v3.csv", dict(TAXA, **{"Depth (cm)": LONG_PARAMETER}),
                    os.path.join(WORK, "long.csv"))
    template = fixture("template.csv", {"Depth": LONG_PARAMETER},
                       os.path.join(WORK, "template.csv"))
    with bf.Session(os.path.join(folder, "brackenfold"), cwd=folder, title=TITLE) as s:
        main_wid = s.wait_window(TITLE)
        key_settings_pages(s, main_wid)

        open_sheet(s, sheet)
        bf.wait_until(lambda: "long" in s.window_title(), 10, 0.1, "the opened sheet")
        time.sleep(0.8)
        shown = s.main_window().find(role="label", name=LONG_PARAMETER + ":")
        whole_width = shown.extents[2] if shown is not None else 0
        check("the counting window shows the long parameter name", whole_width > 0, True)

        # Subtotal editor: each tick box named by its whole taxon name, all named apart.
        s.menu(["Tools", "Subtotal settings"])
        wid = s.wait_window("^Subtotal setting$")
        window = s.wait_toplevel("Subtotal setting", roles=WINDOWS)
        time.sleep(0.8)
        heard = named_apart(window, "the subtotal editor")
        check("each long taxon's tick box is named by its whole name",
              [t for t in TAXA.values() if heard.get(t) is None or heard[t].role != "check box"],
              [])
        check("the group name boxes are named",
              [m for m in ("Name of Subtotal-1", "Name of Subtotal-2") if m not in heard], [])
        s.screenshot(os.path.join(WORK, "subtotal.png"), window=wid)
        s.click_button("Cancel", within=window)
        time.sleep(0.5)

        # The recognition window: the key code boxes named by their keys.
        s.menu(["Tools", "Initialise"])
        wid = s.wait_window("^Initialize$")
        window = s.wait_toplevel("Initialize", roles=WINDOWS)
        time.sleep(0.8)
        heard = named_apart(window, "the recognition window")
        check("the key code boxes are named by their keys",
              [m for m in ("Key code: Shift", "Key code: Backspace", "Key code: Down arrow")
               if m not in heard], [])
        s.screenshot(os.path.join(WORK, "recognition.png"), window=wid)
        s.click_button("OK", within=window)
        time.sleep(0.8)

        # The next-sample window with a long parameter name.
        s.click_button("Next sample")
        wid = s.wait_window("^Brackenfold$")
        window = s.wait_toplevel("Brackenfold", roles=WINDOWS)
        time.sleep(0.8)
        parameter_names(s, window, wid, "next-sample", whole_width)
        s.click_button("Cancel", within=window)
        s.wait_window_gone("^Brackenfold$")
        time.sleep(0.5)

        # The first-sample window of a template with the same name.
        open_sheet(s, template)
        wid = s.wait_window("^Brackenfold$")
        window = s.wait_toplevel("Brackenfold", roles=WINDOWS)
        time.sleep(0.8)
        parameter_names(s, window, wid, "first-sample", whole_width)
        s.click_button("OK", within=window)
        time.sleep(0.5)
    print("screenshots in", WORK)


main()
print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
