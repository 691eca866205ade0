// The summary of a sample: its counted taxa from the most to the least frequent.
#pragma once

#include <QString>

namespace bf {

struct SheetState;

// One line "r: name (n = count)" with CR LF for each taxon of `sample` with a count of at least
// 1, by falling count (equal counts in key-index order), then "---" without a line end.
QString SummaryText(const SheetState& st, int sample);

} // namespace bf
