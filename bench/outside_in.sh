#!/usr/bin/env bash
# Measures Brackenfold from outside under a virtual X server, side by side for one or two built
# trees: CPU time of the process per stroke (strokes sent one by one with xdotool), growth of its
# resident size over 40,000 strokes, and start-up to the counting window shown against a bare Qt
# Widgets program built the same way. Needs xvfb-run and xdotool (scripts/deps.sh --x11).
# Usage: bench/outside_in.sh <build folder> [<build folder> ...]   (each holding brackenfold,
#        References/ and Sound files/); environment: STROKES (2000), MEMORY_STROKES (40000),
#        STARTS (10), PARTS ("startup cpu memory").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake -S "$root/bench/bare_qt" -B "$work/bare_build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/bare_build" -j4 >/dev/null
apps=()
n=0
for build in "$@"; do
    n=$((n + 1))
    mkdir -p "$work/app$n"
    cp -r "$build/brackenfold" "$build/References" "$build/Sound files" "$work/app$n/"
    apps+=("$work/app$n")
done
xvfb-run -a -s "-screen 0 1600x1000x24" \
    python3 "$root/bench/outside_in.py" "$work/bare_build/bare_qt" "${apps[@]}"
