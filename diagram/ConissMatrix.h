// The CONISS matrix file: every merge of the clustering as a comma-separated row.
#pragma once

#include "datasheet/CsvFields.h"
#include "diagram/Coniss.h"

#include <QByteArray>
#include <QString>

namespace bf {

// The file's bytes: the title line "Depth from","Depth to","Sum square", then one line per merge
// from the root down to the first merge: upper position, lower position, height, as bare numbers
// with "." (the shortest text of the single-precision value); CR LF after every line.
// `progress` is told 1, 2, ... for each merge line.
QByteArray ConissMatrixBytes(const ConissResult& result, const RowProgress& progress = {});

// Replaces `path` by the matrix file atomically (a failure leaves the old file whole); the window
// shows its own message for the user.
FileFailure SaveConissMatrix(
    const QString& path, const ConissResult& result, const RowProgress& progress = {});

} // namespace bf
