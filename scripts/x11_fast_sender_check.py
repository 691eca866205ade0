#!/usr/bin/env python3
# Under a real X server, through the acceptance harness (bf.py, its folder in BF_HARNESS): 3,000
# strokes in one second from a fast sender (XTEST key events straight from this process), four
# keys in turn, then Save as: every stroke is counted once.
# Usage: x11_fast_sender_check.py <folder of the built program> <work folder>
import csv, ctypes, os, sys, time

from x11_common import TITLE, bf, check, failures, program_copy

BUILD, WORK = sys.argv[1], sys.argv[2]
STROKES, RATE = 3000, 3000.0
KEYS = {"q": "1", "w": "2", "e": "3", "r": "10"}  # key -> key index under the shipped settings


def send(display, keys):
    x11, xtst = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XFlush.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    d = x11.XOpenDisplay(display.encode())
    codes = [x11.XKeysymToKeycode(d, x11.XStringToKeysym(k.encode())) for k in keys]
    start = time.time()
    for i in range(STROKES):
        c = codes[i % len(codes)]
        xtst.XTestFakeKeyEvent(d, c, 1, 0)
        xtst.XTestFakeKeyEvent(d, c, 0, 0)
        x11.XFlush(d)
        while time.time() < start + (i + 1) / RATE:
            pass
    return time.time() - start


def main():
    folder = program_copy(BUILD, WORK, "fast")
    out = os.path.join(WORK, "fast.csv")
    if os.path.exists(out):
        os.remove(out)
    with bf.Session(os.path.join(folder, "brackenfold"), cwd=folder, title=TITLE) as s:
        took = send(s.display, list(KEYS))
        print("sent %d strokes in %.2f s" % (STROKES, took))
        time.sleep(5)
        s.menu(["File", "Save as "])
        s.file_dialog_accept(out)
        bf.wait_until(lambda: os.path.exists(out), 20, 0.1, "the saved sheet")
        time.sleep(0.5)
    with open(out, "rb") as f:
        rows = list(csv.reader(f.read().decode("cp1252").splitlines()))
    got = {r[0]: int(r[4]) for r in rows if r and r[0] in KEYS.values()}
    want = {index: STROKES // len(KEYS) for index in KEYS.values()}
    check("every stroke counted once", got, want)
    return 1 if failures else 0


sys.exit(main())
