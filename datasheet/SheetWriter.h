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

// What a save writes, and to which file (SaveDataFile).
enum class SaveMode {
    Sheet, // the sheet to its own file; the shown sample's last-modified stamp refreshed
    SheetUnstamped, // the same without touching the stamp (nothing changed since open)
    SheetAs, // the sheet to a file the user chose, which becomes its file
    SheetCopy, // a copy; the sheet keeps its own file
    PercentTable, // a percentage table, on the basis given beside the mode (BasisChoice)
};

// The mode of a save of the sheet to its own file (the Save key, button and menu item, the close
// prompt): the stamp stays when nothing changed since the sheet was opened.
inline SaveMode SaveKeyMode(const SheetState& state)
{
    return state.NotModified ? SaveMode::SheetUnstamped : SaveMode::Sheet;
}

// The mode a save really runs in: a sheet that has no file yet is saved as (a copy too).
SaveMode EffectiveSaveMode(const SheetState& state, SaveMode mode);
// True when a save in `mode` needs a file chosen by the user (save as, copy, percentage table).
inline bool SaveNeedsDialog(SaveMode mode)
{
    return mode == SaveMode::SheetAs || mode == SaveMode::SheetCopy
        || mode == SaveMode::PercentTable;
}

// History entry of a successful save: "(Save as)", "(Save copy)" or "(Save)".
QString SaveHistoryText(SaveMode mode);
// True for the saves of the sheet itself (Sheet, SheetUnstamped, SheetAs): only their success
// disables Save, so a table, a copy or a failed save never loses the close prompt.
inline bool SavesTheSheet(SaveMode mode)
{
    return mode == SaveMode::Sheet || mode == SaveMode::SheetUnstamped || mode == SaveMode::SheetAs;
}

// Writes the data sheet or a percentage table on `basis` (BasisChoice; only a percentage table
// reads it) of the sheet's Counts (never what boxes show) to `device`. Also makes the changes a
// save makes to the tables: row-1 label cells (FilePath, "Last modified (dd/mm/yyyy):", the
// row-1 stamp of `now`), "---" for empty parameter values, notes, date stamps and label cells,
// ParHead(4, p) from ParName, the date-row labels and, in mode Sheet after a stroke, the shown
// sample's last-modified stamp. FilePath is written as it stands: for Save as set it first
// (SaveDataFile does).
FileResult WriteDataSheet(SheetState& state, SaveMode mode, QIODevice& device, const QDateTime& now,
    const RowProgress& progress = {}, int basis = BasisAll);

// A whole save to `file` (already chosen by the caller for SheetAs, SheetCopy and PercentTable;
// FilePath for Sheet and SheetUnstamped): Sheet and SheetUnstamped with an empty FilePath become
// Save as, the file is replaced atomically (a failure leaves the old file whole), and on success
// Save as makes `file` the sheet's file (NeverSaved false; a copy or a percentage table never
// does), EmptySheet is cleared, and a save of the sheet itself takes the baseline. A failure
// leaves FilePath, NeverSaved and the baseline as they were. The shown sample's boxes must
// already be committed to the tables (counts, never percentages).
FileResult SaveDataFile(SheetState& state, SaveMode mode, const QString& file, const QDateTime& now,
    const RowProgress& progress = {}, int basis = BasisAll);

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
