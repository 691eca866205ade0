#!/usr/bin/env bash
# Builds the readers' libFuzzer targets with clang under address and undefined-behaviour
# sanitizers into build-fuzz/, and runs each for the given number of seconds (60 by default),
# starting from the sheet and key settings fixtures. Not run by CI.
# Usage: scripts/fuzz.sh [seconds] [target...]   (targets: sheetreader_fuzz keysettings_fuzz)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(sheetreader_fuzz keysettings_fuzz)
if ! command -v clang++ >/dev/null; then
    echo "clang++ is needed for libFuzzer (Debian package: clang)." >&2
    exit 1
fi
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBF_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" --target "${targets[@]}"
for t in "${targets[@]}"; do
    corpus="$build/corpus/$t"
    mkdir -p "$corpus"
    case "$t" in
    sheetreader_fuzz) cp -n "$root"/tests/data/sheets/*.csv "$corpus"/ ;;
    keysettings_fuzz) cp -n "$root"/tests/data/KeySetting.csv "$root"/References/KeySetting.csv "$corpus"/ 2>/dev/null || true ;;
    esac
    echo "== $t: $seconds s"
    (cd "$build" && ASAN_OPTIONS=detect_leaks=0 "./fuzz/$t" -max_total_time="$seconds" \
        -max_len=400000 -rss_limit_mb=4096 "$corpus")
done
