// Which taxon a key counts: the key settings records or the built-in key map.
#pragma once

#include "datasheet/SheetState.h"

namespace bf {

// Key codes of the page modifiers and the Undo key while the built-in key map is in use.
constexpr int kBuiltInShift1 = 16;
constexpr int kBuiltInShift2 = 17;
constexpr int kBuiltInUndo = 8;

// The key code bound by field 1 of settings record r, or -1 when the field binds no key
// (empty, not a number, 0 or 999), as it was taken when the key settings were read.
inline int BoundKeyCode(const SheetState& st, int r) { return st.KeyRowCode[r]; }

// The page-1 key index (1..45) of a key of the built-in map, 0 for a key without an entry.
int BuiltInKeyIndex(int keyCode);

// The key index (1..135) a counter key counts on `page` (0..2), 0 when it names no taxon.
// Through the counter key records 1..45 (the last matching record wins) while the key settings
// are usable, else through the built-in map.
int KeyIndexOf(const SheetState& st, int keyCode, int page);

// The caption of the key-number label keyNumberLabels[k]: the key index as text once the key
// settings were read, "88" before (the history entries of strokes and Undo use it as it stands).
QString KeyLabelCaption(const SheetState& st, int k);

} // namespace bf
