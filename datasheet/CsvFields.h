// The sheet files' side of the comma dialect: checking and splitting the bytes of a sheet file,
// the cell writer, atomic saves.
#pragma once

#include "CommaText.h"
#include "FileFailure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <functional>
#include <vector>

class QIODevice;

namespace bf {

// Told the sheet row t = 1..135 before taxon row t of a sheet file is read or written: the
// readers and writers call it so that the window's progress bar can step. May be empty.
using RowProgress = std::function<void(int row)>;

// What the bytes of a sheet file are, found in one pass over them: UTF-8 when they are valid
// UTF-8 (a leading byte-order mark is skipped), else Windows-1252; a NUL byte means they are not
// text at all.
struct SheetBytes {
    bool utf8 = true;
    qsizetype start = 0; // where the text begins: after a UTF-8 byte-order mark
    qsizetype nulAt = -1; // the first NUL byte, -1 when there is none
    int nulLine = 0; // its line, counted from 1
};
SheetBytes CheckSheetBytes(QByteArrayView bytes);

// Splits the text of a sheet file into records of cells, as CommaFieldReader::nextRecord does,
// without making a string of a cell until its text is asked for: numbers are read from the
// bytes themselves. A record is cut off as soon as it holds more cells than the caller allows,
// so a damaged file costs no more than the cells a sheet can have.
class CellRecords {
public:
    CellRecords(QByteArrayView text, bool utf8)
        : text_(text)
        , utf8_(utf8)
    {
    }
    enum class Read { Record, End, Unclosed, TooWide };
    Read next(int maxCells);
    int row() const { return row_; } // 1-based number of the last record read
    int size() const { return n_; }

    QString text(int i) const;
    bool isEmpty(int i) const;
    bool is(int i, QLatin1StringView s) const;
    bool startsWith(int i, QLatin1StringView s) const;
    // The whole number the cell reads as (a cell without a number reads as 0, a fraction is
    // rounded, halves to even); false when it is outside lo..hi, however many digits it has.
    bool number(int i, double lo, double hi, long long* value) const;
    // The cell is the plain decimal text of a whole number: 7 or -9999, not 07, 7.0 or +7.
    bool isSerial(int i) const;

private:
    struct Cell {
        qsizetype begin = 0, end = 0;
        bool quoted = false;
    };
    QByteArrayView bytes(int i) const;
    bool ascii(int i) const;

    QByteArrayView text_;
    bool utf8_;
    qsizetype pos_ = 0;
    int row_ = 0;
    int n_ = 0;
    bool unclosed_ = false;
    std::vector<Cell> cells_;
};

// Builds the text of a sheet file: cells separated by commas, records ended by CR LF. Text cells
// are quoted and cleaned as CleanCellText says, notes as CleanNoteText says. The file's bytes
// follow EncodeFileText.
class CsvWriter {
public:
    explicit CsvWriter(qsizetype sizeHint = 1 << 16) { out_.reserve(sizeHint); }
    void text(const QString& cell);
    void note(const QString& cell);
    void number(double value);
    void single(float value); // shortest text of a single-precision value (SingleText)
    void integer(long long value);
    void quotedInteger(long long value); // a whole number as a text cell
    void endRow();
    QByteArray bytes() const;

private:
    void separate();
    void appendInteger(long long value);
    void appendQuoted(const QString& clean);
    QByteArray out_; // UTF-8 as it is built
    bool ascii_ = true;
    bool rowStarted_ = false;
};

// Writes all of `bytes`; false with a reason in `error` when the device takes less.
bool WriteAll(QIODevice& device, const QByteArray& bytes, QString* error);
// Replaces `path` by `bytes` atomically: the old file stays whole unless all was written. On
// failure tells the file and the system's reason.
FileFailure SaveBytesAtomically(const QString& path, const QByteArray& bytes);
// A write past the process's file-size limit (ulimit -f) ends the process by default (SIGXFSZ).
// After this call such a write fails with "File too large", as one on a full disk fails, and the
// writers above report it. The program calls it before it writes anything.
void FailWritesPastFileSizeLimit();

} // namespace bf
