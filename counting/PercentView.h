// The numbers the count boxes show while the "%" button is held.
#pragma once

#include "datasheet/SheetState.h"

namespace bf {

// For k = 1..135, the count box text of taxon k of `sample` as a percentage of the basis sum of
// the chosen alarm basis, from the fractions CalcPercent writes (so Pct[sample] and
// Counts[sample][0] are left as the percentage tables leave them): 100 x the fraction in single
// precision, to one decimal place with halves to even, a whole result without decimals ("25",
// "33.3"); "0" for every taxon when the basis sum is 0. The counts themselves stay untouched.
std::array<QString, kTaxa + 1> PercentViewTexts(SheetState& st, int sample);

} // namespace bf
