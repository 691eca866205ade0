// The history log, the time and date stamps, and the file-name helpers of the path display.
#pragma once

#include "FileFailure.h"

#include <QDateTime>
#include <QString>

class QIODevice;

namespace bf {

struct SheetState;

// Time of day "HH:mm:ss:hh", hundredths truncated (09:05:03.457 gives "09:05:03:45");
// a null string for an invalid time, so that a stamp then reads the date and "_" alone.
QString TimeStamp(const QDateTime& now);
// The date as the sheet files write it: dd/MM/yyyy whatever the locale.
QString DateText(const QDateTime& now);
// The time of day as the stamps write it: HH:mm:ss (24-hour).
QString TimeText(const QDateTime& now);
// Time of a history entry: date, "_" and TimeStamp.
QString HistoryTime(const QDateTime& now);
// Date stamp of the date lines and the date rows of a sheet: "14/12/2026 (13:05:07)".
QString DateStamp(const QDateTime& now);
// Row-1 stamp of every sheet file: date, "_(", the last eight characters of the time and ")".
QString RowOneStamp(const QDateTime& now);

// Starts the log afresh with the start entry "Created: )" stamped now (HistCount 0).
void RestartHistory(SheetState& st, const QDateTime& now);
// Appends one entry stamped now. The window shows the text; this only records it.
void AddHistory(SheetState& st, const QString& text, const QDateTime& now);
// The entry of a switch to sample s: "(Change sample: " + its name + ")".
QString ChangeSampleEntry(const SheetState& st, int s);

// File name without folder and extension; folders may be split by "/" or "\". The extension
// starts at the name's last "." that is neither the first nor the last character of the path:
// "/data/.csv" has an empty name; a path without one keeps its whole name ("notes" -> "notes",
// ".csv" -> ".csv").
QString FileTitle(const QString& path);
// The text of the file-location box with at most two line breaks (CR LF) after a "/", "\" or
// blank, so that no line but the last is longer than 40 characters.
QString WrapPathDisplay(const QString& text);

// Writes the history file (start record, one record per entry, end record stamped now).
// Returns an empty text on success, else the reason.
QString WriteHistory(const SheetState& st, QIODevice& out, const QDateTime& now);
// Writes the history file at path atomically: on failure the old file stays whole. The caller
// shows its own message.
FileFailure SaveHistoryFile(const SheetState& st, const QString& path, const QDateTime& now);

} // namespace bf
