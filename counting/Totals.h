// Totals of the shown sample and what follows from a changed total.
#pragma once

#include "counting/CountingHost.h"
#include "counting/CountingServices.h"
#include "datasheet/Basis.h"
#include "datasheet/SheetState.h"

namespace bf {

// True when the name box of taxon k is underlined: the chosen alarm basis is a subtotal and
// k belongs to it.
bool IsBasisMarked(const SheetState& st, int k);

// Recomputes the three totals of `sample` (every caller passes CurSample) into View.Total,
// GrandTotal and the subtotal sums Subtotal1Sum, Subtotal2Sum (64-bit, never overflowing);
// sets the bold flags from Counts (non-zero is bold) and turns the names "-", "--", "", " " and
// "  " into "---". Returns true when any of the three totals changed; the caller then runs
// TotalsChanged.
bool UpdateTotals(SheetState& st, int sample);

// Why the totals changed: only a count (a stroke, an Undo or a count edit) may stamp the count
// start; showing or opening a sample whose total is 1 must not.
enum class TotalsCause { Shown, Counted };

// Effects of a changed total box: enables "Next sample" when the all-taxa total is not 0, asks
// for the saturation curve to be redrawn, and stamps the count start of CurSample when the
// total is 1 and `cause` is Counted.
void TotalsChanged(
    SheetState& st, CountingHost& host, CountingServices& services, TotalsCause cause);

// UpdateTotals(CurSample) followed by TotalsChanged when a total changed.
void RecountTotals(
    SheetState& st, CountingHost& host, CountingServices& services, TotalsCause cause);

} // namespace bf
