#!/usr/bin/env python3
# The measurements of outside_in.sh, run inside the virtual X server: see there.
#
# Every program under test runs beside the bare Qt program (bench/bare_qt: one label that counts
# the keys it gets), and strokes go to the two in turns, in blocks, so that both see the same load
# of the machine. CPU is the scheduler time of every thread of the process (/proc/<pid>/task/*/
# schedstat, nanoseconds), wake-ups the context switches of its threads.
#
# SESSION=desktop runs it all in a desktop-like session: the acceptance harness's stack (its own
# Xvfb, a D-Bus session bus, the AT-SPI bus launcher and registry), the programs started with the
# harness's environment less the two variables that turn Qt's accessibility bridge on, as on a
# GNOME or KDE desktop where no screen reader runs. Otherwise it runs inside the X server that
# xvfb-run started for it.
import os, random, statistics, subprocess, sys, tempfile, time

BARE = sys.argv[1]
APPS = sys.argv[2:]
TITLE = "Brackenfold 3.2.5"
BARE_TITLE = "Bare Qt"
STARTS = int(os.environ.get("STARTS", "10"))
BLOCK = int(os.environ.get("BLOCK", "50"))  # strokes per block
ROUNDS = int(os.environ.get("ROUNDS", "18"))  # blocks per program and case
GAP_MS = int(os.environ.get("GAP_MS", "14"))  # between strokes of a block
LONG = int(os.environ.get("LONG_STROKES", "40000"))
IDLE_S = float(os.environ.get("IDLE_S", "20"))
PARTS = os.environ.get("PARTS", "startup idle few long").split()
SHOTS = os.environ.get("SHOTS", "")  # a folder: screenshots of the screen at each stage
SESSION = os.environ.get("SESSION", "bare")
FIRST_STROKES = 60  # after the sheet opens, in rounds of 10
POOLED = "Thread (pooled)"  # the name Qt gives its thread pools' threads
KEYS = ["q", "w", "e", "a", "s", "d"]  # never the same key twice running: no repeat lock
SHOWN_SAMPLE_GRAINS = 300
# Places in the counting window (pixels from its top left corner, Xvfb without a window manager)
OPEN_BUTTON = tuple(int(v) for v in os.environ.get("OPEN_AT", "50,576").split(","))
DIAGRAM_MENU = tuple(int(v) for v in os.environ.get("DIAGRAM_AT", "211,8").split(","))


def xdo(*args, check=True):
    r = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    if check and r.returncode != 0:
        raise RuntimeError("xdotool %s: %s" % (args, r.stderr))
    return r.stdout.strip()


def shown(title):
    return [w for w in xdo("search", "--onlyvisible", "--name", "^" + title + "$",
                           check=False).split() if w]


def wait_shown(title, timeout=30.0, besides=()):
    end = time.time() + timeout
    while time.time() < end:
        found = [w for w in shown(title) if w not in besides]
        if found:
            return found[0]
        time.sleep(0.002)
    raise RuntimeError("no window " + title)


def shot(name):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(SHOTS, name + ".png")],
                       check=False)


# ---- What a process used -----------------------------------------------------------------------

class Usage:
    """CPU (ns of scheduler time) and context switches of every thread a process has had."""

    def __init__(self, pid):
        self.pid = pid
        self.seen = {}  # tid -> (name, ns, switches)

    def read(self):
        base = "/proc/%d/task" % self.pid
        for tid in os.listdir(base):
            try:
                with open("%s/%s/schedstat" % (base, tid)) as f:
                    ns = int(f.read().split()[0])
                switches = 0
                with open("%s/%s/status" % (base, tid)) as f:
                    for line in f:
                        if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt")):
                            switches += int(line.split()[1])
                with open("%s/%s/comm" % (base, tid)) as f:
                    name = f.read().strip()
            except OSError:
                continue  # the thread ended: its last reading stands
            self.seen[tid] = (name, ns, switches)
        return dict(self.seen)

    @staticmethod
    def cpu_ms(before, after):
        return sum(after[t][1] - before.get(t, (0, 0, 0))[1] for t in after) / 1e6

    @staticmethod
    def wakeups(before, after):
        return sum(after[t][2] - before.get(t, (0, 0, 0))[2] for t in after)

    @staticmethod
    def by_thread(before, after):
        out = {}
        for t, (name, ns, sw) in after.items():
            b = before.get(t, (name, 0, 0))
            ms, n = out.get(name, (0.0, 0))
            out[name] = (ms + (ns - b[1]) / 1e6, n + sw - b[2])
        return out


def rss_bytes(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    return 0


# ---- The full sheet ----------------------------------------------------------------------------

def write_full_sheet(path, samples=250, taxa=135):
    """A full sheet: 250 samples x 135 named taxa; the newest sample (shown when the sheet opens)
    holds a few hundred grains, the others a few thousand."""
    rnd = random.Random(19)
    genera = ["Pinus", "Quercus", "Alnus", "Betula", "Corylus", "Tilia", "Ulmus", "Fraxinus",
              "Fagus", "Carpinus", "Abies", "Picea", "Poaceae", "Cyperaceae", "Artemisia"]
    q = lambda t: '"' + t + '"'
    rows = [[q(path), q("Last modified (dd/mm/yyyy):"), q("14/12/2026_(10:00:00)"),
             q("Serial No.")] + [q(str(s)) for s in range(1, samples + 1)],
            [q("Key index"), q("Trees"), q("Herbs"), q("Sample name")]
            + [q("%g" % (100 + 2.5 * s)) for s in range(1, samples + 1)]]
    counts = [[0] * samples for _ in range(taxa)]
    for k in range(taxa):
        for s in range(samples - 1):
            counts[k][s] = rnd.randint(0, 40)
    for _ in range(SHOWN_SAMPLE_GRAINS):
        counts[rnd.randrange(40)][samples - 1] += 1
    for k in range(taxa):
        name = "%s type %d" % (genera[k % len(genera)], k + 1)
        rows.append([str(k + 1), "1" if k < 60 else "0", "1" if k >= 60 else "0", q(name)]
                    + [str(c) for c in counts[k]])
    for p in range(1, 7):
        rows.append([q("---")] * 3 + [q("Additional info-%d" % p)] + [q("---")] * samples)
    rows.append([q("---")] * 3 + [q("Note: ")] + [q("---")] * samples)
    for label in ("Created:", "Count start:", "Last modified:"):
        rows.append([q("---")] * 3 + [q(label)] + [q("14/12/2026 (10:00:00)")] * samples)
    sums = [[sum(counts[k][s] for k in range(taxa) if pick(k)) for s in range(samples)]
            for pick in (lambda k: k < 60, lambda k: k >= 60, lambda k: True)]
    for label, values in zip(("Trees", "Herbs", "All total"), sums):
        rows.append([q("---")] * 3 + [q(label)] + [str(v) for v in values])
    with open(path, "w", newline="") as f:
        f.write("".join(",".join(r) + "\r\n" for r in rows))


# ---- Running programs --------------------------------------------------------------------------

class Running:
    def __init__(self, program, title, besides=(), place=None):
        self.proc = subprocess.Popen([program], cwd=os.path.dirname(program),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.win = wait_shown(title, besides=besides)
        self.usage = Usage(self.proc.pid)
        if place:
            xdo("windowmove", "--sync", self.win, *place, check=False)
        time.sleep(1.0)

    def focus(self):
        xdo("windowfocus", "--sync", self.win)
        time.sleep(0.2)

    def strokes(self, n, gap_ms):
        keys = [KEYS[i % len(KEYS)] for i in range(n)]
        for i in range(0, n, 2000):
            xdo("key", "--delay", gap_ms, *keys[i:i + 2000])

    def settle(self, quiet_ms=5.0):
        """Waits until the process used under `quiet_ms` of CPU in 0.3 s."""
        last = self.usage.read()
        while True:
            time.sleep(0.3)
            now = self.usage.read()
            if Usage.cpu_ms(last, now) < quiet_ms:
                return now
            last = now

    def click(self, at):
        xdo("mousemove", "--window", self.win, *at, "click", "1")

    def stop(self):
        self.proc.kill()
        self.proc.wait()


class Pair:
    """The program under test and the bare Qt program, running side by side."""

    def __init__(self, app, sheet):
        self.bare = Running(BARE, BARE_TITLE, place=(1250, 700))
        self.app = Running(os.path.join(app, "brackenfold"), TITLE, besides=[self.bare.win])
        self.app.focus()
        self.app.click(OPEN_BUTTON)
        dialog = wait_shown(".+", besides=[self.bare.win, self.app.win])
        time.sleep(0.5)
        xdo("type", "--delay", 5, sheet)
        xdo("key", "Return")
        end = time.time() + 20
        while shown(".+") and [w for w in shown(".+") if w == dialog] and time.time() < end:
            time.sleep(0.1)
        time.sleep(1.0)
        self.app.focus()
        self.app.settle()

    def blocks(self, what, rounds=ROUNDS, block=BLOCK):
        """CPU per stroke of each program, blocks in turns: (program ms, floor ms, the ratio of
        each round). The order within a round alternates, so a machine that drifts through the
        rounds weighs on both programs alike."""
        used = {"app": 0.0, "bare": 0.0}
        pooled = 0
        ratios = []
        for i in range(rounds):
            this_round = {}
            for name in (("bare", "app") if i % 2 == 0 else ("app", "bare")):
                r = getattr(self, name)
                r.focus()
                start = r.settle()
                r.strokes(block, GAP_MS)
                end = r.settle()
                this_round[name] = Usage.cpu_ms(start, end)
                used[name] += this_round[name]
                if name == "app":
                    pooled += Usage.by_thread(start, end).get(POOLED, (0, 0))[1]
            if this_round["bare"] > 0:
                ratios.append(this_round["app"] / this_round["bare"])
        n = rounds * block
        return used["app"] / n, used["bare"] / n, ratios, pooled / n

    def open_diagram(self):
        self.app.focus()
        self.app.click(DIAGRAM_MENU)
        time.sleep(0.5)
        xdo("key", "Down", "Return")
        wait_shown("Diagram.*|.*[Dd]iagram.*", besides=[self.bare.win, self.app.win])
        time.sleep(1.0)
        self.app.focus()
        self.app.settle()

    def stop(self):
        self.app.stop()
        self.bare.stop()


# ---- The parts ---------------------------------------------------------------------------------

def start_time(program, title):
    """Wall time to the window shown, and the CPU the process had used by then (all threads):
    on a loaded machine the CPU figure is the steadier of the two."""
    t0 = time.time()
    proc = subprocess.Popen([program], cwd=os.path.dirname(program),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_shown(title)
    took = time.time() - t0
    used = Usage(proc.pid)
    cpu = Usage.cpu_ms({}, used.read())
    proc.kill()
    proc.wait()
    time.sleep(0.3)
    return took * 1e3, cpu


def startup(names):
    print("\n== Start-up to the window shown, ms (median of %d, taken in turns)" % STARTS)
    times = {"bare Qt": []}
    times.update({n: [] for n in names})
    for _ in range(STARTS):
        times["bare Qt"].append(start_time(BARE, BARE_TITLE))
        for n, a in zip(names, APPS):
            times[n].append(start_time(os.path.join(a, "brackenfold"), TITLE))
    bare = statistics.median(t for t, _ in times["bare Qt"])
    bare_cpu = statistics.median(c for _, c in times["bare Qt"])
    for n, runs in times.items():
        wall = [t for t, _ in runs]
        cpu = statistics.median(c for _, c in runs)
        print("  %-10s wall median %7.1f  min %7.1f  ratio %.2f;  CPU by then %6.1f  ratio %.2f"
              % (n, statistics.median(wall), min(wall), statistics.median(wall) / bare, cpu,
                 cpu / bare_cpu))


def line(name, what, app_ms, bare_ms, ratios, pooled):
    """The ratio of the totals, and the median of the rounds' ratios: each round's two blocks ran
    a second or two apart, so a machine that speeds up or slows down between rounds (a shared
    machine does, by a factor of two) moves both of them alike, and a block that a burst of
    another load fell on moves the median little. Then the switches of the program's pooled
    threads per stroke."""
    print("  %-10s %-44s %7.3f ms  floor %6.3f ms  ratio %5.2f  by rounds %5.2f  pooled %5.2f"
          " (%s)" % (
              name, what, app_ms, bare_ms, app_ms / bare_ms if bare_ms else float("nan"),
              statistics.median(ratios) if ratios else float("nan"), pooled,
              " ".join("%.2f" % r for r in ratios)))


def idle(p, name):
    a0, b0 = p.app.usage.read(), p.bare.usage.read()
    time.sleep(IDLE_S)
    a1, b1 = p.app.usage.read(), p.bare.usage.read()
    print("  %-10s idle %.0f s: %.3f ms CPU per s, %.2f wake-ups per s (bare Qt: %.3f ms, %.2f)"
          % (name, IDLE_S, Usage.cpu_ms(a0, a1) / IDLE_S, Usage.wakeups(a0, a1) / IDLE_S,
             Usage.cpu_ms(b0, b1) / IDLE_S, Usage.wakeups(b0, b1) / IDLE_S))
    for thread, (ms, n) in sorted(Usage.by_thread(a0, a1).items()):
        if ms > 0.05 or n:
            print("  %-10s     thread %-16s %.3f ms, %d wake-ups" % ("", thread, ms, n))


def few(name, app, sheet):
    p = Pair(app, sheet)
    try:
        if "idle" in PARTS:
            idle(p, name)
        line(name, "CPU per stroke, the first %d after opening" % FIRST_STROKES,
             *p.blocks("first", rounds=FIRST_STROKES // 10, block=10))
        p.app.focus()
        p.app.strokes(100, GAP_MS)
        line(name, "CPU per stroke, a few hundred on the sample", *p.blocks("few"))
        shot(name + "-few")
        p.open_diagram()
        line(name, "  same, diagram open", *p.blocks("few diagram"))
        shot(name + "-few-diagram")
    finally:
        p.stop()


def long(name, app, sheet):
    p = Pair(app, sheet)
    try:
        p.app.focus()
        p.app.strokes(200, 2)
        before = rss_bytes(p.app.proc.pid)
        start = p.app.settle()
        p.app.strokes(LONG, 2)
        end = p.app.settle()
        after = rss_bytes(p.app.proc.pid)
        print("  %-10s memory over %d strokes: %.1f MiB -> %.1f MiB, %.0f bytes per stroke"
              " (CPU %.3f ms per stroke sent fast)" % (
                  name, LONG, before / 2**20, after / 2**20, (after - before) / LONG,
                  Usage.cpu_ms(start, end) / LONG))
        line(name, "CPU per stroke, %d+ on the sample" % LONG, *p.blocks("long"))
        shot(name + "-long")
        p.open_diagram()
        line(name, "  same, diagram open", *p.blocks("long diagram"))
        shot(name + "-long-diagram")
    finally:
        p.stop()


def desktop_session():
    """Starts the harness's stack and makes this process's environment the one it gives its
    program, less Qt's accessibility bridge: every program and xdotool started from here on
    runs in it."""
    harness = os.environ.get("BF_HARNESS")
    if not harness:
        sys.exit("BF_HARNESS is not set: the desktop session needs the folder of the acceptance "
                 "harness (bf.py).")
    sys.path.insert(0, harness)
    import bf
    session = bf.Session(screen="1600x1000x24")
    session.start()
    env = session._base_env()  # what the harness starts its program with, bar the variables below
    env["QT_QPA_PLATFORM"] = "xcb"
    for k in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"):
        env.pop(k, None)
    home = os.path.join(session.workdir, "home")  # as the harness's private home
    for sub in (".config", ".local/share", ".cache"):
        os.makedirs(os.path.join(home, sub), exist_ok=True)
    env.update({"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                "XDG_DATA_HOME": os.path.join(home, ".local/share"),
                "XDG_CACHE_HOME": os.path.join(home, ".cache")})
    os.environ.clear()
    os.environ.update(env)
    return session


def main():
    names = [os.path.basename(a) for a in APPS]
    session = desktop_session() if SESSION == "desktop" else None
    try:
        measure(names)
    finally:
        if session:
            session.stop()


def measure(names):
    print("session:", SESSION)
    print("Brackenfold builds:", ", ".join("%s = %s" % (n, a) for n, a in zip(names, APPS)))
    print("load:", open("/proc/loadavg").read().strip())
    with tempfile.TemporaryDirectory() as tmp:
        sheet = os.path.join(tmp, "full.csv")
        write_full_sheet(sheet)
        if "startup" in PARTS:
            startup(names)
        if "idle" in PARTS or "few" in PARTS:
            print("\n== Full sheet, %d strokes %d ms apart per block, %d blocks each, in turns"
                  " with the bare Qt floor" % (BLOCK, GAP_MS, ROUNDS))
            for n, a in zip(names, APPS):
                few(n, a, sheet)
        if "long" in PARTS:
            print("\n== Full sheet, %d strokes on the shown sample" % LONG)
            for n, a in zip(names, APPS):
                long(n, a, sheet)
    print("load:", open("/proc/loadavg").read().strip())


main()
