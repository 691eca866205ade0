// Adding a sample to the sheet and naming the first sample of a template: the table steps.
// The windows gather the entries, show the refusal and write their boxes from the outcome.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>

namespace bf {

struct SheetState;

// What the user typed for a new sample. Values [1..6]; an empty value is stored as "---".
// Names [1..6] are the parameter name captions the window showed (with their ":").
struct NewSampleEntry {
    QString name;
    QString note;
    std::array<QString, 7> values {};
    std::array<QString, 7> parNames {};
};

struct AddSampleOutcome {
    bool added = false; // false: the name is already used, nothing changed
    QString name; // the name given, or its default "N: ---" for an empty name
    QString historyText; // "(New sample: name)", already in the log; the window shows it
    bool moved = false; // depth order moved the sample: enable Save, refill the sample lists
};

inline const QString kNameUsedText
    = QStringLiteral("The sample name is already used. Choose another name.");
inline const QString kNameUsedTitle = QStringLiteral("Error!");
inline const QString kSampleLimitText
    = QStringLiteral("Sample number reached 250. Please create new data sheet.");
inline const QString kSampleLimitTitle = QStringLiteral("Format regulation");

// True when the sheet can take no further sample (250 or more).
bool SampleLimitReached(const SheetState& st);

// True when some sample 1..NumSamples is named exactly `name` (case-sensitive). An empty name
// is never in use: it is given its default name afterwards.
bool SampleNameUsed(const SheetState& st, const QString& name);

// The largest serial number of samples 1..NumSamples; 0 when none exceeds -9999.
int HighestSerial(const SheetState& st);

// Adds a sample: refuses a used name; otherwise names a new sheet's uncounted placeholder in
// place or adds a column with the next serial number, zero counts, the note and parameters,
// the created date stamped now and the other two dates "---", logs "(New sample: ...)", moves a
// sample whose name passes the add-time number test into depth order (CurSample follows it),
// sets NonNumericName from that one name and takes the baseline. A placeholder that already
// holds counts keeps them as a sample of its own. Leaves SampleJustChanged set and
// NextSampleMode cleared.
AddSampleOutcome AddSample(SheetState& st, const NewSampleEntry& entry, const QDateTime& now);

// Names sample 1 of a template opened as a sheet: serial 1, zero counts, note and parameters
// (each name given a trailing ":" when it has none), dates, the log entry and the baseline.
// Returns the outcome as AddSample does (never refused, never moved).
AddSampleOutcome NameFirstSample(SheetState& st, const NewSampleEntry& entry, const QDateTime& now);

} // namespace bf
