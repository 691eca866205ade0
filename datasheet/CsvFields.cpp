// The comma-separated dialect of the sheet files: decoding, reading records, writing cells.
#include "CsvFields.h"

#include "Numbers.h"

#include <QIODevice>
#include <QSaveFile>
#include <QStringDecoder>

namespace bf {

namespace {

// Windows-1252 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool IsControl(unsigned char b) { return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F; }

int RowOf(const QByteArray& bytes, qsizetype at)
{
    int row = 1;
    for (qsizetype i = 0; i < at; ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++row;
    }
    return row;
}

bool IsLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// Every line break (CR LF, LF or CR) as CR LF.
QString WithCrLf(const QString& s)
{
    if (!s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r')))
        return s;
    QString out;
    out.reserve(s.size() + 8);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out += QStringLiteral("\r\n");
            if (c == QLatin1Char('\r') && i + 1 < s.size() && s[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::optional<QString> DecodeSheetText(const QByteArray& bytes, int* badRow)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (IsControl(static_cast<unsigned char>(bytes[i]))) {
            if (badRow)
                *badRow = RowOf(bytes, i);
            return std::nullopt;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    text.clear();
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b;
        if (b >= 0x80 && b < 0xA0)
            c = kCp1252High[b - 0x80];
        if (c == 0) {
            if (badRow)
                *badRow = RowOf(bytes, i);
            return std::nullopt;
        }
        text += QChar(c);
    }
    return text;
}

QString CsvRecordReader::quotedField()
{
    const qsizetype close = text_.indexOf(QLatin1Char('"'), pos_ + 1);
    if (close < 0) {
        unclosed_ = true;
        pos_ = text_.size();
        return {};
    }
    QString value = WithCrLf(text_.mid(pos_ + 1, close - pos_ - 1));
    pos_ = close + 1;
    while (pos_ < text_.size() && text_[pos_] != QLatin1Char(',') && !IsLineEnd(text_[pos_]))
        ++pos_;
    return value;
}

QString CsvRecordReader::plainField()
{
    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_[pos_] != QLatin1Char(',') && !IsLineEnd(text_[pos_]))
        ++pos_;
    return text_.mid(start, pos_ - start).trimmed();
}

bool CsvRecordReader::next(QStringList& fields)
{
    fields.clear();
    if (unclosed_ || pos_ >= text_.size())
        return false;
    ++row_;
    const qsizetype n = text_.size();
    for (;;) {
        while (pos_ < n && (text_[pos_] == QLatin1Char(' ') || text_[pos_] == QLatin1Char('\t')))
            ++pos_;
        fields.append(pos_ < n && text_[pos_] == QLatin1Char('"') ? quotedField() : plainField());
        if (unclosed_)
            return false;
        if (pos_ >= n)
            return true;
        const QChar sep = text_[pos_++];
        if (sep == QLatin1Char(','))
            continue;
        if (sep == QLatin1Char('\r') && pos_ < n && text_[pos_] == QLatin1Char('\n'))
            ++pos_;
        return true;
    }
}

void CsvWriter::separate()
{
    if (rowStarted_)
        out_ += QLatin1Char(',');
    rowStarted_ = true;
}

void CsvWriter::text(const QString& cell)
{
    separate();
    out_ += QLatin1Char('"');
    QString clean = WithCrLf(cell);
    clean.replace(QLatin1Char('"'), QLatin1Char('\''));
    out_ += clean;
    out_ += QLatin1Char('"');
}

void CsvWriter::number(double value)
{
    separate();
    out_ += NumberText(value);
}

void CsvWriter::integer(long long value)
{
    separate();
    out_ += QString::number(value);
}

void CsvWriter::endRow()
{
    out_ += QStringLiteral("\r\n");
    rowStarted_ = false;
}

bool WriteAll(QIODevice& device, const QByteArray& bytes, QString* error)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            if (error)
                *error = device.errorString().isEmpty() ? QStringLiteral("the data could not be written")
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
