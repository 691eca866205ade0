// The empty data sheet and the start-up values of the shared state.
//
// The undo stack: an empty sheet that replaces the shown one would leave strokes on the stack
// that name samples of the old sheet, and an Undo would then change a count of the new sheet.
// MakeEmptySheet therefore clears the stack to (1, 0) in every entry, the same cleared form that
// opening a sheet leaves: sample 1 always exists and key index 0 holds no stroke, so Undo finds
// nothing to take back.
#pragma once

#include <QDateTime>

namespace bf {

struct SheetState;

// The state values the counting window sets as it loads, before the first empty sheet: debounce
// lock open, diagram colour RGB(0,128,0), next backup the master backup, counting on, alarm armed.
void StartUpState(SheetState& st);

// The state part of creating the empty sheet: one placeholder sample "-9999" with 135 taxa "---",
// all counts 0, label cells, flags, counting state, history restarted at now, undo stack cleared
// and the baseline of the empty sheet. Parameter names keep what they are (the six default names
// when none are set yet). Windows, key settings and sounds are the caller's.
void MakeEmptySheet(SheetState& st, const QDateTime& now);

// Clears the undo stack: every entry (1, 0).
void ClearUndoStack(SheetState& st);

} // namespace bf
