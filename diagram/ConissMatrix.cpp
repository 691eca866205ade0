// The CONISS matrix file: every merge of the clustering as a comma-separated row.
#include "diagram/ConissMatrix.h"

namespace bf {

QByteArray ConissMatrixBytes(const ConissResult& result, const RowProgress& progress)
{
    CsvWriter out(64 + 48 * qsizetype(result.merges.size()));
    out.text(QStringLiteral("Depth from"));
    out.text(QStringLiteral("Depth to"));
    out.text(QStringLiteral("Sum square"));
    out.endRow();
    int line = 0;
    for (auto m = result.merges.rbegin(); m != result.merges.rend(); ++m) {
        if (progress)
            progress(++line);
        out.single(m->from);
        out.single(m->to);
        out.single(m->ss);
        out.endRow();
    }
    return out.bytes();
}

FileFailure SaveConissMatrix(
    const QString& path, const ConissResult& result, const RowProgress& progress)
{
    // The whole file is built in memory, with every progress call, before the save touches the
    // path.
    return SaveBytesAtomically(path, ConissMatrixBytes(result, progress));
}

} // namespace bf
