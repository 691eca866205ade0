#!/usr/bin/env bash
# Configures and builds into build/ (Release with assertions kept). Arguments name the targets
# to build (all when none is given). CMAKE_BUILD_PARALLEL_LEVEL, when set, is the number of
# parallel jobs; otherwise every core is used.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if ! log=$(cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo 2>&1); then
    echo "$log" >&2
    echo "CMake could not configure the build (see above)." >&2
    exit 1
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$root/build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
