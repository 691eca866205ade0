// Where the places of the counting pad sit in the key settings window and the subtotal editor,
// and how the left-handed layout shifts them. Positions are in twips.
#pragma once

namespace bf {

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// Box r (1..51) of a map page of the key settings window, inside its page frame, in the
// right-handed home layout: places 1..45 of the pad, then "Shift-1", "Shift-2", "Shift-1",
// "Undo", "Save" and the second "Shift-2" place. Index 0 (the header record) and anything
// outside 0..51 give the box at the first place's row of the header.
TwipsRect KeyMapBox(int r);

// The same box in the chosen handedness. The shift is taken from the home layout each time,
// so switching back and forth never drifts: left-handed, places 1..45 sit 600 twips further
// left, "Undo" and "Save" 5055 further right (kept inside the page frame) and the three
// modifier places 855 further right; either choice makes boxes 1..50 285 twips high.
TwipsRect KeyMapBoxFor(int r, bool leftHanded, bool handednessChosen);

// Width of the page frames the map boxes stand in.
constexpr int kKeyMapFrameWidth = 6615;

// Window position of the subtotal editor's marker of pad place i (1..45) on page p (0..2).
TwipsRect SubtotalMarker(int place, int page);

} // namespace bf
