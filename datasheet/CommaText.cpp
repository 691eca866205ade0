// The program's comma-separated text dialect: quoted cells, the field reader and text decoding.
#include "CommaText.h"

#include <QIODevice>
#include <QStringDecoder>

namespace bf {

QString QuotedCell(const QString& text)
{
    QString cell = text;
    cell.replace(QLatin1Char('"'), QLatin1Char('\''));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

bool WriteUtf8(QIODevice& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return out.write(bytes) == bytes.size();
}

namespace {

    // Windows-1252 differs from Latin-1 only in 0x80..0x9F; unassigned bytes map to themselves.
    constexpr char16_t kCp1252High[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
        0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018,
        0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153,
        0x009D, 0x017E, 0x0178 };

    QString DecodeCp1252(const QByteArray& bytes)
    {
        QString text;
        text.reserve(bytes.size());
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            text += (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
        }
        return text;
    }

} // namespace

QString DecodeFileText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return DecodeCp1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

bool CommaFieldReader::next(QString& field)
{
    const qsizetype n = text_.size();
    while (pos_ < n && (text_[pos_] == QLatin1Char(' ') || text_[pos_] == QLatin1Char('\t')))
        ++pos_;
    if (pos_ >= n)
        return false;
    if (text_[pos_] == QLatin1Char('"')) {
        const qsizetype start = ++pos_;
        while (pos_ < n && text_[pos_] != QLatin1Char('"')) {
            if (text_[pos_] == QLatin1Char('\n'))
                ++line_;
            ++pos_;
        }
        field = text_.mid(start, pos_ - start);
        if (pos_ < n)
            ++pos_; // closing quote; anything up to the field end is not part of the field
    } else {
        const qsizetype start = pos_;
        while (pos_ < n && text_[pos_] != QLatin1Char(',') && text_[pos_] != QLatin1Char('\r')
            && text_[pos_] != QLatin1Char('\n'))
            ++pos_;
        field = text_.mid(start, pos_ - start).trimmed();
    }
    skipFieldEnd();
    return true;
}

void CommaFieldReader::skipFieldEnd()
{
    const qsizetype n = text_.size();
    while (pos_ < n) {
        const QChar c = text_[pos_++];
        if (c == QLatin1Char(','))
            return;
        if (c == QLatin1Char('\n')) {
            ++line_;
            return;
        }
        if (c == QLatin1Char('\r')) {
            if (pos_ < n && text_[pos_] == QLatin1Char('\n'))
                ++pos_;
            ++line_;
            return;
        }
    }
}

} // namespace bf
