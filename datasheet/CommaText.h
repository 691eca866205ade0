// The program's comma-separated text dialect: quoted cells, the field reader and text decoding.
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>

class QIODevice;

namespace bf {

// A text cell as every writer puts it in a file: in double quotes, with any double quotation
// mark inside replaced by an apostrophe so that the record cannot break.
QString QuotedCell(const QString& text);

// Writes text as UTF-8 without a byte-order mark. Returns false when the device refused bytes.
bool WriteUtf8(QIODevice& out, const QString& text);

// File bytes as text: UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is
// dropped), otherwise Windows-1252, the code page of files made on Windows.
QString DecodeFileText(const QByteArray& bytes);

// Reads fields in order from a decoded text. A comma or a line end (CR LF, LF or CR) ends a
// field; a field that starts with a double quote runs to the next double quote and may hold
// commas and line ends; blanks around an unquoted field are dropped. Records are not line-bound:
// a caller reading n fields per record simply asks for n fields.
class CommaFieldReader {
public:
    explicit CommaFieldReader(QString text)
        : text_(std::move(text))
    {
    }
    // False at the end of the text (no field left); field is then left untouched.
    bool next(QString& field);
    bool atEnd() const { return pos_ >= text_.size(); }
    // 1-based line number of the reading position, for error messages.
    int line() const { return line_; }

private:
    void skipFieldEnd();
    QString text_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

} // namespace bf
