// The text of a file failure.
#include "FileFailure.h"

namespace bf {

// A reason that is empty here is replaced, so a FileFailure built through this function always
// reports failed().
FileFailure FailureOf(const QString& file, const QString& reason)
{
    return FileFailure { file, reason.isEmpty() ? QStringLiteral("Unknown error") : reason };
}

QString FailureMessage(const QString& message, const FileFailure& failure)
{
    const QString cause = failure.file.isEmpty()
        ? failure.reason
        : failure.file + QStringLiteral(": ") + failure.reason;
    // With no file the cause is the reason alone; with an empty message the cause is the whole
    // text, so no blank first line appears.
    return message.isEmpty() ? cause : message + QLatin1Char('\n') + cause;
}

} // namespace bf
