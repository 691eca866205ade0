// The program's comma-separated text dialect: quoted cells, the one field reader, text decoding.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bf {

// The text of a cell as every writer puts it between its quotation marks: a double quotation
// mark inside becomes an apostrophe, so that no text can break the record, and every line break
// (CR LF, LF or CR) becomes CR LF.
QString CleanCellText(const QString& text);
// A text cell: CleanCellText in double quotation marks.
QString QuotedCell(const QString& text);

// File bytes as text: UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is
// dropped), otherwise Windows-1252, the code page of files made on Windows.
QString DecodeFileText(const QByteArray& bytes);

// Reads the fields of a decoded text. A comma or a line end (CR LF, LF or CR) ends a field; a
// field that starts with a double quotation mark runs to the next one and may hold commas and
// line breaks (returned as CR LF), and anything between that closing mark and the field's end is
// not part of it; blanks around an unquoted field are dropped.
// Two ways to read, which may not be mixed on one reader:
// - next() gives field after field whatever the lines, as the key settings are read;
// - nextRecord() gives the fields up to the next line end, as the sheets are read, so that a
//   missing or an extra cell is seen in its own row.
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
