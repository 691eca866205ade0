# What the checks under a real X server share: the harness import, the window title, a fresh
# copy of the built program's folder for each check, and the check lines they print.
import csv
import os
import shutil
import sys

if not os.environ.get("BF_HARNESS"):
    sys.exit("BF_HARNESS is not set: set it to the folder of the acceptance harness (bf.py).")
sys.path.insert(0, os.environ["BF_HARNESS"])
import bf  # noqa: E402,F401  (re-exported for the checks)

TITLE = r"^Brackenfold 3\.2\.5( - \[.*\])?$"
failures = []


def check(what, got, want):
    print(("ok   " if got == want else "FAIL ") + what)
    if got != want:
        print("     got  %r\n     want %r" % (got, want))
        failures.append(what)


def sheet_rows(path):
    """The rows of a saved sheet, read as the program reads it (UTF-8 when valid, else 1252)."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        text = data.decode("cp1252")
    return list(csv.reader(text.splitlines()))


def program_copy(build, work, name):
    """A fresh copy of the built program's folder, so every check starts from the shipped files."""
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(os.path.join(build, "brackenfold"), folder)
    sound = os.path.join(build, "libbrackenfold_sound.so")  # the sound device, loaded on use
    if os.path.exists(sound):
        shutil.copy(sound, folder)
    for sub in ("References", "Sound files"):
        shutil.copytree(os.path.join(build, sub), os.path.join(folder, sub))
    return folder


def open_fixture_copy(s, work, fixture="v3.csv"):
    """Copies a sheet of tests/data/sheets into `work` as site.csv and opens it in the program;
    returns its path."""
    sheet = os.path.join(work, "site.csv")
    shutil.copy(os.path.join(os.path.dirname(__file__), "..", "tests", "data", "sheets", fixture),
                sheet)
    s.menu(["File", "Open"])
    s.file_dialog_accept(sheet)
    bf.wait_until(lambda: "site" in s.window_title(), 10, 0.1, "the opened sheet")
    return sheet
