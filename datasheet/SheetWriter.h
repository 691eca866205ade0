// Writing data sheets, copies, percentage tables, templates and backups.
#pragma once

#include "Basis.h"
#include "CsvFields.h"
#include "SheetState.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>

class QIODevice;

namespace bf {

// Outcome of a write; on failure `failure` tells the file (none for a device) and the reason.
struct FileResult {
    bool ok = true;
    FileFailure failure;
};

// Modes of SaveDataFile.
enum SaveMode : int {
    SaveSheet = 0, // the sheet to its own file; shown sample's last-modified stamp refreshed
    SaveSheetUnstamped = 99, // the same without touching the stamp (nothing changed since open)
    SaveSheetAs = 77, // the sheet to a file the user chose, which becomes its file
    SaveSheetCopy = 55, // a copy; the sheet keeps its own file
    SavePercentAll = 100, // percentage tables on the all-taxa, Subtotal-1, Subtotal-2 basis
    SavePercentSub1 = 101,
    SavePercentSub2 = 102,
};

// The mode of a save of the sheet to its own file (the Save key, button and menu item, the close
// prompt): the stamp stays when nothing changed since the sheet was opened.
inline SaveMode SaveKeyMode(const SheetState& state)
{
    return state.NotModified ? SaveSheetUnstamped : SaveSheet;
}

inline bool IsPercentMode(int mode) { return mode >= SavePercentAll && mode <= SavePercentSub2; }
// The mode a save really runs in: a sheet that has no file yet is saved as.
int EffectiveSaveMode(const SheetState& state, int mode);
// True when a save in `mode` needs a file chosen by the user (save as, copy, percentage table).
inline bool SaveNeedsDialog(int mode)
{
    return mode == SaveSheetAs || mode == SaveSheetCopy || IsPercentMode(mode);
}

// History entry of a successful save: "(Save as)", "(Save copy)" or "(Save)".
QString SaveHistoryText(int mode);
// True for the saves of the sheet itself (0, 99, 77): only their success disables Save, so a
// table, a copy or a failed save never loses the close prompt.
inline bool SavesTheSheet(int mode)
{
    return mode == SaveSheet || mode == SaveSheetUnstamped || mode == SaveSheetAs;
}

// Writes the data sheet (modes 0, 99, 77, 55) or a percentage table (100..102) of the sheet's
// Counts (never what boxes show) to `device`. Also makes the changes a save makes to the tables:
// row-1 label cells (FilePath, "Last modified (dd/mm/yyyy):", the row-1 stamp of `now`), "---"
// for empty parameter values, notes, date stamps and label cells, ParHead(4, p) from ParName,
// the date-row labels and, in mode 0 after a stroke, the shown sample's last-modified stamp.
// FilePath is written as it stands: for Save as set it first (SaveDataFile does).
FileResult WriteDataSheet(SheetState& state, int mode, QIODevice& device, const QDateTime& now,
    const RowProgress& progress = {});

// A whole save to `file` (already chosen by the caller for modes 77, 55 and 100..102; FilePath
// for 0 and 99): mode 0 and 99 with an empty FilePath become Save as, the file is replaced
// atomically (a failure leaves the old file whole), and on success Save as makes `file` the
// sheet's file (NeverSaved false; a copy or a percentage table never does), EmptySheet is
// cleared, and a save of the sheet itself (0, 99, 77) takes the baseline. A failure sets
// SaveResult to 2 and leaves FilePath, NeverSaved and the baseline as they were. The shown
// sample's boxes must already be committed to the tables (counts, never percentages).
FileResult SaveDataFile(SheetState& state, int mode, const QString& file, const QDateTime& now,
    const RowProgress& progress = {});

// The template: the sheet's taxa and labels without samples. Sets the row-1 label cells and
// the "---" parameter label cells in the tables; changes no file state.
FileResult WriteTemplate(
    SheetState& state, QIODevice& device, const QDateTime& now, const RowProgress& progress = {});
FileResult SaveTemplateFile(
    SheetState& state, const QString& file, const QDateTime& now, const RowProgress& progress = {});

// The backup layout (rows 1 to 144, every cell quoted, label "Backed up (dd/mm/yyyy):").
FileResult WriteBackupTo(SheetState& state, QIODevice& device, const QDateTime& now);
// One automatic backup into `folder` (the "Back up files" folder): advances BackupNo, writes the
// master file (BackupNo 99, then -1) or rotating file BackupNo atomically. The caller shows no
// message on failure; a failed master backup leaves BackupNo at 99 so the next one retries it.
FileResult WriteBackup(SheetState& state, const QString& folder, const QDateTime& now);

// A rotating backup cut in two, so that the file is written off the stroke that rang the alarm:
// PrepareRotatingBackup does in the tables what WriteBackup does (BackupNo, the row-1 labels,
// the "---" of empty cells) and takes a copy of them; WritePreparedBackup writes that copy and
// touches nothing else, so it may run on another thread. Not for the master backup (BackupNo
// 99), whose outcome decides the next file.
struct PreparedBackup {
    QString path;
    std::shared_ptr<const SheetState> sheet;
};
PreparedBackup PrepareRotatingBackup(
    SheetState& state, const QString& folder, const QDateTime& now);
FileResult WritePreparedBackup(const PreparedBackup& backup);

} // namespace bf
