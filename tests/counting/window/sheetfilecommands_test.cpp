// The sheet's file commands driven without the counting window: a display that records what it
// was asked to show, a host that records the program's end, a scripted platform.
#include "counting/window/CountingWindowHost.h"
#include "counting/window/SheetFileCommands.h"
#include "datasheet/SheetNotifier.h"
#include "datasheet/SheetState.h"
#include "support/ScriptedPlatform.h"
#include "support/SheetTestUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace bf;
using bf::test::FileBytes;

namespace {

class RecordedDisplay : public SheetFileDisplay {
public:
    QStringList calls; // what the commands asked to be shown, in order
    int busy = 0; // busy starts not yet ended

    void BusyStart(int) override { ++busy; }
    void BusyStep(int) override { }
    void BusyEnd() override { --busy; }
    void FinishFocusedEdit() override { }
    void FocusBack() override { }
    void Enable() override { calls << "Enable"; }
    void ShowWindow() override { calls << "ShowWindow"; }
    void ShowView() override { calls << "ShowView"; }
    void RecordHistory(const QString& text) override { calls << "History " + text; }
    void ChooseBasis(int) override { }
    void ShowFileTitle() override { calls << "Title"; }
    void ShowFileLocation() override { calls << "Location"; }
    void ShowDates() override { calls << "Dates"; }
    void OfferSaveCopy() override { }
    void ShowOpenedSheet(int) override { calls << "Opened"; }
    void ShowRevertedSheet() override { calls << "Reverted"; }
    void ItaliciseGenera() override { }
    void ClearUnderlines() override { }
    void PrepareNewSheet() override { }
    void ShowNewSheet() override { }
    void ShowNewSheetCommands() override { }
    void NumberKeyLabels() override { }
    void ArrangeBoxes() override { }
    void CompleteBoard() override { }
    void OfferFavorite(bool) override { }
};

class RecordedHost : public CountingWindowHost {
public:
    QString folder;
    bool ended = false;

    QString ProgramPath(const QString& relative) const override
    {
        return folder + QLatin1Char('/') + relative;
    }
    void EndProgram() override { ended = true; }
    bool Ended() const override { return ended; }
    void ShowRecognitionAtStartup() override { }
    void ShowRecognition() override { }
    void ShowNextSample() override { }
    void ShowFirstSample() override { }
    bool LoadFavorite(const QString&) override { return false; }
    void ShowFavorite() override { }
    void ShowKeySettings() override { }
    void ShowSubtotal() override { }
    void ShowParameterName(int, const QString&) override { }
    void UnloadNextSample() override { }
    void UnloadOtherWindows() override { }
};

class SheetFileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform.setNow(bf::test::FixedNow());
        host.folder = dir.path();
        sheet = dir.filePath(QStringLiteral("site.csv"));
        st->FilePath = sheet;
        st->NeverSaved = false;
        st->NotModified = false;
        st->View.SaveButtonEnabled = st->View.SaveMenuEnabled = true;
        ASSERT_EQ(commands.Save(SaveMode::SheetUnstamped), FileOutcome::Done);
        st->View.SaveButtonEnabled = true; // counted since
        display.calls.clear();
    }

    QTemporaryDir dir;
    QString sheet; // the sheet's own file, saved once
    std::unique_ptr<SheetState> st = bf::test::FilledSheet(2);
    ScriptedPlatform platform;
    SheetNotifier notifier;
    RecordedHost host;
    RecordedDisplay display;
    SheetFileCommands commands { *st, platform, notifier, host, display };
};

} // namespace

// A save that does not happen, cancelled or failed, says so and leaves the file, the sheet's
// file state and Save as they were; only a failure is reported, once, with a beep.
TEST_F(SheetFileCommandsTest, ASaveThatDoesNotHappenReturnsWhyAndChangesNothing)
{
    const QString folderTaken = dir.filePath(QStringLiteral("taken.csv"));
    ASSERT_TRUE(QDir().mkpath(folderTaken));
    const struct {
        const char* what;
        SaveMode mode;
        std::optional<QString> chosen; // the save dialog's answer
        FileOutcome outcome;
        int boxes;
    } cases[] = {
        { "save as, dialog cancelled", SaveMode::SheetAs, std::nullopt, FileOutcome::Cancelled, 0 },
        { "copy, dialog cancelled", SaveMode::SheetCopy, std::nullopt, FileOutcome::Cancelled, 0 },
        { "save as, a folder in the file's place", SaveMode::SheetAs, folderTaken,
            FileOutcome::Failed, 1 },
        { "percentage table, a folder in the file's place", SaveMode::PercentTable, folderTaken,
            FileOutcome::Failed, 1 },
    };
    const QByteArray old = FileBytes(sheet);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform.boxes.clear();
        platform.beeps = 0;
        display.calls.clear();
        platform.queueSaveFile(c.chosen);
        EXPECT_EQ(commands.Save(c.mode), c.outcome);
        EXPECT_EQ(platform.boxes.size(), c.boxes);
        EXPECT_EQ(platform.beeps, c.boxes);
        EXPECT_EQ(display.busy, 0);
        EXPECT_TRUE(display.calls.isEmpty()) << display.calls.join(", ").toStdString();
        EXPECT_EQ(st->FilePath, sheet);
        EXPECT_FALSE(st->NeverSaved);
        EXPECT_TRUE(st->View.SaveButtonEnabled);
        EXPECT_EQ(FileBytes(sheet), old);
    }
}

// The close prompt answered Yes: a save that does not happen keeps the window open and the
// program running; a save done ends it.
TEST_F(SheetFileCommandsTest, ClosingEndsOnlyOnceTheSheetIsSaved)
{
    st->FilePath.clear(); // no file of its own: the save asks for one
    const QString folderTaken = dir.filePath(QStringLiteral("taken.csv"));
    ASSERT_TRUE(QDir().mkpath(folderTaken));
    for (const std::optional<QString>& chosen : { std::optional<QString>(),
             std::optional<QString>(folderTaken), std::optional<QString>(sheet) }) {
        SCOPED_TRACE(chosen.value_or(QStringLiteral("cancelled")).toStdString());
        platform.queueAnswer(MsgAnswer::Yes);
        platform.queueSaveFile(chosen);
        bool cancel = false;
        commands.onClosing(cancel);
        const bool saved = chosen == sheet;
        EXPECT_EQ(cancel, !saved);
        EXPECT_EQ(host.ended, saved);
    }
    EXPECT_EQ(platform.unscriptedBoxes, 0);
}

// Open asks before it discards a changed sheet unless nothing was counted and the serial label
// still reads "1/0"; a sheet without samples reads "1/1" and is asked about.
TEST_F(SheetFileCommandsTest, OpenAsksAsTheTotalAndTheSerialShownSay)
{
    st->SndError = QByteArrayLiteral("error");
    st->SoundOn = true;
    const struct {
        const char* what;
        int64_t total;
        int32_t grandTotal;
        QString serial;
        bool asked;
        int errorSounds;
    } cases[] = {
        { "nothing counted, serial 1/0", 0, 0, QStringLiteral("1/0"), false, 0 },
        { "nothing counted, new sheet's 1/1", 0, 0, QStringLiteral("1/1"), true, 1 },
        { "counted in another sample, serial 1/0", 0, 5, QStringLiteral("1/0"), true, 0 },
        { "counted, serial 2/2", 5, 5, QStringLiteral("2/2"), true, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform.boxes.clear();
        platform.sounds.clear();
        st->View.Total[0] = c.total;
        st->GrandTotal = c.grandTotal;
        st->View.Serial = c.serial;
        if (c.asked)
            platform.queueAnswer(MsgAnswer::No);
        platform.queueOpenFile(std::nullopt);
        EXPECT_EQ(commands.onOpen(), FileOutcome::Cancelled);
        EXPECT_EQ(platform.boxes.size(), c.asked ? 1 : 0);
        EXPECT_EQ(platform.sounds.size(), c.errorSounds);
        EXPECT_EQ(platform.openRequests.isEmpty(), c.asked) << "asked and kept: no dialog";
        platform.openRequests.clear();
        platform.openFiles.clear();
    }
    EXPECT_EQ(platform.unscriptedBoxes, 0);
}
