// A program folder of its own for a window test or benchmark, holding copies of the shipped
// References/ and Sound files/; ProgramFolder makes one in a temporary folder and lets a test
// remove or change one file before it starts a Program on it.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace bf::test {

inline void CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(
        from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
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
    for (const char* sub : { "References", "Sound files" })
        CopyFolder(QStringLiteral(BF_SOURCE_DIR "/") + QLatin1String(sub),
            folder + QLatin1Char('/') + QLatin1String(sub));
}

class ProgramFolder {
public:
    ProgramFolder(); // a full copy of the installed files
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.path() + '/' + relative; }
    QString keySettings() const { return file(QStringLiteral("References/KeySetting.csv")); }
    bool remove(const QString& relative) const;
    QByteArray read(const QString& relative) const;
    void write(const QString& relative, const QByteArray& bytes) const;
    // Replaces field `field` (0..2) of record `record` (0..62) of KeySetting.csv.
    void setKeyField(int record, int field, const QString& text) const;

private:
    QTemporaryDir dir_;
};

} // namespace bf::test
