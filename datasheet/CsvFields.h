// The sheet files' side of the comma dialect: checked decoding, the cell writer, atomic saves.
#pragma once

#include "CommaText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QIODevice;

namespace bf {

// Told the sheet row t = 1..135 before taxon row t of a sheet file is read or written: the
// readers and writers call it so that the window's progress bar can step. May be empty.
using RowProgress = std::function<void(int row)>;

// Text of a sheet file: UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is
// dropped), else Windows-1252. Bytes that make sense in neither (NUL and other control codes
// than tab and line ends, bytes Windows-1252 leaves undefined) give std::nullopt and the row
// they stand in.
std::optional<QString> DecodeSheetText(const QByteArray& bytes, int* badRow = nullptr);

// Builds the text of a sheet file: cells separated by commas, records ended by CR LF.
// Text cells are quoted and cleaned as CleanCellText says.
class CsvWriter {
public:
    explicit CsvWriter(qsizetype sizeHint = 1 << 16) { out_.reserve(sizeHint); }
    void text(const QString& cell);
    void number(double value);
    void single(float value); // shortest text of a single-precision value (SingleText)
    void integer(long long value);
    void quotedInteger(long long value); // a whole number as a text cell
    void endRow();
    const QByteArray& utf8() const { return out_; }

private:
    void separate();
    void appendInteger(long long value);
    QByteArray out_; // UTF-8 as it is built

    bool rowStarted_ = false;
};

// Writes all of `bytes`; false with a reason in `error` when the device takes less.
bool WriteAll(QIODevice& device, const QByteArray& bytes, QString* error);
// Replaces `path` by `bytes` atomically: the old file stays whole unless all was written.
// Returns an empty text on success, else a message naming the file and the reason.
QString SaveBytesAtomically(const QString& path, const QByteArray& bytes);

} // namespace bf
