#!/usr/bin/env python3
# Under a real X server, through the acceptance harness (bf.py, its folder in BF_HARNESS), with no
# window manager: with a sound file missing the program runs silent, and the hundredth stroke still
# writes the automatic backup; a save that fails names the file and the system's reason on a line
# below the message, and leaves the old file whole.
# Run as root, the read-only folder is a read-only file system and the full disk a small one
# (tmpfs mounts, removed at the end): a folder without write permission does not stop root.
# Otherwise the read-only folder is a folder without write permission and the full disk is skipped.
# Usage: x11_files_check.py <folder of the built program> <work folder>
import os, shutil, subprocess, sys, time

from x11_common import TITLE, bf, check, failures, program_copy

BUILD, WORK = sys.argv[1], sys.argv[2]
IN_USE = "The file is being used by another software. Please close the file and try again."
SOUNDS = ("Brackenfold could not find sound file(s). Please use installer package to installe "
          "Brackenfold in your computer.")
ROOT = os.geteuid() == 0
mounts = []


def mount(folder, options):
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["mount", "-t", "tmpfs", "-o", options, "tmpfs", folder], check=True)
    mounts.append(folder)


def master_backup_count(folder):
    """The count of key index 1 in the master backup, or None when there is none."""
    path = os.path.join(folder, "References", "Back up files", "Master_back_up.csv")
    if not os.path.exists(path):
        return None
    with open(path, encoding="cp1252", newline="") as f:
        for line in f.read().split("\r\n"):
            cells = [c.strip('"') for c in line.split(",")]
            if len(cells) > 4 and cells[0] == "1":  # key index 1, then the sample's count
                return int(cells[4])
    return None


def read_only_folder(old):
    """A folder holding `old` as site.csv that the program cannot write into."""
    folder = os.path.join(WORK, "read-only")
    if ROOT:
        mount(folder, "size=1m")
    else:
        os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "site.csv"), "wb") as f:
        f.write(old)
    if ROOT:
        subprocess.run(["mount", "-o", "remount,ro", folder], check=True)
    else:
        os.chmod(folder, 0o555)
    return folder, "Read-only file system" if ROOT else "Permission denied"


def full_disk(old):
    """A file system of one page, which `old` fills: nothing more fits."""
    folder = os.path.join(WORK, "full-disk")
    mount(folder, "size=4k")
    with open(os.path.join(folder, "site.csv"), "wb") as f:
        f.write(old)
    return folder, "No space left on device"


def save_as_fails(s, path, reason, shot):
    s.menu(["File", "Save as "])
    r = s.file_dialog_accept(path)
    if r != "closed":  # the overwrite question
        s.answer_message_box("Yes")
    box = s.message_box("Error", timeout=10)
    s.screenshot(shot)
    s.answer_message_box("OK", title="Error")
    return box["text"]


def main():
    folder = program_copy(BUILD, WORK, "files")
    missing = os.path.join(folder, "Sound files", "Error.wav")
    os.remove(missing)
    old = b'"old sheet"\r\n'
    with bf.Session(os.path.join(folder, "brackenfold"), cwd=folder,
                    title=r"^Error$|" + TITLE) as s:
        box = s.message_box("Error", timeout=10)
        s.screenshot(os.path.join(WORK, "files-sound-missing.png"))
        check("a missing sound file: the message, then the file and the reason", box["text"],
              SOUNDS + "\n" + missing + ": No such file or directory")
        s.answer_message_box("OK", title="Error")
        main_wid = s.wait_window(TITLE)
        s.focus(main_wid)
        s.tap(*(["q"] * 99), delay_ms=60)
        time.sleep(0.5)
        check("99 strokes: no backup yet", master_backup_count(folder), None)
        s.tap("q")
        bf.wait_until(lambda: master_backup_count(folder) is not None, 5, 0.1, "the backup")
        check("the 100th stroke with the sounds off writes the master backup",
              master_backup_count(folder), 100)
        s.no_message_box()

        cases = [("read-only folder",) + read_only_folder(old)]
        if ROOT:
            cases.append(("full disk",) + full_disk(old))
        for what, where, reason in cases:
            path = os.path.join(where, "site.csv")
            shot = os.path.join(WORK, "files-%s.png" % what.replace(" ", "-"))
            text = save_as_fails(s, path, reason, shot)
            check("save as into a %s: the message, then the file and the reason" % what, text,
                  IN_USE + "\n" + path + ": " + reason)
            with open(path, "rb") as f:
                check("save as into a %s: the old file stays whole" % what, f.read(), old)
        check("the failed saves adopted no file", s.window_title(main_wid), "Brackenfold 3.2.5")


try:
    main()
finally:
    for m in reversed(mounts):
        subprocess.run(["umount", m])
print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
