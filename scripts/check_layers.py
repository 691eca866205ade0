#!/usr/bin/env python3
"""Checks the include picture of the folders: a folder includes only the folders below it.

Layers, from the bottom: the model (datasheet, counting, diagram), platform/ (the platform
services), widgets/ (the widget kit: it knows the platform, never the sheet), the windows
(counting/window, diagram/window, dialogs; they never include each other), app/. Model code
never includes a Qt Gui or Widgets header.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ALLOWED = {
    "datasheet": {"datasheet"},
    "counting": {"counting", "datasheet"},
    "diagram": {"diagram", "datasheet", "counting"},
    "platform": {"platform", "datasheet", "counting", "diagram"},
    "widgets": {"widgets", "platform"},
    "dialogs": {"dialogs", "widgets", "platform", "datasheet", "counting", "diagram"},
    "counting/window": {"counting/window", "widgets", "platform", "datasheet", "counting",
                        "diagram"},
    "diagram/window": {"diagram/window", "widgets", "platform", "datasheet", "counting",
                       "diagram"},
    "app": {"app", "counting/window", "diagram/window", "dialogs", "widgets", "platform",
            "datasheet", "counting", "diagram"},
}
MODEL = {"datasheet", "counting", "diagram"}
GUI_HEADER = re.compile(r"#include\s*<(Q(Widget|Painter|Image|Pixmap|Color|Font|Gui|Application|"
                        r"MainWindow|Dialog|Label|LineEdit|PushButton|Action|Menu|KeyEvent|"
                        r"MouseEvent|Screen|Clipboard)\w*|QtGui/\S*|QtWidgets/\S*)>")
INCLUDE = re.compile(r'#include\s*"([^"]+)"')


def folder_of(path):
    rel = path.relative_to(ROOT).parent.as_posix()
    return rel


def main():
    problems = []
    for folder in ALLOWED:
        for path in sorted((ROOT / folder).glob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for inc in INCLUDE.findall(text):
                if "/" not in inc:
                    continue  # a file beside it
                target = inc.rsplit("/", 1)[0]
                if target not in ALLOWED[folder]:
                    problems.append(f"{path.relative_to(ROOT)}: includes {inc} ({target} is not "
                                    f"below {folder})")
            if folder in MODEL and GUI_HEADER.search(text):
                problems.append(f"{path.relative_to(ROOT)}: model code includes a Gui or Widgets "
                                f"header")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
