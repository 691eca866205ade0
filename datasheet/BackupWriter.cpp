// The alarm's backup, written on a thread of its own.
#include "BackupWriter.h"

#include "SheetState.h"
#include "SheetWriter.h"

namespace bf {

BackupWriter::BackupWriter()
{
    thread_.setMaxThreadCount(1); // one after the other, in the order of the alarms
    thread_.setExpiryTimeout(-1); // the thread stays for the next alarm
}

BackupWriter::~BackupWriter() { Finish(); }

void BackupWriter::Write(SheetState& st, const QString& folder, const QDateTime& now)
{
    if (st.BackupNo == 99) {
        Finish();
        WriteBackup(st, folder, now);
        return;
    }
    PreparedBackup backup = PrepareRotatingBackup(st, folder, now);
    handedOver_ = true;
    thread_.start([backup = std::move(backup)] { WritePreparedBackup(backup); });
}

void BackupWriter::Finish()
{
    if (!handedOver_)
        return;
    thread_.waitForDone();
    handedOver_ = false;
}

} // namespace bf
