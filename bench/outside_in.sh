#!/usr/bin/env bash
# Measures Brackenfold from outside under a virtual X server, side by side for one or more built
# trees and a bare Qt Widgets program built the same way (bench/bare_qt: a window whose one label
# counts the keys it gets, the floor no Qt program goes under), in one run, in two sessions:
# - bare: xvfb-run alone, no session bus;
# - desktop: as on GNOME or KDE, a D-Bus session bus with the AT-SPI bus launcher (the acceptance
#   harness's stack, its folder in BF_HARNESS), Qt's accessibility bridge left off;
# and in each:
# - start-up to the window shown, against the bare program;
# - idle: CPU per second and wake-ups of every thread over 20 s with a full sheet open;
# - CPU per stroke on a full sheet (250 samples x 135 taxa) whose shown sample holds a few
#   hundred grains, strokes sent to the program and to the bare program in turns, with and
#   without the diagram window open, and over the first strokes after the sheet opens (a short
#   history: the history box's slider is long); the ratio program / floor, of the totals and as
#   the median of the rounds' ratios (each round one block of each program, seconds apart), and
#   the switches of Qt's pooled threads per stroke (the alarm's backup, every 100 strokes, makes a
#   few);
# - resident memory over 40,000 strokes counted into the shown sample, then CPU per stroke there,
#   with and without the diagram window.
# Needs xvfb-run, xdotool, ImageMagick's import (SHOTS only), and for the desktop session
# dbus-daemon, at-spi2-core and python3-gi (see the harness's README).
# Usage: bench/outside_in.sh <build folder> [<build folder> ...]   (each holding brackenfold,
#        References/ and Sound files/); environment: SESSIONS ("bare desktop"), PARTS ("startup
#        idle few long"), STARTS (10), BLOCK (50 strokes), ROUNDS (18 blocks each), GAP_MS (14),
#        LONG_STROKES (40000), IDLE_S (20), SHOTS (a folder for screenshots), BF_HARNESS
#        (the folder of the acceptance harness, bf.py: the desktop session needs it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake -S "$root/bench/bare_qt" -B "$work/bare_build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/bare_build" -j2 >/dev/null
apps=()
n=0
for build in "$@"; do
    n=$((n + 1))
    name="$(basename "$build")"
    # Two trees' build folders are both "build": the tree's folder names them apart.
    [ "$name" = build ] && name="$(basename "$(cd "$build/.." && pwd)")"
    mkdir -p "$work/$n/$name"
    cp -r "$build/brackenfold" "$build/References" "$build/Sound files" "$work/$n/$name/"
    cp "$build/libbrackenfold_sound.so" "$work/$n/$name/" 2>/dev/null || true
    apps+=("$work/$n/$name")
done
for session in ${SESSIONS:-bare desktop}; do
    echo
    echo "######## session: $session"
    case "$session" in
    bare)
        xvfb-run -a -s "-screen 0 1600x1000x24" \
            python3 "$root/bench/outside_in.py" "$work/bare_build/bare_qt" "${apps[@]}" ;;
    desktop)
        # The harness starts its own X server, session bus and AT-SPI bus; Debian's python3
        # has the GLib bindings it speaks D-Bus with.
        SESSION=desktop /usr/bin/python3 "$root/bench/outside_in.py" \
            "$work/bare_build/bare_qt" "${apps[@]}" ;;
    *)
        echo "unknown session: $session" >&2
        exit 2 ;;
    esac
done
