// File names the sheet commands use: the dated copy name and the backup files.
#include "FileNames.h"

#include <QFileInfo>

namespace bf {

QString CopyFileName(const QString& filePath, const QDate& date)
{
    const QFileInfo info(filePath);
    QString suffix = info.suffix();
    if (suffix.isEmpty())
        suffix = QStringLiteral("csv");
    const QString name = info.completeBaseName() + QStringLiteral("_(")
        + date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(").") + suffix;
    const QString dir = info.path();
    // A bare name such as "site.csv" has no slash, so it is returned without a folder instead of
    // the "." that QFileInfo::path gives for it.
    return filePath.contains(QLatin1Char('/')) ? dir + QLatin1Char('/') + name : name;
}

int16_t AdvanceBackupNo(int16_t backupNo)
{
    if (backupNo == 99)
        return 99;
    const int next = backupNo + 1;
    // 9 steps to 10 and wraps to 0; -1 steps to 0; anything below -1 steps to a negative number
    // and also lands on 0.
    return int16_t(next >= 10 || next < 0 ? 0 : next);
}

QString BackupFileName(int16_t backupNo)
{
    if (backupNo == 99)
        return QStringLiteral("Master_back_up.csv");
    return QStringLiteral("Auto_back_up_(%1).csv").arg(backupNo);
}

} // namespace bf
