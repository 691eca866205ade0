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

// Replaces `path` by the matrix file atomically (a failure leaves the old file whole). Returns an
// empty text on success, else a text naming the file and the reason; the window shows its own
// message for the user.
QString SaveConissMatrix(
    const QString& path, const ConissResult& result, const RowProgress& progress = {});

} // namespace bf
