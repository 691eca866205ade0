// The program under a file-size limit (a shell's `ulimit -f`): a write past the limit is a failed
// write, as on a full disk. The program says so and goes on, and the old file stays whole; the
// sound system, whose shared memory is past the limit too, does without it. Each case runs in a
// child process that starts with the system's default for the limit's signal (which ends the
// process), so the program's own set-up has to put that right.
#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/CsvFields.h"
#include "platform/QtPlatform.h"
#include "platform/SoundOutput.h"
#include "support/ProgramTest.h"
#include "support/SendKeys.h"
#include "support/SheetTestUtil.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLibrary>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>

using namespace bf;

namespace {

const QString kFileInUse = QStringLiteral(
    "The file is being used by another software. Please close the file and try again.");

// Lowers the limit on the size of the files this process writes, as a shell's `ulimit -f` does.
void LowerFileSizeLimit(rlim_t bytes)
{
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

class FileSizeLimit : public test::ProgramTest {
protected:
    CountingWindow& w() { return program->Counting(); }
    SheetState& st() { return program->st; }

    void Stroke()
    {
        QWidget* target = w().focusWidget() ? w().focusWidget() : w().focusSinkBox;
        test::SendKey(target, true, Qt::Key_Q);
        test::SendKey(target, false, Qt::Key_Q);
        if (w().keys.repeatLockTimer.isActive())
            w().keys.repeatLockEnded();
    }

    // The grains counted in the current sample.
    long long Grains()
    {
        long long sum = 0;
        for (int k = 1; k <= kTaxa; ++k)
            sum += st().Counts[st().CurSample][k];
        return sum;
    }

    // In the child: starts the program under a limit below the size of `sheet`, opens it, counts,
    // saves, and saves again once the limit is lifted. Ends the process: 0 when everything held,
    // else 1 with what did not on stderr.
    [[noreturn]] void RunUnderLimit(const QString& sheet)
    {
        std::signal(SIGXFSZ, SIG_DFL); // as a shell starts a program, whatever this test did
        rlimit unlimited {};
        getrlimit(RLIMIT_FSIZE, &unlimited);
        LowerFileSizeLimit(2048);
        std::string wrong;
        const auto expect = [&wrong](bool holds, const char* what) {
            if (!holds)
                wrong += std::string(what) + "\n";
        };

        StartCounting();
        const QByteArray onDisk = test::FileBytes(sheet);
        platform.queueOpenFile(sheet);
        w().openAction->trigger(); // its master backup is past the limit
        w().FocusBack();
        expect(st().FilePath == sheet, "the sheet was not opened");
        const long long opened = Grains();
        Stroke();
        platform.boxes.clear();
        w().saveAction->trigger();
        expect(platform.boxes.size() == 1, "not one message for the failed save");
        if (!platform.boxes.isEmpty()) {
            expect(platform.lastBox().title == QStringLiteral("Error"), "the message's title");
            expect(platform.lastBox().text
                    == kFileInUse + QLatin1Char('\n') + sheet + QStringLiteral(": File too large"),
                "the message's text");
        }
        expect(test::FileBytes(sheet) == onDisk, "the old file was changed");
        expect(w().saveButton->isEnabled(), "Save was turned off after the failed save");

        Stroke(); // counting goes on, and nothing counted is lost
        setrlimit(RLIMIT_FSIZE, &unlimited);
        w().saveAction->trigger();
        expect(platform.boxes.size() == 1, "the save after the limit was lifted failed");
        program = std::make_unique<Program>(platform);
        program->Start();
        platform.queueOpenFile(sheet);
        w().openAction->trigger();
        expect(Grains() == opened + 2, "the strokes were not all saved");

        std::fputs(wrong.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(wrong.empty() ? 0 : 1);
    }

    QTemporaryDir workDir;
};

// In the child: the process set up as main sets it up, then the sound library plays a sound
// under the limit; it plays, or stays silent where there is no sound device. Ends the process
// with 0 when it got through.
[[noreturn]] void PlayUnderLimit()
{
    std::signal(SIGXFSZ, SIG_DFL);
    FailWritesPastFileSizeLimit();
    LowerFileSizeLimit(120 * 1024);
    QLibrary library(QStringLiteral(BF_SOUND_LIBRARY));
    const auto create = reinterpret_cast<CreateSoundOutput>(library.resolve(kCreateSoundOutput));
    if (!create) {
        std::fputs("the sound library did not load\n", stderr);
        std::_Exit(2);
    }
    QFile file(QStringLiteral(BF_SOURCE_DIR "/Sound files/Key-1.wav"));
    file.open(QIODevice::ReadOnly);
    const std::optional<WavSound> sound = QtPlatform::parseWav(file.readAll());
    std::unique_ptr<SoundOutput> output(create());
    output->play(*sound);
    QDeadlineTimer deadline(300);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    output->stop();
    std::_Exit(0);
}

} // namespace

TEST_F(FileSizeLimit, TheProgramReportsASavePastTheLimitAndLosesNoStroke)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, not a fork of this one
    const QString sheet = workDir.filePath(QStringLiteral("site.csv"));
    ASSERT_TRUE(QFile::copy(test::Fixture(QStringLiteral("v3.csv")), sheet));
    ASSERT_GT(test::FileBytes(sheet).size(), 2048);
    EXPECT_EXIT(RunUnderLimit(sheet), ::testing::ExitedWithCode(0), "");
}

TEST(FileSizeLimitSound, TheSoundLibraryPlaysOrStaysSilentUnderTheLimit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlayUnderLimit(), ::testing::ExitedWithCode(0), "");
}
