#!/usr/bin/env python3
# Under a real X server, through the acceptance harness (bf.py, its folder in BF_HARNESS): the
# program started by bash under `ulimit -S -f 120` (files of 120 KiB at most, as `ulimit -f 120`
# sets them, but a soft limit, which prlimit may lift from outside) starts, plays its opening
# sound, opens a 132 KiB sheet (whose master backup it cannot write), counts, and its save says
# "File too large" with the old file whole, and so does the Save key. Once the limit is lifted,
# Save writes every stroke.
# Usage: x11_filesize_check.py <folder of the built program> <work folder>
import hashlib, os, random, subprocess, sys, time

from x11_common import TITLE, bf, check, failures, sheet_rows, program_copy

BUILD, WORK = sys.argv[1], sys.argv[2]
LIMIT_KIB = 120
STROKES = 5


def write_sheet(path, samples, most):
    """A sheet of 135 named taxa over `samples` samples, counts of up to `most` grains each."""
    rnd = random.Random(28)
    q = lambda t: '"' + t + '"'
    rows = [[q(path), q("Last modified (dd/mm/yyyy):"), q("14/12/2026_(10:00:00)"),
             q("Serial No.")] + [q(str(s)) for s in range(1, samples + 1)],
            [q("Key index"), q("Trees"), q("Herbs"), q("Sample name")]
            + [q("%g" % (100 + 2.5 * s)) for s in range(1, samples + 1)]]
    counts = [[rnd.randint(0, most) for _ in range(samples)] for _ in range(135)]
    for k in range(135):
        rows.append([str(k + 1), "1" if k < 60 else "0", "1" if k >= 60 else "0",
                     q("Taxon type %d" % (k + 1))] + [str(c) for c in counts[k]])
    for p in range(1, 7):
        rows.append([q("---")] * 3 + [q("Additional info-%d" % p)] + [q("---")] * samples)
    rows.append([q("---")] * 3 + [q("Note: ")] + [q("---")] * samples)
    for label in ("Created:", "Count start:", "Last modified:"):
        rows.append([q("---")] * 3 + [q(label)] + [q("14/12/2026 (10:00:00)")] * samples)
    sums = [[sum(counts[k][s] for k in range(135) if pick(k)) for s in range(samples)]
            for pick in (lambda k: k < 60, lambda k: k >= 60, lambda k: True)]
    for label, values in zip(("Trees", "Herbs", "All total"), sums):
        rows.append([q("---")] * 3 + [q(label)] + [str(v) for v in values])
    with open(path, "w", newline="") as f:
        for row in rows:
            f.write(",".join(row) + "\r\n")


def grains(path):
    """Every count of the sheet's taxa, added up."""
    return sum(int(c) for row in sheet_rows(path) if row and row[0].isdigit()
               for c in row[4:] if c.strip().lstrip("-").isdigit())


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    folder = program_copy(BUILD, WORK, "filesize")
    sheet = os.path.join(WORK, "site.csv")
    samples, most = 250, 40  # a full sheet, whose counts grow until it holds 132 KiB
    write_sheet(sheet, samples, most)
    while os.path.getsize(sheet) < 132 * 1024:
        most += 5
        write_sheet(sheet, samples, most)
    print("the sheet: %d bytes, %d samples; the limit: %d bytes"
          % (os.path.getsize(sheet), samples, LIMIT_KIB * 1024))
    before, counted = digest(sheet), grains(sheet)
    with bf.Session("/bin/bash", cwd=folder, title=TITLE,
                    args=["-c", "ulimit -S -f %d && exec ./brackenfold" % LIMIT_KIB]) as s:
        time.sleep(3.0)  # the opening sound loads the sound system (its shared memory)
        s.check_running()
        check("started under the limit and still running after the opening sound", True, True)
        with open("/proc/%d/limits" % s.app.pid) as f:
            limit = [l for l in f if l.startswith("Max file size")]
        check("the program runs under the limit", limit[0].split()[3], str(LIMIT_KIB * 1024))
        s.menu(["File", "Open"])
        s.file_dialog_accept(sheet)
        bf.wait_until(lambda: "site" in s.window_title(), 20, 0.1, "the opened sheet")
        time.sleep(1.0)
        s.check_running()
        check("opened the sheet whose master backup is past the limit", True, True)
        s.focus(s.wait_window(TITLE))
        for _ in range(STROKES):
            s.tap("q")
        time.sleep(0.5)
        s.menu(["File", "Save"])
        box = s.message_box(title="Error", timeout=10)
        print("     the message: %r" % box["text"])
        check("the failed save's message ends with the file and \"File too large\"",
              box["text"].endswith(sheet + ": File too large"), True)
        s.answer_message_box("OK", title="Error")
        s.check_running()
        check("still running after the failed save", True, True)
        check("the old file is whole", digest(sheet), before)
        s.focus(s.wait_window(TITLE))
        s.tap("Return")  # the Save key
        box = s.message_box(title="Error", timeout=10)
        check("the Save key's save says \"File too large\" too",
              box["text"].endswith(sheet + ": File too large"), True)
        s.answer_message_box("OK", title="Error")
        s.check_running()
        check("the old file is whole after the Save key", digest(sheet), before)
        # The limit lifted from outside: the next save holds every stroke.
        subprocess.run(["prlimit", "--pid", str(s.app.pid), "--fsize=unlimited"], check=True)
        s.focus(s.wait_window(TITLE))
        s.tap("q")
        time.sleep(0.3)
        s.menu(["File", "Save"])
        bf.wait_until(lambda: digest(sheet) != before, 10, 0.1, "the save without the limit")
        time.sleep(0.5)
        check("no message after the limit was lifted", s.no_message_box(), True)
        check("every stroke is saved", grains(sheet) - counted, STROKES + 1)
        s.screenshot(os.path.join(WORK, "filesize.png"))


main()
print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
