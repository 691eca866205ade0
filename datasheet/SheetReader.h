// Reading data sheets of every version and templates into a staged sheet, and adopting it.
#pragma once

#include "CsvFields.h"
#include "SheetState.h"

#include <QString>
#include <memory>

class QIODevice;

namespace bf {

// A sheet read whole from a file, not yet shown. Only the sheet tables of `tables` are filled:
// NumSamples, CurSample (both N, 0 for a template), MaxSerial, KeyTable, Counts, KeyIndex,
// RowOfKey, SampleHead, Note, ParVal, Dates, Header, NoteHead and, where the file has them,
// ParHead and DateHead.
struct StagedSheet {
    int FileVersion = 0; // 1, 2, 3 by the row-1 label, 0 for any other label
    bool IsBackup = false; // row-1 label "Backed up (dd/mm/yyyy):": read with parameters and notes
    bool HasParams = false; // the file has the six parameter rows
    int N = 0; // sample columns read; 0 for a template
    SheetState tables;
};

// Either a complete staged sheet or the message to show. A key index used twice sets
// `duplicateKey` and the message "Same key index (n) is being used more than once."; any other
// failure names the file and the row where reading stopped.
struct SheetReadResult {
    std::unique_ptr<StagedSheet> sheet;
    QString error;
    int duplicateKey = 0;
    bool ok() const { return sheet != nullptr; }
};

// `fileName` only names the file in messages.
SheetReadResult ReadDataSheet(
    QIODevice& device, const QString& fileName, const RowProgress& progress = {});
SheetReadResult ReadDataSheetFile(const QString& path, const RowProgress& progress = {});

// Moves a staged sheet into the live state, as a successful open leaves it: the sheet tables
// replaced (a template becomes one unnamed sample with serial number 1 and EmptySheet set), the
// last sample shown, the parameter names taken from files that have them, the shown sample's
// subtotal sums and GrandTotal set, the baseline taken, every undo entry (1, 0), FilePath =
// `path`, NotModified and NoCountSinceOpen true, NeverSaved false. Untouched: BackupNo, the
// history log, the key settings and the counting and window state. The caller records the
// "(Open) " entry, writes the backup and refreshes the windows.
void AdoptSheet(SheetState& state, StagedSheet&& staged, const QString& path);

// The note of a sheet older than version 3 with its stamps taken out: a leading "Created: "
// stamp goes to `created`, a trailing "Last saved: " stamp to `lastSaved` (both left alone when
// the note has none), a leading "Note:" and surrounding blanks and line breaks are dropped, and
// an empty note becomes "---".
QString TakeNoteStamps(QString note, QString* created, QString* lastSaved);

// Height in twips of the next diagram window after opening a sheet of `samples` columns;
// `current` when there are 50 or fewer.
int32_t DiagramHeightAfterOpen(int32_t screenHeightTwips, int samples, int32_t current);

} // namespace bf
