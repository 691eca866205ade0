#!/usr/bin/env python3
"""Refuses form-designer names in the C++ sources, tests, benchmarks and fuzz targets: window
classes named frm..., numbered controls (Text1, Command3, Combo2, ...) and handlers named
Control_Event (Command3_Click, Text2_Change, ...). Comments and string literals are not read."""
import re
import subprocess
import sys

NUMBERED = ("Text|Label|Command|Combo|Picture|Frame|Option|Check|Slider|HScroll|UpDown|List|Image"
            "|Timer|SSTab|ProgressBar")
EVENTS = ("Click|DblClick|Change|KeyDown|KeyUp|KeyPress|MouseDown|MouseUp|MouseMove|GotFocus"
          "|LostFocus|Validate|Load|Unload|QueryUnload|Activate|Deactivate|Resize|Timer|Scroll"
          "|Paint|Initialize|Terminate|Show|UpClick|DownClick")
BAD = re.compile(r"\b(frm[A-Z0-9_]\w*|(?:%s)\d+|[A-Za-z][A-Za-z0-9]*_(?:%s))\b" % (NUMBERED, EVENTS))
LEX = re.compile(r'//[^\n]*|/\*.*?\*/|R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"'
                 r"|'(?:\\.|[^'\\\n])'|'\\[0-7]{1,3}'|'\\x[0-9a-fA-F]+'", re.S)


def code_only(text):
    # Comments and literals become blanks of the same lines, so line numbers stay.
    return LEX.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def main():
    # The files to read are given by scripts/check_sources.sh; alone, the files git tracks.
    files = sys.argv[1:] or subprocess.run(["git", "ls-files", "*.cpp", "*.h"],
                                           capture_output=True, text=True, check=True).stdout.split()
    found = 0
    for path in files:
        code = code_only(open(path, encoding="utf-8").read())
        for no, line in enumerate(code.splitlines(), 1):
            for m in BAD.finditer(line):
                print("%s:%d: %s" % (path, no, m.group(1)), file=sys.stderr)
                found += 1
    if found:
        print("Form-designer names (frm..., numbered controls, Control_Event handlers) are "
              "refused: name windows, controls and handlers for what they are.", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
