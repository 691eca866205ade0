// A temporary program folder for window tests.
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>

namespace bf::test {

// The temporary folder exists once dir_ is constructed. The shipped files are copied into it, then
// the backup folder under References is made; mkpath also succeeds where the copy already made it.
ProgramFolder::ProgramFolder()
{
    CopyShippedFiles(dir_.path());
    QDir().mkpath(file(QStringLiteral("References/Back up files")));
}

bool ProgramFolder::remove(const QString& relative) const { return QFile::remove(file(relative)); }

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

// Splitting on newlines leaves each record's \r, which trimmed() drops. The field is replaced in
// double quotes and the \r put back, so the file keeps CRLF endings. Record and field must exist,
// as the lists are indexed unchecked.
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
