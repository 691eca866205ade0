// Reading data sheets of every version and templates into a staged sheet, and adopting it.
#pragma once

#include "CsvFields.h"
#include "SheetState.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class QIODevice;

namespace bf {

// The tables of a sheet read whole from a file, not yet shown, under the names of the live
// tables. The per-sample tables hold slots 0..N only (slot 0 holds no sample), so that reading
// costs what the file holds, not what the largest sheet could.
struct StagedTables {
    int16_t MaxSerial = 0;
    Table2<QString, 5, kTaxa + 1> KeyTable {};
    std::array<int16_t, kTaxa + 1> KeyIndex {};
    std::array<int16_t, kTaxa + 1> RowOfKey {};
    std::vector<std::array<int32_t, kTaxa + 1>> Counts;
    std::vector<std::array<QString, 3>> SampleHead;
    std::vector<QString> Note;
    std::vector<std::array<QString, kParams + 1>> ParVal;
    std::vector<std::array<QString, 4>> Dates;
    Table2<QString, 5, 3> Header {};
    std::array<QString, 5> NoteHead {};
    Table2<QString, 5, kParams + 1> ParHead {}; // filled where the file has parameter rows
    Table2<QString, 5, 4> DateHead {}; // filled where the file has date rows (version 3)
};

// A sheet read whole from a file, not yet shown.
struct StagedSheet {
    int FileVersion = 0; // 1, 2, 3 by the row-1 label, 0 for any other label
    bool IsBackup = false; // row-1 label "Backed up (dd/mm/yyyy):": read with parameters and notes
    bool HasParams = false; // the file has the six parameter rows
    int N = 0; // sample columns read; 0 for a template
    StagedTables tables;
};

// Either a complete staged sheet or the message to show. A key index used twice sets
// `duplicateKey` and the message "Same key index (n) is being used more than once."; any other
// failure names the file and the row where reading stopped. A file is refused only for what
// cannot be a sheet: a NUL byte, a quoted cell never closed, a row with a wrong number of cells
// (one with more than a sheet of 254 samples can have is refused as soon as that is seen), a
// number out of range, a key index used twice, or the layout of a percentage table. Any other
// character of a quoted cell is read as it stands.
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
// subtotal sums and GrandTotal set, the baseline taken, every undo entry (1, 0), NotModified and
// NoCountSinceOpen true. A data sheet becomes the sheet's file (FilePath = `path`, NeverSaved
// false); a backup or a template does not (FilePath empty, NeverSaved true), so the first save
// asks for a file of its own and never writes over the restore point or the template.
// Untouched: BackupNo, the history log, the key settings and the counting and window state. The
// caller records the "(Open) " entry, writes the backup and refreshes the windows.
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
