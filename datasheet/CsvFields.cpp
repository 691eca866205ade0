// The sheet files' side of the comma dialect: checked decoding, the cell writer, atomic saves.
#include "CsvFields.h"

#include "CommaText.h"
#include "Numbers.h"

#include <QIODevice>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace bf {

namespace {

    // Codes no text file holds: NUL and the other control codes but tab and line ends, DEL, and the
    // C1 controls (which is what bytes left undefined by Windows-1252 decode to).
    bool IsControl(char16_t c)
    {
        return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0x7F && c < 0xA0);
    }

    int RowOf(const QString& text, qsizetype at)
    {
        int row = 1;
        for (qsizetype i = 0; i < at; ++i) {
            if (text[i] == QLatin1Char('\n')
                || (text[i] == QLatin1Char('\r')
                    && (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n'))))
                ++row;
        }
        return row;
    }

} // namespace

std::optional<QString> DecodeSheetText(const QByteArray& bytes, int* badRow)
{
    QString text = DecodeFileText(bytes);
    const auto bad
        = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return IsControl(c.unicode()); });
    if (bad == text.cend())
        return text;
    if (badRow)
        *badRow = RowOf(text, bad - text.cbegin());
    return std::nullopt;
}

void CsvWriter::separate()
{
    if (rowStarted_)
        out_ += ',';
    rowStarted_ = true;
}

void CsvWriter::text(const QString& cell)
{
    separate();
    out_ += '"';
    out_ += CleanCellText(cell).toUtf8();
    out_ += '"';
}

void CsvWriter::number(double value)
{
    separate();
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        appendInteger(static_cast<long long>(value));
    else
        out_ += NumberText(value).toUtf8();
}

void CsvWriter::single(float value)
{
    separate();
    out_ += SingleText(value).toUtf8();
}

void CsvWriter::integer(long long value)
{
    separate();
    appendInteger(value);
}

void CsvWriter::quotedInteger(long long value)
{
    separate();
    out_ += '"';
    appendInteger(value);
    out_ += '"';
}

void CsvWriter::appendInteger(long long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end - digits);
}

void CsvWriter::endRow()
{
    out_ += "\r\n";
    rowStarted_ = false;
}

bool WriteAll(QIODevice& device, const QByteArray& bytes, QString* error)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            if (error)
                *error = device.errorString().isEmpty()
                    ? QStringLiteral("the data could not be written")
                    : device.errorString();
            return false;
        }
        done += n;
    }
    return true;
}

QString SaveBytesAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    QString reason;
    if (!file.open(QIODevice::WriteOnly))
        reason = file.errorString();
    // The buffered tail is flushed and checked here: a flush that fails inside commit() (a
    // full disk, a file size limit) would otherwise let a cut-short file replace the old one.
    else if (!WriteAll(file, bytes, &reason) || !file.flush()) {
        if (reason.isEmpty())
            reason = file.errorString();
        file.cancelWriting();
    } else if (!file.commit())
        reason = file.errorString();
    else
        return {};
    if (reason.isEmpty())
        reason = QStringLiteral("unknown error");
    return QStringLiteral("Could not write \"%1\": %2.").arg(path, reason);
}

} // namespace bf
