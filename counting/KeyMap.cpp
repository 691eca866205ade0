// Which taxon a key counts: the key settings records or the built-in key map.
#include "counting/KeyMap.h"

#include "datasheet/KeySettings.h"
#include "datasheet/Numbers.h"

#include <algorithm>

namespace bf {

int BuiltInKeyIndex(int keyCode)
{
    // The grid of the default key place map: F1..F9, 1..9, then the letter rows.
    static const struct {
        int code;
        int index;
    } map[] = {
        { 112, 28 },
        { 113, 29 },
        { 114, 30 },
        { 115, 34 },
        { 116, 35 },
        { 117, 36 },
        { 118, 40 },
        { 119, 41 },
        { 120, 42 },
        { 49, 31 },
        { 50, 32 },
        { 51, 33 },
        { 52, 37 },
        { 53, 38 },
        { 54, 39 },
        { 55, 43 },
        { 56, 44 },
        { 57, 45 },
        { 81, 1 },
        { 87, 2 },
        { 69, 3 },
        { 82, 10 },
        { 84, 11 },
        { 89, 12 },
        { 85, 19 },
        { 73, 20 },
        { 79, 21 },
        { 65, 4 },
        { 83, 5 },
        { 68, 6 },
        { 70, 13 },
        { 71, 14 },
        { 72, 15 },
        { 74, 22 },
        { 75, 23 },
        { 76, 24 },
        { 90, 7 },
        { 88, 8 },
        { 67, 9 },
        { 86, 16 },
        { 66, 17 },
        { 78, 18 },
        { 77, 25 },
        { 188, 26 },
        { 190, 27 },
    };
    for (const auto& e : map)
        if (e.code == keyCode)
            return e.index;
    return 0;
}

int KeyIndexOf(const SheetState& st, int keyCode, int page)
{
    int base = 0;
    if (!st.KeySettingOK) {
        base = BuiltInKeyIndex(keyCode);
    } else {
        // Counter key r counts key index r on the first page (KeyTable's key index field of r
        // always holds r).
        for (int r = 1; r <= kPageKeys; ++r)
            if (BoundKeyCode(st, r) == keyCode)
                base = r;
    }
    if (base < 1 || base > kPageKeys)
        return 0;
    return base + kPageKeys * std::clamp(page, 0, 2);
}

QString KeyLabelCaption(const SheetState& st, int k)
{
    return st.KeyLabelsNumbered ? Str(k) : QStringLiteral("88");
}

} // namespace bf
