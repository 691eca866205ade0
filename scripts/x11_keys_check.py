#!/usr/bin/env python3
# Drives Brackenfold under a real X server with xdotool and checks every stroke against the
# counts of the saved sheet. Run through x11_keys_check.sh. Needs the Debian packages xvfb,
# xauth, xdotool and python3: scripts/deps.sh --x11 installs them.
import csv, os, random, subprocess, sys, time

APP_DIR = sys.argv[1]
OUT = sys.argv[2]
ONLY = sys.argv[3:]  # names of checks to run (all when empty)
TITLE = "Brackenfold 3.2.5"
PAGE1 = list("qweasdzxcrtyfghvbnuiojklm") + ["comma", "period", "F1", "F2", "F3", "1", "2", "3",
                                            "F4", "F5", "F6", "4", "5", "6", "F7", "F8", "F9", "7", "8", "9"]
failures = []


def xdo(*args, check=True):
    r = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    if check and r.returncode != 0:
        raise RuntimeError("xdotool %s: %s" % (args, r.stderr))
    return r.stdout.strip()


def windows(name):
    out = xdo("search", "--onlyvisible", "--name", name, check=False)
    return [w for w in out.split() if w]


def wait_for(pred, timeout=10.0, what="condition"):
    end = time.time() + timeout
    while time.time() < end:
        v = pred()
        if v:
            return v
        time.sleep(0.05)
    raise RuntimeError("timed out waiting for " + what)


class App:
    def __init__(self, keysettings=None):
        if keysettings:
            with open(os.path.join(APP_DIR, "References", "KeySetting.csv"), "w", newline="") as f:
                f.write(keysettings)
        self.proc = subprocess.Popen([os.path.join(APP_DIR, "brackenfold")], cwd=APP_DIR,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.win = wait_for(lambda: windows("^" + TITLE), what="main window")[0]
        time.sleep(0.5)
        self.focus()
        self.path = None

    def focus(self):
        xdo("windowfocus", "--sync", self.win)
        time.sleep(0.1)

    def keys(self, *ks, delay=40):
        xdo("key", "--delay", delay, *ks)

    def save(self, path):
        # Enter is the Save key: a sheet never saved asks for its file.
        self.keys("Return")
        if self.path is None:
            dlg = wait_for(lambda: [w for w in windows(".") if w != self.win and not self.other(w)],
                           what="save dialog")
            time.sleep(0.3)
            xdo("type", "--delay", 10, path)
            self.keys("Return")
            wait_for(lambda: os.path.exists(path), what="saved file")
            time.sleep(0.3)
            self.focus()
            self.path = path
        else:
            time.sleep(0.5)
        return read_counts(path)

    def other(self, w):
        return w in getattr(self, "known", [])

    def close(self):
        self.proc.kill()
        self.proc.wait()


def read_counts(path):
    rows = list(csv.reader(open(path, newline="", encoding="utf-8")))
    samples = len(rows[0]) - 4
    return {int(r[0]): [int(r[4 + s]) for s in range(samples)] for r in rows[2:137]}


def expect(name, got, want):
    diff = {k: (got.get(k), v) for k, v in want.items() if got.get(k) != v}
    extra = {k: v for k, v in got.items() if k not in want and any(v)}
    if diff or extra:
        failures.append(name)
        print("FAIL %s: key index (got, want) %s; unexpected %s" % (name, diff, extra))
    else:
        print("ok   %s (%d strokes checked)" % (name, sum(abs(x) for v in want.values() for x in v)))


def key_index(key, page):
    return PAGE1.index(key) + 1 + 45 * page


def stroke_seq(n, rng, choices=PAGE1):
    seq, last = [], None
    while len(seq) < n:  # no key twice in a row: the 70 ms repeat lock would rightly drop it
        k = rng.choice(choices)
        if k != last:
            seq.append(k)
            last = k
    return seq


class Expected(dict):
    def add(self, k, n=1):
        self[k] = [self.get(k, [0])[0] + n]


def main():
    rng = random.Random(7)
    sheet = os.path.join(OUT, "keys.csv")
    app = App()
    want = Expected()
    run = lambda name: not ONLY or name in ONLY
    try:
        # The Save key with Ctrl held, the dialog cancelled; keys typed into it count nothing.
        app.keys("ctrl+Return")
        dlg = wait_for(lambda: [w for w in windows(".") if w != app.win], what="save dialog")
        time.sleep(0.3)
        xdo("type", "--delay", 30, "qwe")
        app.keys("Escape")
        time.sleep(0.3)
        app.focus()
        app.keys("q", "w")
        want.add(1); want.add(2)
        expect("save cancelled with Ctrl held, then q w", app.save(sheet), want)

        if run("type"):
            seq = stroke_seq(300, rng, [k for k in PAGE1 if len(k) == 1] + [",", "."])
            text = "".join(seq).replace("comma", ",").replace("period", ".")
            for delay in (20, 60):
                xdo("type", "--delay", delay, text)
                for c in text:
                    want.add(key_index({",": "comma", ".": "period"}.get(c, c), 0))
                expect("typed 300 keys, %d ms apart" % delay, app.save(sheet), want)

        if run("pages"):
            mods = ["", "shift+", "ctrl+", "ctrl+shift+", "shift+ctrl+"]
            seq = stroke_seq(300, rng)
            strokes = []
            for k in seq:
                m = rng.choice(mods)
                strokes.append(m + k)
                want.add(key_index(k, m.count("+")))
            for i in range(0, len(strokes), 50):
                app.keys(*strokes[i:i + 50], delay=25)
            expect("300 strokes on three pages, 25 ms apart", app.save(sheet), want)

        if run("orders"):
            held, last, n = [], None, 0
            for step in range(600):
                r = rng.random()
                if r < 0.25:
                    kind = rng.choice(["Shift", "Control"])
                    mine = [h for h in held if h.startswith(kind)]
                    if mine:
                        xdo("keyup", mine[0]); held.remove(mine[0])
                    else:
                        h = kind + rng.choice(["_L", "_R"]); xdo("keydown", h); held.append(h)
                else:
                    k = rng.choice([x for x in PAGE1 if x != last])
                    last = k
                    xdo("key", k)
                    want.add(key_index(k, len(held))); n += 1
            for h in held:
                xdo("keyup", h)
            expect("modifiers pressed and released in every order (%d strokes)" % n,
                   app.save(sheet), want)

        if run("bksp"):
            # a counts, s d f are taken back; the same key twice within 70 ms would count once
            app.keys("a", "s", "d", "BackSpace", "f", "BackSpace", "BackSpace", delay=150)
            time.sleep(0.2)
            want.add(key_index("a", 0))
            xdo("keydown", "BackSpace")
            time.sleep(0.05)
            app.keys("q", "w", "shift+e")
            xdo("keyup", "BackSpace")
            want.add(1, -1); want.add(2, -1); want.add(key_index("e", 1), -1)
            xdo("keydown", "BackSpace")  # held long enough to auto-repeat
            time.sleep(1.5)
            app.keys("r", "t")
            time.sleep(1.0)
            xdo("keyup", "BackSpace")
            want.add(key_index("r", 0), -1); want.add(key_index("t", 0), -1)
            time.sleep(0.2)
            app.keys("y", "BackSpace")
            time.sleep(0.2)
            app.keys("ctrl+BackSpace")  # nothing left to take back except 't' reversed? no: y undone
            want.add(key_index("t", 0), 1)  # second tap takes back the reversed t
            expect("BkSp taps and BkSp held as reverse key", app.save(sheet), want)

        if run("repeat"):
            before = read_counts(sheet)[key_index("g", 0)][0]
            xdo("keydown", "g")
            time.sleep(2.0)
            xdo("keyup", "g")
            got = app.save(sheet)[key_index("g", 0)][0] - before
            print("info held g for 2 s: counted %d times" % got)
            if got < 2:
                failures.append("auto-repeat")
                print("FAIL held key counted %d times" % got)
            want.add(key_index("g", 0), got)
            xdo("keydown", "shift"); time.sleep(1.5); app.keys("h"); xdo("keyup", "shift")
            app.keys("j")
            want.add(key_index("h", 1)); want.add(key_index("j", 0))
            expect("auto-repeat of Shift, then h on page 2 and j on page 1", app.save(sheet), want)

        if run("savemods"):
            for m in ("shift+Return", "ctrl+Return", "ctrl+shift+Return"):
                app.keys(m)
                time.sleep(0.3)
                app.keys("k")
                want.add(key_index("k", 0))
            expect("Save key with modifiers held, then k on page 1", app.save(sheet), want)
    finally:
        app.close()
    print("RESULT", "FAIL " + ", ".join(failures) if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
