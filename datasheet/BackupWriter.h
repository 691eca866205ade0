// The automatic backup of the 100-count alarm, written off the stroke that rang it.
#pragma once

#include <QDateTime>
#include <QString>
#include <QThreadPool>

namespace bf {

struct SheetState;

// The stroke that rings the alarm takes the backup's copy of the tables; the file is written on
// a thread of the writer's own, one backup after the other. The master backup (the first of the
// run) is written at once: whether it was written decides which file the next backup goes to.
// Failures stay silent, as every backup's. Finish waits for every backup handed over; the
// destructor finishes, so the program never ends with a backup unwritten.
class BackupWriter {
public:
    BackupWriter();
    ~BackupWriter();
    BackupWriter(const BackupWriter&) = delete;
    BackupWriter& operator=(const BackupWriter&) = delete;

    void Write(SheetState& st, const QString& folder, const QDateTime& now);
    void Finish();

private:
    QThreadPool thread_;
    bool handedOver_ = false; // a backup may still be on its way
};

} // namespace bf
