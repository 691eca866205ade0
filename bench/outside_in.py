#!/usr/bin/env python3
# The measurements of outside_in.sh, run inside the virtual X server: see there.
import os, statistics, subprocess, sys, time

BARE = sys.argv[1]
APPS = sys.argv[2:]
TITLE = "Brackenfold 3.2.5"
STROKES = int(os.environ.get("STROKES", "2000"))
MEMORY_STROKES = int(os.environ.get("MEMORY_STROKES", "40000"))
STARTS = int(os.environ.get("STARTS", "10"))
PARTS = os.environ.get("PARTS", "startup cpu memory").split()
KEYS = ["q", "w", "e", "a", "s", "d"]  # never the same key twice running: no repeat lock
TICK = os.sysconf("SC_CLK_TCK")


def xdo(*args, check=True):
    r = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    if check and r.returncode != 0:
        raise RuntimeError("xdotool %s: %s" % (args, r.stderr))
    return r.stdout.strip()


def shown(title):
    return [w for w in xdo("search", "--onlyvisible", "--name", "^" + title + "$",
                           check=False).split() if w]


def wait_shown(title, timeout=20.0):
    end = time.time() + timeout
    while time.time() < end:
        found = shown(title)
        if found:
            return found[0]
        time.sleep(0.002)
    raise RuntimeError("no window " + title)


def cpu_seconds(pid):
    # utime + stime of every thread of the process (Qt draws on threads of its own)
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def rss_bytes(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    return 0


class Running:
    def __init__(self, app):
        self.proc = subprocess.Popen([os.path.join(app, "brackenfold")], cwd=app,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.win = wait_shown(TITLE)
        time.sleep(1.0)
        xdo("windowfocus", "--sync", self.win)
        time.sleep(0.3)

    def strokes(self, n, delay_ms=2):
        keys = [KEYS[i % len(KEYS)] for i in range(n)]
        for i in range(0, n, 2000):
            xdo("key", "--delay", delay_ms, *keys[i:i + 2000])

    def idle(self):
        # waits until the process has used no CPU for half a second
        last = cpu_seconds(self.proc.pid)
        while True:
            time.sleep(0.5)
            now = cpu_seconds(self.proc.pid)
            if now - last < 0.02:
                return now
            last = now

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def stroke_cpu(app):
    r = Running(app)
    r.strokes(100)
    start = r.idle()
    t0 = time.time()
    r.strokes(STROKES)
    wall = time.time() - t0
    used = r.idle() - start
    r.stop()
    return used / STROKES * 1e3, wall / STROKES * 1e3


def memory(app):
    r = Running(app)
    r.strokes(200)
    r.idle()
    before = rss_bytes(r.proc.pid)
    r.strokes(MEMORY_STROKES)
    r.idle()
    after = rss_bytes(r.proc.pid)
    r.stop()
    return before, after


def start_time(program, title):
    t0 = time.time()
    proc = subprocess.Popen([program], cwd=os.path.dirname(program),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_shown(title)
    took = time.time() - t0
    proc.kill()
    proc.wait()
    time.sleep(0.3)
    return took * 1e3


def main():
    names = [os.path.basename(a) for a in APPS]
    print("Brackenfold builds:", ", ".join("%s = %s" % (n, a) for n, a in zip(names, APPS)))
    if "startup" in PARTS:
        startup(names)
    if "cpu" in PARTS:
        cpu(names)
    if "memory" in PARTS:
        grow(names)


def startup(names):
    print("\n== Start-up to the window shown, ms (median of %d, taken in turns)" % STARTS)
    times = {"bare Qt": []}
    times.update({n: [] for n in names})
    for _ in range(STARTS):
        times["bare Qt"].append(start_time(BARE, "Bare Qt"))
        for n, a in zip(names, APPS):
            times[n].append(start_time(os.path.join(a, "brackenfold"), TITLE))
    bare = statistics.median(times["bare Qt"])
    for n, t in times.items():
        m = statistics.median(t)
        print("  %-10s median %7.1f  min %7.1f  ratio to bare Qt %.2f" % (n, m, min(t), m / bare))


def cpu(names):
    print("\n== CPU of the process per stroke, %d strokes 2 ms apart" % STROKES)
    for n, a in zip(names, APPS):
        cpu, wall = stroke_cpu(a)
        print("  %-10s %.3f ms CPU per stroke (%.2f ms apart as sent)" % (n, cpu, wall))


def grow(names):
    print("\n== Resident size over %d strokes" % MEMORY_STROKES)
    for n, a in zip(names, APPS):
        before, after = memory(a)
        print("  %-10s %.1f MiB -> %.1f MiB: %.0f bytes per stroke" % (
            n, before / 2**20, after / 2**20, (after - before) / MEMORY_STROKES))


main()
