// File names the sheet commands use: the dated copy name and the backup files.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

namespace bf {

// Proposed name of a dated copy: "/data/site.csv" on 14/12/2026 gives
// "/data/site_(14.12.2026).csv". The suffix is kept ("csv" when the file has none).
QString CopyFileName(const QString& filePath, const QDate& date);

// BackupNo before a backup: 99 means the master file is next; -1 or 0..9 the last rotating file.
// Returns the number the backup about to be written uses (99 stays 99, 9 wraps to 0).
int16_t AdvanceBackupNo(int16_t backupNo);
// File name (no folder) of the backup written under that number.
QString BackupFileName(int16_t backupNo);

} // namespace bf
