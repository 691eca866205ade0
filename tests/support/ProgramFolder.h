// A program folder of its own for a window test or benchmark, holding copies of the shipped
// References/ and Sound files/.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

namespace bf::test {

inline void CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
}

// Copies the shipped folders of the source tree into `folder`.
inline void CopyShippedFiles(const QString& folder)
{
    for (const char* sub : {"References", "Sound files"})
        CopyFolder(QStringLiteral(BF_SOURCE_DIR "/") + QLatin1String(sub),
                   folder + QLatin1Char('/') + QLatin1String(sub));
}

} // namespace bf::test
