// The Qt platform's filter translation, WAV reading and silent playback without a sound device.
#include "platform/QtPlatform.h"

#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <cstdlib>
#include <gtest/gtest.h>

using bf::QtPlatform;

TEST(QtPlatform, FiltersInQtForm)
{
    // In these cases a description that already has parentheses is kept as it is, while a bare
    // description gets its ";"-separated patterns joined by spaces: "Text|*.txt;*.csv" becomes
    // "Text (*.txt *.csv)".
    EXPECT_EQ(
        QtPlatform::qtNameFilters("DataFile(*.csv)|*.csv"), QStringList { "DataFile(*.csv)" });
    EXPECT_EQ(QtPlatform::qtNameFilters("Text|*.txt;*.csv|All(*.*)|*.*"),
        (QStringList { "Text (*.txt *.csv)", "All(*.*)" }));
    // The default suffix is the extension of the first pattern, and "*.*" gives none.
    EXPECT_EQ(QtPlatform::defaultSuffix("DataFile(*.csv)|*.csv"), "csv");
    EXPECT_EQ(QtPlatform::defaultSuffix("All(*.*)|*.*"), "");
}

TEST(QtPlatform, ShippedSoundsParseWithTheirTrailingZeroByte)
{
    // Each shipped sound is read with an extra zero byte appended; parseWav must accept it and
    // report mono 16-bit at 22050 Hz, with samples holding exactly the bytes after the first 44,
    // so the extra byte is not counted.
    for (const char* name :
        { "Key-1", "Key-2", "Key-3", "Opening", "Undo", "Save", "Alarm", "Error" }) {
        QFile file(QStringLiteral(BF_SOURCE_DIR "/Sound files/%1.wav").arg(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QByteArray bytes = file.readAll();
        const qsizetype pcmBytes = bytes.size() - 44;
        bytes.append('\0');
        const auto sound = QtPlatform::parseWav(bytes);
        ASSERT_TRUE(sound) << name;
        EXPECT_EQ(sound->channels, 1);
        EXPECT_EQ(sound->sampleRate, 22050);
        EXPECT_EQ(sound->bitsPerSample, 16);
        EXPECT_EQ(sound->samples.size(), pcmBytes) << name;
    }
}

TEST(QtPlatform, DamagedWavIsRefusedAndPlayingNeverFails)
{
    // A bare RIFF/WAVE header with no chunks, plain text, and a data chunk that comes before any
    // format chunk must all be refused.
    EXPECT_FALSE(QtPlatform::parseWav(QByteArray("RIFF\0\0\0\0WAVE", 12)));
    EXPECT_FALSE(QtPlatform::parseWav(QByteArray("not a sound at all")));
    QByteArray truncated("RIFF\0\0\0\0WAVEdata\x10\0\0\0", 20); // data before its format
    EXPECT_FALSE(QtPlatform::parseWav(truncated));

    // No sound device is needed; playSound has to return normally when called twice in a row and
    // when given bytes that parseWav refuses.
    QtPlatform platform;
    QFile file(QStringLiteral(BF_SOURCE_DIR "/Sound files/Key-1.wav"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray key = file.readAll() + QByteArray(1, '\0');
    platform.playSound(key);
    platform.playSound(key); // cuts the first
    platform.playSound(truncated);
}

TEST(QtPlatform, DefaultPointerRemovesEveryOverride)
{
    QtPlatform platform;
    // Qt keeps override cursors on a stack, so two are pushed here, and a single Default call must
    // leave none.
    platform.setPointer(bf::Pointer::Hourglass);
    platform.setPointer(bf::Pointer::Cross);
    ASSERT_TRUE(QGuiApplication::overrideCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    platform.setPointer(bf::Pointer::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The clock reads the local date and time Qt reads, in the machine's zone whatever it is,
// half-hour zones and zones west of Greenwich among them.
TEST(QtPlatform, ClockReadsLocalTimeAsQtDoes)
{
    // The old TZ value and whether it was set at all are both saved, so the environment can be put
    // back exactly as it was after the loop.
    const QByteArray zoneBefore = qgetenv("TZ");
    const bool zoneWasSet = qEnvironmentVariableIsSet("TZ");
    // POSIX TZ offsets count west as positive, so "IST-5:30" is UTC+5:30, "NST+3:30" is UTC-3:30,
    // and "XYZ-14" and "ABC+12" are the far ends.
    for (const char* zone : { "UTC0", "IST-5:30", "NST+3:30", "XYZ-14", "ABC+12" }) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        QtPlatform platform;
        const QDateTime clock = platform.now();
        const QDateTime qt = QDateTime::currentDateTime();
        EXPECT_EQ(clock.offsetFromUtc(), qt.offsetFromUtc());
        // Both wall times are re-read as UTC, so the difference compares clock faces rather than
        // instants; the platform clock is read first, so the difference runs from 0 up to under 2
        // seconds.
        const qint64 apart = QDateTime(clock.date(), clock.time(), Qt::UTC)
                                 .msecsTo(QDateTime(qt.date(), qt.time(), Qt::UTC));
        EXPECT_GE(apart, 0);
        EXPECT_LT(apart, 2000);
        EXPECT_EQ(std::abs(clock.msecsTo(qt)), std::abs(apart)); // the same instant, as wall times
    }
    // The saved TZ is restored, or unset if it was not set before, so later tests see the original
    // zone.
    if (zoneWasSet)
        qputenv("TZ", zoneBefore);
    else
        qunsetenv("TZ");
}
