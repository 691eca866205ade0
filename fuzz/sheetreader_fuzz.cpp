// Any bytes given to the sheet reader: a sheet or a message, never a crash; and whatever sheet it
// accepts, saved as a data sheet, a backup and a template, reads back to the tables as saved.
#include "support/SheetRoundTrip.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::string fault = bf::test::RoundTripFault(bytes);
    if (!fault.empty()) {
        std::fprintf(
            stderr, "A sheet the reader accepts does not read back as saved:\n%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
