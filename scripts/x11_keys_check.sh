#!/usr/bin/env bash
# Types real keystrokes into Brackenfold under a virtual X server and checks every count in the
# saved sheet against the strokes sent. Needs a built tree (build/), xvfb-run and xdotool.
# Usage: scripts/x11_keys_check.sh [check ...]   (type pages orders bksp repeat savemods; all
# when none is named). Not run by CI: it takes about a minute and needs a real X server.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/out"
cp -r "$root/build/brackenfold" "$root/build/References" "$root/build/Sound files" "$work/app/"
cp "$root/build/libbrackenfold_sound.so" "$work/app/" 2>/dev/null || true
xvfb-run -a -s "-screen 0 1366x768x24" \
    python3 "$root/scripts/x11_keys_check.py" "$work/app" "$work/out" "$@"
