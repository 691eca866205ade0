// Depth order of the samples: the plain-number test of sample names and moving a sample.
#pragma once

#include <QString>

namespace bf {

struct SheetState;

enum class NumberTest {
    SheetWide, // the diagram and Open: endings up to six zeros
    AddTime, // a sample being added or named: endings up to four zeros
};

// True when name equals the number text of its own leading value, alone or followed by one of
// the accepted endings ("0".."000000", ".0"..".000000" sheet-wide; up to four zeros at add time).
// The comparison is exact: "010", "+10", ".5", "10 cm" and "" are not plain numbers.
bool IsPlainNumber(const QString& name, NumberTest variant);

// Sets NonNumericName when some name of samples 1..NumSamples is not a plain number (sheet-wide).
void CheckSampleNamesNumeric(SheetState& st);

// The position sample s takes when the sample at position from moves to position to.
int PositionAfterMove(int s, int from, int to);

// Moves sample DragFrom to position DragTo in every per-sample table: serial number and name,
// Counts and Pct of key indexes 1..135, ParVal, Note, Dates, and the baseline (CountsAtOpen,
// ParCopy), which is first sized to NumSamples so that every sample keeps its own baseline. The
// depth label and the Counts scratch column stay in place. CurSample follows the shown sample and
// every undo entry is renumbered to keep naming the sample its stroke was counted in.
// Returns true when a sample moved: the caller then enables Save and refills the sample lists.
// Either way the caller redraws an open diagram and shows CurSample in the sample selector.
// Positions outside 1..NumSamples move nothing.
bool MoveSample(SheetState& st);

} // namespace bf
