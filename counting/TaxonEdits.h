// Edits of the sheet made in edit mode: a count typed into a count box, and moving a taxon to
// another counter key.
#pragma once

#include "datasheet/SheetState.h"

#include <QString>
#include <optional>

namespace bf {

// The count a count box's text stands for, when the text is exactly the decimal text of a
// 32-bit whole number: an optional "-", digits without leading zeros ("0" for zero), nothing
// else ("", " 3", "007", "1.5", "1e3", "-0" and 2147483648 are refused).
std::optional<int32_t> ParseCountEntry(const QString& text);

// True when every count of key index k, in every sample, is 0: only such a place may take a
// moved taxon, so that no move ever overwrites a count (+2 in one sample and -2 in another is
// not free).
bool PlaceIsFree(const SheetState& st, int k);

// Moves the taxon of key index `source` to the free place `target`: its counts in every
// sample, its two subtotal memberships and its name; the old place is left empty ("0", "0",
// "---", no counts). The sheet row stays with the place. Undo entries of the taxon follow it.
// Nothing is moved (false) when target is source, either is not 1..135, or target is not free.
bool MoveTaxon(SheetState& st, int source, int target);

} // namespace bf
