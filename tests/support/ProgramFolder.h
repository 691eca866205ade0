// A temporary program folder for window tests: References/ and Sound files/ copied from the
// source tree, so a test can remove or change one file and start a Program on it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace bf::test {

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
