// Any bytes given to the key settings reader: settings or a message, never a crash; and settings
// it reads, written back, read again to the same records (control characters as blanks).
#include "datasheet/CommaText.h"
#include "datasheet/KeySettings.h"
#include "datasheet/SheetState.h"

#include <QBuffer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer in;
    in.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    in.open(QIODevice::ReadOnly);
    auto st = std::make_unique<bf::SheetState>();
    if (!bf::ReadKeySettings(*st, in).allRecordsRead)
        return 0;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!bf::WriteKeySettings(*st, out).isEmpty())
        std::abort();
    out.close();
    out.open(QIODevice::ReadOnly);
    auto back = std::make_unique<bf::SheetState>();
    if (!bf::ReadKeySettings(*back, out).allRecordsRead)
        std::abort();
    for (int f = 0; f < 3; ++f) {
        for (int r = 0; r < bf::kKeyRows; ++r) {
            // The reader drops blanks around an unquoted field; the writer quotes every field.
            if (back->KeyRow[f][r] != bf::CleanCellText(st->KeyRow[f][r])) {
                std::fprintf(stderr, "Record %d field %d does not read back as written\n", r, f);
                std::abort();
            }
        }
    }
    return 0;
}
