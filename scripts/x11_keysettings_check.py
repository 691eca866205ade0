#!/usr/bin/env python3
# Binds keys in the key settings window and ticks a subtotal under a real X server, through the
# bf.py acceptance harness, and checks KeySetting.csv, the counts and the totals. Writes
# screenshots of both windows.
#   x11_keysettings_check.py HARNESS_FOLDER SOURCE_FOLDER OUT_FOLDER
# SOURCE_FOLDER holds build/brackenfold, References/ and Sound files/.
import sys, os, shutil, re, time, hashlib, csv

sys.path.insert(0, sys.argv[1])
import bf

SRC = sys.argv[2]
OUT = sys.argv[3]
RUN = os.path.join(OUT, "app")
TITLE = re.compile(r"^Brackenfold 3\.2\.5")
fails = []

def fresh():
    shutil.rmtree(RUN, ignore_errors=True)
    os.makedirs(RUN)
    shutil.copy(SRC + "/build/brackenfold", RUN)
    for d in ("References", "Sound files"):
        shutil.copytree(SRC + "/" + d, RUN + "/" + d)

def ks_file():
    return open(RUN + "/References/KeySetting.csv", "rb").read()

def check(what, ok, detail=""):
    print(("PASS " if ok else "FAIL ") + what + ("" if ok else "  " + str(detail)))
    if not ok:
        fails.append(what)

def click(s, node):
    x, y, w, h = node.extents
    s.xdo("mousemove", "--sync", x + w // 2, y + h // 2)
    s.xdo("click", "1")
    time.sleep(0.3)

def read_counts(path):
    rows = list(csv.reader(open(path, newline="", encoding="utf-8")))
    return {int(r[0]): int(r[4]) for r in rows[2:137]}, rows

os.makedirs(OUT, exist_ok=True)
fresh()
with bf.Session(RUN + "/brackenfold", cwd=RUN, title=TITLE) as s:
    s.menu(["Tools", "Key settings"])
    ks = s.wait_toplevel("Key settings", roles=("filler",))
    wid = s.wait_window(r"^Key settings$")
    time.sleep(0.5)
    s.screenshot(OUT + "/keyset_definition.png", window=wid)
    tabs = ks.find_all(role="page tab")
    for i, name in ((1, "code"), (2, "number")):
        click(s, tabs[i])
        s.screenshot(OUT + "/keyset_%s.png" % name, window=wid)
    click(s, tabs[0])
    box = [e for e in s.line_edits(within=ks) if e["text"] == "w" and e["showing"]][0]
    click(s, box["node"])
    s.tap("p")
    time.sleep(0.3)
    check("p captured in the label box", box["node"].text == "p", box["node"].text)
    s.click_button("OK", within=ks)
    time.sleep(0.8)
    rec = ks_file().split(b"\r\n")[2]
    check('record 2 is "p","80","2"', rec == b'"p","80","2"', rec)
    s.focus()
    s.tap("p", "w", "p")
    sheet = OUT + "/counted.csv"
    s.tap("Return")
    s.file_dialog_accept(sheet)
    bf.wait_until(lambda: os.path.exists(sheet), 10, 0.1)
    time.sleep(0.5)
    counts, _ = read_counts(sheet)
    check("p counts taxon 2 at once, w nothing", counts[2] == 2 and sum(counts.values()) == 2,
          {k: v for k, v in counts.items() if v})

    # The Save key's code on a counter key is refused and the file stays.
    before = hashlib.sha1(ks_file()).hexdigest()
    s.focus()
    s.menu(["Tools", "Key settings"])
    ks = s.wait_toplevel("Key settings", roles=("filler",))
    time.sleep(0.5)
    box = [e for e in s.line_edits(within=ks) if e["text"] == "e" and e["showing"]][0]
    click(s, box["node"])
    s.tap("Return")
    time.sleep(0.3)
    check("Enter captured as [Enter]", box["node"].text == "[Enter]", box["node"].text)
    s.click_button("OK", within=ks)
    mb = s.message_box("Error")
    check("refused with its message",
          mb["text"] == "Same functional key is being used for more than one place.", mb["text"])
    s.screenshot(OUT + "/keyset_refused.png")
    s.answer_message_box("OK", title="Error")
    time.sleep(0.3)
    s.screenshot(OUT + "/keyset_refused_red.png", window=s.wait_window(r"^Key settings$"))
    check("file unchanged after the refusal", hashlib.sha1(ks_file()).hexdigest() == before)
    s.click_button("Cancel", within=ks)
    time.sleep(0.5)
    check("file unchanged after Cancel", hashlib.sha1(ks_file()).hexdigest() == before)

fresh()
with bf.Session(RUN + "/brackenfold", cwd=RUN, title=TITLE) as s:
    s.menu(["Tools", "Subtotal settings"])
    sub = s.wait_toplevel("Subtotal setting", roles=("filler",))
    wid = s.wait_window(r"^Subtotal setting$")
    time.sleep(0.5)
    tick = sub.find(role="check box", name="1: ---")
    click(s, tick)
    s.screenshot(OUT + "/subtotal.png", window=wid)
    s.click_button("OK", within=sub)
    time.sleep(0.5)
    save = s.find(role="push button", name="Save", within=s.main_window())
    check("a membership change enables Save", "enabled" in save.states, save.states)
    s.focus()
    s.tap("q")
    time.sleep(0.3)
    texts = [e["text"] for e in s.line_edits()]
    s.screenshot(OUT + "/main_after_q.png", window=s.main_wid)
    ones = texts.count("1")
    check("q raises Subtotal-1 (count, all total and Subtotal-1 show 1)", ones == 3, ones)

print("FAILED: %s" % fails if fails else "all passed")
sys.exit(1 if fails else 0)
