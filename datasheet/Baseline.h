// The baseline: the counts, taxon fields and parameters the sheet returns to on Reset and Quit.
//
// These functions work on the tables only. After RevertData the caller refreshes the counting
// window from the tables (name and count boxes of the shown sample in regular type, the parameter
// boxes showing "---" for an empty value, the parameter names), with the boxes' own change
// handling kept out, and then recomputes the totals.
#pragma once

namespace bf {

struct SheetState;

// Sizes CountsAtOpen to samples 0..NumSamples, keeping what it holds; new rows are zero.
// Callers that add samples, and MoveSample, call it so the baseline always covers every sample.
void SizeBaseline(SheetState& st);

// Takes the baseline: Counts of samples 0..NumSamples, KeyTable fields 1..4, the parameter
// names (ParCopy row 0) and the parameter values. Does nothing while NumSamples is 0.
void SnapshotData(SheetState& st);

// Puts the baseline back: Counts of samples 1..NumSamples, KeyTable fields 1..4, ParVal and
// ParName. Sample names, notes, dates, subtotal names, key order and history stay as they are.
// A sample the baseline does not cover (it was added without a snapshot) keeps its counts.
void RevertData(SheetState& st);

} // namespace bf
