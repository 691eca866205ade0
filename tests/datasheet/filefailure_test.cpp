// A failed file: the file, the system's reason, and the text a window shows of it.
#include "datasheet/FileFailure.h"

#include <gtest/gtest.h>

using namespace bf;

// The system does not always say why (a write cut short, a device that keeps no reason): such a
// failure must still be one, or the window would report nothing and the user think it saved.
TEST(FileFailure, AFailureWithoutAReasonIsStillAFailureAndReadsUnknownError)
{
    const struct {
        const char* file;
        const char* reason;
        const char* shown; // below the window's own message
    } cases[] = {
        { "/data/site.csv", "", "/data/site.csv: Unknown error" },
        { "", "", "Unknown error" },
        { "/data/site.csv", "File too large", "/data/site.csv: File too large" },
    };
    for (const auto& c : cases) {
        const FileFailure failure
            = FailureOf(QString::fromLatin1(c.file), QString::fromLatin1(c.reason));
        EXPECT_TRUE(failure.failed()) << c.file << " / " << c.reason;
        EXPECT_EQ(FailureMessage(kNotWrittenMessage, failure),
            kNotWrittenMessage + QLatin1Char('\n') + QString::fromLatin1(c.shown));
        EXPECT_EQ(FailureMessage(QString(), failure), QString::fromLatin1(c.shown));
    }
    EXPECT_FALSE(FileFailure {}.failed()) << "nothing failed";
}
