#!/usr/bin/env bash
# Source checks run before the tests: every C++ file formatted by .clang-format, no message
# box or file or colour dialog used outside platform/ (the windows ask through the Platform
# interface, so tests can script every answer), no form-designer name (frm..., Text1,
# Command3_Click, ...: scripts/check_names.py) and the data members named by the convention
# ARCHITECTURE.md writes down (scripts/check_members.py).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
status=0
# The files git tracks in a clone; in a copy without git (a release archive) every C++ file
# outside the build folders. Both lists name files relative to the root ("platform/x.cpp").
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$root" ]; then
    mapfile -t sources < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t sources < <(find . \( -name '.git' -o -path './build*' \) -prune -o -type f \
        \( -name '*.cpp' -o -name '*.h' \) -printf '%P\n' | sort)
fi
if [ ${#sources[@]} -eq 0 ]; then
    echo "No C++ sources found under $root." >&2
    exit 1
fi
if ! clang-format --dry-run --Werror "${sources[@]}" 2>/tmp/bf_format.$$; then
    echo "These files are not formatted (run: clang-format -i <file>):" >&2
    grep -o '^[^:]*:' /tmp/bf_format.$$ | sort -u >&2
    status=1
fi
rm -f /tmp/bf_format.$$
leaks=$(printf '%s\n' "${sources[@]}" | grep -v '^platform/' \
    | xargs grep -ln 'QMessageBox\|QFileDialog\|QColorDialog\|QInputDialog' || true)
if [ -n "$leaks" ]; then
    echo "Message boxes and dialogs belong in platform/ (use the Platform interface):" >&2
    echo "$leaks" >&2
    status=1
fi
python3 "$root/scripts/check_layers.py" || status=1
python3 "$root/scripts/check_names.py" "${sources[@]}" || status=1
mapfile -t program < <(printf '%s\n' "${sources[@]}" \
    | grep -E '^(app|counting|datasheet|diagram|dialogs|platform|widgets)/')
python3 "$root/scripts/check_members.py" "${program[@]}" || status=1
exit $status
