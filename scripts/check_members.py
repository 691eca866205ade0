#!/usr/bin/env python3
"""Holds the classes' data members to the naming convention ARCHITECTURE.md writes down: a
private or protected data member ends with "_", unless it is a reference the class is given at
construction (st, platform, host, ...), a constant (kName) or a field under the name the program
keeps from its design (PascalCase: NumSamples, SavedText); a public one never ends with "_".
Reads the sources through Universal Ctags."""
import re
import subprocess
import sys

FOLDERS = ["app", "counting", "datasheet", "diagram", "dialogs", "platform", "widgets"]


def members(files):
    out = subprocess.run(["ctags", "--languages=C++", "--kinds-C++=m", "--fields=+anKSt",
                          "--extras=-q", "-f", "-", *files],
                         capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        if line.startswith("!"):
            continue
        parts = line.split("\t")
        fields = dict(p.split(":", 1) for p in parts[3:] if ":" in p)
        yield parts[0], parts[1], fields


def main():
    files = sys.argv[1:] or subprocess.run(
        ["git", "ls-files", *(f + "/*.h" for f in FOLDERS), *(f + "/*.cpp" for f in FOLDERS)],
        capture_output=True, text=True, check=True).stdout.split()
    found = 0
    for name, path, f in members(files):
        access = f.get("access", "public")
        reference = "&" in f.get("typeref", "")
        hidden = access in ("private", "protected")
        if hidden and not (name.endswith("_") or reference or re.match(r"k[A-Z]|[A-Z]", name)):
            problem = "%s, so its name ends with \"_\"" % access
        elif not hidden and name.endswith("_"):
            problem = "public, so its name does not end with \"_\""
        else:
            continue
        print("%s:%s: %s: %s" % (path, f.get("line", "?"), name, problem), file=sys.stderr)
        found += 1
    if found:
        print("Name data members as ARCHITECTURE.md says (Names).", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
