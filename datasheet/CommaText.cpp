// The program's comma-separated text dialect: quoted cells, the one field reader, text decoding
// and encoding.
#include "CommaText.h"

#include <QStringDecoder>

#include <algorithm>

namespace bf {

namespace {

    // Only CR and LF count as line ends here; other control characters do not.
    bool IsLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

} // namespace

QString WithCrLf(const QString& s)
{
    // Line breaks that are not CR LF already; a text without any is returned as it is.
    qsizetype lone = 0;
    // The first pass counts the lone CR or LF breaks. A CR LF pair is stepped over as one break,
    // because only a lone break needs one more character.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\r') && i + 1 < s.size() && s[i + 1] == QLatin1Char('\n'))
            ++i;
        else if (IsLineEnd(s[i]))
            ++lone;
    }
    // A text with no lone break needs no new string.
    if (lone == 0)
        return s;
    // For example, "a\nb\rc" has 2 lone breaks, so 5 + 2 = 7 characters come out: "a\r\nb\r\nc".
    QString out(s.size() + lone, Qt::Uninitialized);
    QChar* o = out.data();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!IsLineEnd(c)) {
            *o++ = c;
            continue;
        }
        *o++ = QLatin1Char('\r');
        *o++ = QLatin1Char('\n');
        // This steps past the LF of a CR LF pair that was just written, so the pair is not
        // doubled.
        if (c == QLatin1Char('\r') && i + 1 < s.size() && s[i + 1] == QLatin1Char('\n'))
            ++i;
    }
    return out;
}

namespace {

    // Whether a cell's text goes to the file as it stands.
    bool IsCleanCell(const QString& text)
    {
        return std::none_of(text.cbegin(), text.cend(),
            [](QChar c) { return c == QLatin1Char('"') || IsControlChar(c.unicode()); });
    }

    QChar CleanChar(QChar c)
    {
        // A double quotation mark becomes an apostrophe, and any other control character becomes a
        // blank. Every character maps to exactly one character, so the length never changes.
        if (c == QLatin1Char('"'))
            return QLatin1Char('\'');
        return IsControlChar(c.unicode()) ? QLatin1Char(' ') : c;
    }

} // namespace

QString CleanCellText(const QString& text)
{
    if (IsCleanCell(text))
        return text;
    // The clean string is written one for one over a buffer of the same length.
    QString clean(text.size(), Qt::Uninitialized);
    std::transform(text.cbegin(), text.cend(), clean.begin(), CleanChar);
    return clean;
}

QString CleanNoteText(const QString& text)
{
    if (IsCleanCell(text))
        return text;
    // Line breaks are made CR LF first. The transform then keeps CR and LF, while tabs and the
    // other control characters become blanks.
    QString clean = WithCrLf(text);
    std::transform(clean.cbegin(), clean.cend(), clean.begin(),
        [](QChar c) { return IsLineEnd(c) ? c : CleanChar(c); });
    return clean;
}

QString QuotedCell(const QString& text)
{
    return QLatin1Char('"') + CleanCellText(text) + QLatin1Char('"');
}

namespace {

    // Windows-1252 differs from Latin-1 only in 0x80..0x9F; unassigned bytes map to themselves.
    constexpr char16_t kCp1252High[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020,
        0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018,
        0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153,
        0x009D, 0x017E, 0x0178 };

    // The Windows-1252 byte of a character, or -1 when the code page has none.
    int Cp1252Byte(char16_t c)
    {
        // Characters below 0x80 and from 0xA0 to 0xFF have the same byte in both code pages. Any
        // other character is searched in the table, and its position gives the byte: position 3
        // gives 0x83.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            return c;
        const auto* at = std::find(std::begin(kCp1252High), std::end(kCp1252High), c);
        return at == std::end(kCp1252High) ? -1 : int(0x80 + (at - kCp1252High));
    }

} // namespace

QString DecodeWindows1252(QByteArrayView bytes)
{
    // Each byte becomes exactly one character, so the text is as long as the bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

QString DecodeFileText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // One invalid sequence anywhere sends the whole file to Windows-1252.
    if (utf8.hasError())
        return DecodeWindows1252(bytes);
    // The byte-order mark is dropped only on the UTF-8 path.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QByteArray EncodeFileText(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    bool ascii = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int b = Cp1252Byte(c);
        // The first character with no Windows-1252 byte makes the whole text UTF-8.
        if (b < 0)
            return text.toUtf8();
        // For pure ASCII the two encodings give the same bytes, so the UTF-8 check below can be
        // skipped.
        ascii = ascii && c < 0x80;
        out[i] = char(b);
    }
    // Bytes such as "Ã©" in Windows-1252 are valid UTF-8 too, and would read back as "é".
    if (!ascii && QByteArrayView(out).isValidUtf8())
        return text.toUtf8();
    return out;
}

void CommaFieldReader::skipBlanks()
{
    // Only spaces and tabs are skipped here.
    while (pos_ < text_.size()
        && (text_[pos_] == QLatin1Char(' ') || text_[pos_] == QLatin1Char('\t')))
        ++pos_;
}

QString CommaFieldReader::quotedField()
{
    // The search starts past the opening mark. A doubled mark is not an escape: the first
    // following mark closes the field.
    const qsizetype close = text_.indexOf(QLatin1Char('"'), pos_ + 1);
    if (close < 0) {
        // Without a closing mark the rest of the text is the field. pos_ moves to the end, so no
        // further field is read.
        unclosed_ = true;
        const qsizetype start = pos_ + 1;
        pos_ = text_.size();
        return WithCrLf(text_.mid(start));
    }
    QString value = text_.mid(pos_ + 1, close - pos_ - 1);
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        value = WithCrLf(value);
    pos_ = close + 1;
    // Characters after the closing mark, up to a comma or a line end, are dropped.
    while (pos_ < text_.size() && text_[pos_] != QLatin1Char(',') && !IsLineEnd(text_[pos_]))
        ++pos_;
    return value;
}

QString CommaFieldReader::plainField()
{
    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_[pos_] != QLatin1Char(',') && !IsLineEnd(text_[pos_]))
        ++pos_;
    // trimmed() drops whitespace of any kind around an unquoted field.
    return text_.mid(start, pos_ - start).trimmed();
}

// Steps over what ended the field just read.
CommaFieldReader::End CommaFieldReader::fieldEnd()
{
    if (pos_ >= text_.size())
        return End::Text;
    const QChar sep = text_[pos_++];
    if (sep == QLatin1Char(','))
        return End::Comma;
    // CR LF is taken as one line end; a lone CR or LF is also a line end.
    if (sep == QLatin1Char('\r') && pos_ < text_.size() && text_[pos_] == QLatin1Char('\n'))
        ++pos_;
    return End::Line;
}

bool CommaFieldReader::next(QString& field)
{
    skipBlanks();
    if (pos_ >= text_.size())
        return false;
    field = text_[pos_] == QLatin1Char('"') ? quotedField() : plainField();
    // The end kind is ignored, so line ends separate fields like commas do. For example, "a,b\nc"
    // gives a, b, then c.
    fieldEnd();
    return true;
}

bool CommaFieldReader::nextRecord(QStringList& fields)
{
    fields.clear();
    // Once a quotation mark is left unclosed, every later call returns false.
    if (unclosed_ || pos_ >= text_.size())
        return false;
    // The row count is raised before the fields are read, so it also counts a record that fails on
    // an unclosed mark.
    ++row_;
    for (;;) {
        skipBlanks();
        // An empty line gives one empty field. "a," at the end of the text gives "a" and "",
        // because the comma is followed by an empty plain field.
        fields.append(
            pos_ < text_.size() && text_[pos_] == QLatin1Char('"') ? quotedField() : plainField());
        // The fields read so far stay in the list even though false is returned.
        if (unclosed_)
            return false;
        if (fieldEnd() != End::Comma)
            return true;
    }
}

} // namespace bf
