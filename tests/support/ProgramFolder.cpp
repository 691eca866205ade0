// A temporary program folder for window tests.
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace bf::test {

namespace {

void CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), to + '/' + name);
    for (const QString& name : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        CopyFolder(source.filePath(name), to + '/' + name);
}

} // namespace

ProgramFolder::ProgramFolder()
{
    CopyFolder(QStringLiteral(BF_SOURCE_DIR "/References"), file(QStringLiteral("References")));
    CopyFolder(QStringLiteral(BF_SOURCE_DIR "/Sound files"), file(QStringLiteral("Sound files")));
    QDir().mkpath(file(QStringLiteral("References/Back up files")));
}

bool ProgramFolder::remove(const QString& relative) const
{
    return QFile::remove(file(relative));
}

QByteArray ProgramFolder::read(const QString& relative) const
{
    QFile f(file(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ProgramFolder::write(const QString& relative, const QByteArray& bytes) const
{
    QFile f(file(relative));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

void ProgramFolder::setKeyField(int record, int field, const QString& text) const
{
    const QString rel = QStringLiteral("References/KeySetting.csv");
    QList<QByteArray> lines = read(rel).split('\n');
    QList<QByteArray> fields = lines[record].trimmed().split(',');
    fields[field] = '"' + text.toUtf8() + '"';
    lines[record] = fields.join(',') + '\r';
    write(rel, lines.join('\n'));
}

} // namespace bf::test
