#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
#   scripts/deps.sh          build, tests and source checks
#   scripts/deps.sh --x11    also what the checks under a real X server need
#                            (Xvfb, xdotool, Debian's python3, and the session bus, AT-SPI and
#                            GObject bindings the acceptance harness drives the program through)
set -euo pipefail
pkgs=(cmake g++ make python3 qt6-base-dev qt6-multimedia-dev libqt6multimedia6 libgtest-dev libgmock-dev
      libbenchmark-dev libgl-dev qt6-qpa-plugins clang-format universal-ctags)
if [ "${1:-}" = "--x11" ]; then
    pkgs+=(xvfb xauth xdotool python3 x11-utils imagemagick dbus at-spi2-core python3-gi)
fi
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO=(sudo)
else
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root, then run this script again:" >&2
    echo "    apt-get install ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
