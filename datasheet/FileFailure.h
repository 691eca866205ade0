// A file that could not be written or read: which file, and the system's reason. Every window
// that reports such a failure builds its text here, so each message names both.
#pragma once

#include <QString>

namespace bf {

struct FileFailure {
    QString file; // the path; empty when the data went to a device of no name
    QString reason; // the system's reason; empty when nothing failed
    bool failed() const { return !reason.isEmpty(); }
};

// A failure of `file`; a reason the system left empty reads "Unknown error", so that it still
// counts as a failure.
FileFailure FailureOf(const QString& file, const QString& reason);

// The message of a failed data sheet save and of a failed matrix file.
inline const QString kFileInUseMessage = QStringLiteral(
    "The file is being used by another software. Please close the file and try again.");
// The message of a failed write that has no message of its own (template, saturation curve,
// key settings).
inline const QString kNotWrittenMessage = QStringLiteral("The file could not be written.");

// The text a window shows: its own message, then on a line of its own the file and the reason.
QString FailureMessage(const QString& message, const FileFailure& failure);

} // namespace bf
