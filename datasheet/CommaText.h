// The program's comma-separated text dialect: quoted cells, the one field reader, text decoding
// and the one encoding rule of every file the program writes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace bf {

// A control character: U+0000..U+001F and U+007F..U+009F (tab and line breaks included).
constexpr bool IsControlChar(char16_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The text of a cell as every writer puts it between its quotation marks: a double quotation
// mark becomes an apostrophe, so that no text can break the record, and every control character
// (line breaks and tabs too) becomes a blank, so that whatever is written reads back as written.
QString CleanCellText(const QString& text);
// A note cell: as CleanCellText, except that its line breaks (CR LF, LF or CR) stay, as CR LF.
QString CleanNoteText(const QString& text);
// A text cell: CleanCellText in double quotation marks.
QString QuotedCell(const QString& text);
// Every line break of a text (CR LF, LF or CR) as CR LF.
QString WithCrLf(const QString& text);

// File bytes as text: UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is
// dropped), otherwise Windows-1252, the code page of files made on Windows.
QString DecodeFileText(const QByteArray& bytes);
// Windows-1252 bytes as text; the five bytes the code page leaves undefined stand for themselves.
QString DecodeWindows1252(QByteArrayView bytes);
// The bytes of every file the program writes: Windows-1252, the code page spreadsheet programs
// assume for a comma-separated file without a byte-order mark, when every character fits in it;
// UTF-8 without a mark when one does not, or when the Windows-1252 bytes would read as other
// UTF-8 text (DecodeFileText takes valid UTF-8 as UTF-8), so that a file always reads back as
// the text that was written.
QByteArray EncodeFileText(const QString& text);

// Reads the fields of a decoded text. A comma or a line end (CR LF, LF or CR) ends a field; a
// field that starts with a double quotation mark runs to the next one and may hold commas and
// line breaks (returned as CR LF), and anything between that closing mark and the field's end is
// not part of it; blanks around an unquoted field are dropped.
// Two ways to read, which may not be mixed on one reader:
// - next() gives field after field whatever the lines, as the key settings are read;
// - nextRecord() gives the fields up to the next line end, so that a missing or an extra cell
//   is seen in its own row.
class CommaFieldReader {
public:
    explicit CommaFieldReader(const QString& text)
        : text_(text)
    {
    }
    // False at the end of the text (no field left); field is then left untouched.
    bool next(QString& field);
    // False at the end of the text or on an unclosed quotation mark.
    bool nextRecord(QStringList& fields);
    // 1-based number of the last record nextRecord() returned.
    int row() const { return row_; }
    // A quoted field ran to the end of the text without its closing mark.
    bool unclosedQuote() const { return unclosed_; }

private:
    enum class End { Comma, Line, Text };
    void skipBlanks();
    QString quotedField();
    QString plainField();
    End fieldEnd();

    const QString text_; // shares the caller's text; never copied
    qsizetype pos_ = 0;
    int row_ = 0;
    bool unclosed_ = false;
};

} // namespace bf
