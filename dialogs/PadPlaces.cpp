// Where the places of the counting pad sit in the key settings window and the subtotal editor.
#include "dialogs/PadPlaces.h"

#include <algorithm>

namespace bf {

namespace {

    constexpr int kBlockLeft[3] = { 840, 2560, 4290 };

    // Block, row and column of pad place p: places 1..27 form three blocks of 3 x 3, places
    // 28..45 three blocks of 2 x 3 above them.
    struct PadCell {
        int block, row, column;
        bool upper;
    };
    PadCell CellOf(int p)
    {
        if (p <= 27)
            return { (p - 1) / 9, ((p - 1) % 9) / 3, (p - 1) % 3, false };
        const int j = p - 28;
        return { j / 6, (j % 6) / 3, j % 3, true };
    }

} // namespace

TwipsRect KeyMapBox(int r)
{
    if (r >= 1 && r <= 45) {
        const PadCell c = CellOf(r);
        return { kBlockLeft[c.block] + 480 * c.column, (c.upper ? 360 : 1200) + 330 * c.row, 480,
            330 };
    }
    switch (r) {
    case 46:
        return { 440, 2280, 550, 315 };
    case 47:
        return { 2160, 2280, 550, 315 };
    case 48:
        return { 3880, 2280, 550, 315 };
    case 49:
        return { 120, 360, 510, 330 };
    case 50:
        return { 5880, 360, 510, 330 };
    case 51:
        return { 5600, 2280, 550, 315 };
    default:
        return { 2280, 960, 615, 285 };
    }
}

TwipsRect KeyMapBoxFor(int r, bool leftHanded, bool handednessChosen)
{
    TwipsRect box = KeyMapBox(r);
    if (!handednessChosen || r < 1 || r > 50)
        return box;
    box.height = 285;
    if (!leftHanded)
        return box;
    if (r <= 45)
        box.left -= 600;
    else if (r == 49 || r == 50)
        box.left = std::min(box.left + 5055, kKeyMapFrameWidth - box.width);
    else
        box.left += 855;
    return box;
}

TwipsRect SubtotalMarker(int place, int page)
{
    const PadCell c = CellOf(place);
    const int top = (c.upper ? 6360 : 7320) + 360 * c.row - 2640 * page;
    return { 480 + 4440 * c.block + 1320 * c.column, top, 1335, 375 };
}

} // namespace bf
