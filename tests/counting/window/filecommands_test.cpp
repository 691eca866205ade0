// The counting window's file commands: open, save, copies, percentage tables, templates,
// backups, Reset and closing, run through the window with a scripted platform.
#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/History.h"
#include "datasheet/Numbers.h"
#include "datasheet/SheetState.h"
#include "dialogs/FirstSampleWindow.h"
#include "dialogs/SubtotalWindow.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"
#include "support/SheetTestUtil.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <grp.h>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace bf;
using bf::test::FileBytes;
using bf::test::Records;
using bf::test::WithFileSizeLimit;

namespace {

// Tests that drive the counting window's file commands through a scripted platform that answers
// dialogs from queues and records the message boxes, sounds, beeps and file requests it was asked
// for. Each test queues its answers (message-box replies, open and save file choices) before it
// triggers a command, then checks the recorded boxes next to SheetState fields, window widgets and
// the bytes written into a temporary work folder. Fixture sheets are copied into that folder
// first, so a test only ever writes over copies. Failures are caused on purpose: a file-size
// limit, a directory in the file's place, a file path whose folder does not exist, or files and
// folders made read-only and saved as an ordinary user. Message texts that several tests compare
// whole are kept as the constants below.
const QString kAbort = QStringLiteral("This action will abort current data. Do you proceed?");
// Prefix of every failed sheet save; the tests expect it to be followed by a line break, the
// file's path, ": " and the system's reason.
const QString kFileInUse = QStringLiteral(
    "The file is being used by another software. Please close the file and try again.");

// Fixture that makes the backup folder, fixes the clock and starts the program before each test,
// with short helpers for the window, the sheet state, work paths, opens and key strokes.
class FileCommands : public bf::test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The backup folder has to exist before the first open, because an open writes the master
        // backup into it.
        ASSERT_TRUE(QDir().mkpath(backupDir()));
        // The clock is fixed before the program starts, so date stamps can be compared against
        // DateStamp(FixedNow()).
        platform.setNow(bf::test::FixedNow());
        StartProgram();
    }

    CountingWindow& w() { return program->Counting(); }
    SheetState& st() { return program->st; }
    // Paths inside the temporary work folder, which is deleted with the fixture.
    QString work(const QString& name) const { return workDir.path() + QLatin1Char('/') + name; }
    QString backupDir() const { return folder.file(QStringLiteral("References/Back up files")); }

    // A copy of a fixture sheet in the work folder.
    QString Fixture(const QString& name)
    {
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        const QString path = work(name);
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(bf::test::Fixture(name), path));
        return path;
    }

    // Queues the path before onOpen so that the open dialog the command shows returns it; no abort
    // answer is queued here, so a test that expects the question queues its answer before calling
    // this.
    void Open(const QString& path)
    {
        platform.queueOpenFile(path);
        w().fileCommands.onOpen();
    }

    // Strokes on the key bound to settings record r (record k counts key index k on page 1).
    void Stroke(int r, int times = 1)
    {
        // The key code comes from the settings table, page 1, record r, so a test names a key by
        // its record and not by its code.
        const int code = int(Val(st().KeyRow[1][r]));
        for (int i = 0; i < times; ++i) {
            w().keys.keyPressed(code, 0);
            w().keys.keyReleased(code, 0);
            // The repeat lock is ended after every release so that each pass of the loop counts as
            // its own stroke.
            w().keys.repeatLockEnded();
        }
    }

    // Entry 0 of HistText is skipped, so the list holds only the history lines the commands wrote.
    QStringList HistoryTexts() const { return program->st.HistText.mid(1); }

    QTemporaryDir workDir;
};

} // namespace

TEST_F(FileCommands, OpenFillsTheWindowTakesTheBaselineAndWritesTheMasterBackup)
{
    const QString path = Fixture(QStringLiteral("v3.csv"));
    Open(path);
    ASSERT_EQ(st().FilePath, path);
    EXPECT_TRUE(platform.boxes.isEmpty()); // nothing counted since start: no question
    // The open dialog is asked for CSV data files only.
    EXPECT_EQ(platform.openRequests.last().filter, QStringLiteral("DataFile(*.csv)|*.csv"));
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Brackenfold 3.2.5 - [v3]"));
    const int n = st().NumSamples;
    ASSERT_EQ(n, 3);
    // After an open, the shown sample is the last one in the sheet.
    EXPECT_EQ(st().CurSample, n);
    EXPECT_EQ(w().sampleSelector->count(), n);
    EXPECT_EQ(w().sampleSelector->currentText(), st().SampleHead[n][2]);
    EXPECT_EQ(w().sampleNameBox->text(), st().SampleHead[n][2]);
    for (int k = 1; k <= kTaxa; ++k) {
        ASSERT_EQ(w().board.NameBox(k)->text(), st().KeyTable[4][k]) << k;
        ASSERT_EQ(w().board.CountBox(k)->text(), QString::number(st().Counts[n][k])) << k;
        // The baseline taken at the open matches the counts of every sample, row 0 included; Reset
        // later returns to it.
        for (int s = 0; s <= n; ++s)
            ASSERT_EQ(st().CountsAtOpen[s][k], st().Counts[s][k]);
    }
    // The open resets every one of the kUndoDepth undo slots.
    for (int i = 0; i < kUndoDepth; ++i)
        ASSERT_TRUE(st().UndoStack[0][i] == 1 && st().UndoStack[1][i] == 0) << i;
    // The total labels and percentage menu items take their names from the sheet's header.
    EXPECT_EQ(w().totalLabels[1]->text(), st().Header[2][2] + QLatin1Char(':'));
    EXPECT_EQ(w().percentSub2Action->text(), QStringLiteral("% by ") + st().Header[3][2]);
    EXPECT_EQ(w().percentAllAction->text(), QStringLiteral("% by All total"));
    // The location box may wrap the path, so line breaks are removed before the comparison.
    EXPECT_EQ(
        w().fileLocationBox->toPlainText().remove(QLatin1Char('\r')).remove(QLatin1Char('\n')),
        path);
    EXPECT_EQ(HistoryTexts().last(), QStringLiteral("(Open) ") + path);
    // Nothing has changed since the open, so Save is off.
    EXPECT_FALSE(w().saveButton->isEnabled());
    EXPECT_TRUE(w().nextSampleButton->isEnabled());
    EXPECT_TRUE(w().basisOptions[0]->isChecked());
    EXPECT_TRUE(st().NoCountSinceOpen);
    EXPECT_FALSE(st().NeverSaved); // a sheet read from a file counts as saved
    EXPECT_TRUE(QFile::exists(backupDir() + QStringLiteral("/Master_back_up.csv")));
    // BackupNo stays at -1 until the first rotating backup is written.
    EXPECT_EQ(st().BackupNo, -1);
    EXPECT_EQ(platform.pointer(), Pointer::Default);
}

// The progress bar steps through the taxon rows of an open, a save and a template, and is
// hidden at 0 after each.
TEST_F(FileCommands, TheProgressBarStepsThroughTheRows)
{
    // Every value the bar takes is recorded, zeros included.
    QList<int> values;
    QObject::connect(
        w().progressBar, &QProgressBar::valueChanged, [&values](int v) { values.append(v); });
    // Zeros are the bar's resets between commands and are dropped; what is left has to hold at
    // least 20 steps, never go down, and end at kTaxa, one step per taxon row. The list is then
    // cleared for the next command.
    const auto expectSteps = [&values](const char* what) {
        QList<int> steps = values;
        steps.removeAll(0);
        EXPECT_GE(steps.size(), 20) << what;
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end())) << what;
        EXPECT_EQ(steps.value(steps.size() - 1), kTaxa) << what;
        values.clear();
    };
    Open(Fixture(QStringLiteral("v3.csv")));
    expectSteps("open");
    // A save with nothing counted still writes every row, and so still steps the bar.
    w().fileCommands.onSave(SheetFileCommands::Via::Menu);
    expectSteps("save");
    // The template command always asks for a file, so one is queued.
    platform.queueSaveFile(work(QStringLiteral("t.csv")));
    w().fileCommands.onTemplate();
    expectSteps("template");
    EXPECT_FALSE(w().progressBar->isVisible());
    EXPECT_EQ(w().progressBar->value(), 0);
}

TEST_F(FileCommands, ASheetSavedAsAndOpenedAgainGivesBackTheSameTables)
{
    Open(Fixture(QStringLiteral("v3.csv")));
    // Two strokes make the saved sheet differ from the fixture.
    Stroke(1, 2);
    const QString out = work(QStringLiteral("saved.csv"));
    platform.queueSaveFile(out);
    w().saveAsAction->trigger();
    const SheetState before = st(); // as saved, "---" fills included
    EXPECT_EQ(st().FilePath, out);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Brackenfold 3.2.5 - [saved]"));
    EXPECT_EQ(HistoryTexts().last(), QStringLiteral("(Save as)"));
    EXPECT_FALSE(w().saveButton->isEnabled());
    EXPECT_EQ(platform.sounds.last(), st().SndSave);

    platform.queueAnswer(MsgAnswer::Yes); // counted since the open: asked, though saved
    platform.queueOpenFile(out);
    // The open goes through the menu action this time, so the action's wiring is covered as well.
    w().openAction->trigger();
    ASSERT_EQ(st().FilePath, out);
    EXPECT_EQ(st().NumSamples, before.NumSamples);
    EXPECT_EQ(st().KeyIndex, before.KeyIndex);
    // Samples are compared from 1 up to the number that was saved.
    for (int s = 1; s <= before.NumSamples; ++s) {
        for (int k = 1; k <= kTaxa; ++k)
            ASSERT_EQ(st().Counts[s][k], before.Counts[s][k]) << s << " " << k;
        EXPECT_EQ(st().SampleHead[s], before.SampleHead[s]);
        EXPECT_EQ(st().ParVal[s], before.ParVal[s]);
        EXPECT_EQ(st().Note[s], before.Note[s]);
        EXPECT_EQ(st().Dates[s], before.Dates[s]);
    }
    for (int f = 1; f <= 4; ++f)
        EXPECT_EQ(st().KeyTable[f], before.KeyTable[f]);
}

namespace {

// v3.csv with the key index of its second taxon row made equal to the first one's.
QByteArray WithDuplicateKey(const QByteArray& sheet, QByteArray* key)
{
    QList<QByteArray> lines = sheet.split('\n');
    *key = lines[2].left(lines[2].indexOf(','));
    lines[3] = *key + lines[3].mid(lines[3].indexOf(','));
    return lines.join('\n');
}

} // namespace

TEST_F(FileCommands, AFailedOpenLeavesTheSheetItsFileAndItsFlagsAsTheyWere)
{
    const QByteArray good = FileBytes(bf::test::Fixture(QStringLiteral("v3.csv")));
    QByteArray key;
    const QByteArray duplicate = WithDuplicateKey(good, &key);
    // One bad open: the bytes written to cut.csv, and a part of the error box's text.
    struct Case {
        const char* name;
        QByteArray bytes; // empty: the dialog is cancelled
        QString message; // text of the message box; empty: no message
    };
    // The count case depends on the fixture holding ",5,4,1"; its last count is replaced with 400
    // nines.
    const Case cases[] = {
        { "cancelled", {}, {} },
        { "cut short", good.left(good.size() / 2), QStringLiteral("cut.csv") },
        { "duplicate key index", duplicate,
            QStringLiteral("Same key index (%1) is being used more than once.")
                .arg(QString::fromLatin1(key)) },
        { "not a sheet", QByteArray("\xff\xfe\x00\x01 nothing", 12), QStringLiteral("cut.csv") },
        { "a count of 400 digits",
            QByteArray(good).replace(",5,4,1", ",5,4," + QByteArray(400, '9')),
            QStringLiteral("is too large") },
    };
    // The strokes make the sheet modified, so every open asks the abort question and Save starts
    // out enabled.
    Open(Fixture(QStringLiteral("v3.csv")));
    Stroke(1, 3);
    // A copy of the whole state, compared after each failed open.
    const SheetState before = st();
    const QString title = w().windowTitle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes are cleared for each case, so the first box is that case's abort question.
        platform.boxes.clear();
        const QString bad = work(QStringLiteral("cut.csv"));
        // The cancelled case writes nothing, because its dialog returns no file.
        if (!c.bytes.isEmpty()) {
            QFile f(bad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
            f.close();
        }
        // The abort question is answered Yes, so the failure that follows comes from the file
        // itself.
        platform.queueAnswer(MsgAnswer::Yes);
        platform.queueOpenFile(c.bytes.isEmpty() ? std::nullopt : std::optional<QString>(bad));
        w().fileCommands.onOpen();
        ASSERT_EQ(platform.boxes.first().text, kAbort);
        // Only the cancelled case shows no second box.
        if (c.message.isEmpty()) {
            EXPECT_EQ(platform.boxes.size(), 1);
        } else {
            ASSERT_EQ(platform.boxes.size(), 2);
            EXPECT_EQ(platform.lastBox().title, QStringLiteral("Error"));
            EXPECT_TRUE(platform.lastBox().text.contains(c.message))
                << platform.lastBox().text.toStdString();
        }
        // Every part of the sheet and the window checked here must be as it was before the open
        // was tried.
        EXPECT_EQ(st().FilePath, before.FilePath);
        EXPECT_EQ(st().Counts, before.Counts);
        EXPECT_EQ(st().KeyTable, before.KeyTable);
        EXPECT_EQ(st().NotModified, before.NotModified);
        EXPECT_EQ(st().NoCountSinceOpen, before.NoCountSinceOpen);
        EXPECT_EQ(st().HistText, before.HistText);
        EXPECT_EQ(w().windowTitle(), title);
        EXPECT_EQ(
            w().board.CountBox(1)->text(), QString::number(before.Counts[before.CurSample][1]));
        EXPECT_TRUE(w().saveButton->isEnabled());
        EXPECT_EQ(platform.pointer(), Pointer::Default);
    }
}

TEST_F(FileCommands, OpenAnsweredNoChangesNothingAndAsksNothingAfterASave)
{
    Open(Fixture(QStringLiteral("v3.csv")));
    // One stroke, so the open asks before it throws the count away.
    Stroke(1);
    const auto counts = st().Counts;
    // Sounds are cleared so the check sees only what the No answer played.
    platform.sounds.clear();
    platform.queueAnswer(MsgAnswer::No);
    w().fileCommands.onOpen();
    EXPECT_EQ(platform.lastBox().text, kAbort);
    EXPECT_EQ(platform.lastBox().title, QStringLiteral("Caution!"));
    EXPECT_EQ(platform.openRequests.size(), 1); // only the first open
    EXPECT_EQ(st().Counts, counts);
    EXPECT_TRUE(platform.sounds.contains(st().SndError));
}

TEST_F(FileCommands, AFailedSaveReportsOnceAndLeavesTheOldFileWhole)
{
    // A folder that does not exist: the save as of a new sheet fails and adopts nothing.
    Stroke(1);
    // The folder does not exist, so the file cannot be created at all.
    const QString nowhere = work(QStringLiteral("no folder/site.csv"));
    platform.queueSaveFile(nowhere);
    w().saveAction->trigger();
    ASSERT_EQ(platform.boxes.size(), 1);
    // The save's own message, then the path and the system's reason, on two lines.
    EXPECT_EQ(platform.lastBox().text,
        kFileInUse + QLatin1Char('\n') + nowhere + QStringLiteral(": No such file or directory"));
    EXPECT_EQ(platform.lastBox().title, QStringLiteral("Error"));
    // The failure beeps once.
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(st().FilePath.isEmpty());
    EXPECT_TRUE(st().NeverSaved);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Brackenfold 3.2.5"));
    EXPECT_TRUE(w().saveButton->isEnabled());

    // A full disk part-way through: the file saved before stays as it was.
    const QString path = Fixture(QStringLiteral("v3.csv"));
    // The sheet has been counted since start, so the open asks first; Yes goes on.
    platform.queueAnswer(MsgAnswer::Yes);
    Open(path);
    Stroke(2);
    // This first save succeeds, and its bytes are kept for comparison.
    w().saveAction->trigger();
    const QByteArray saved = FileBytes(path);
    Stroke(2);
    const qsizetype boxesBefore = platform.boxes.size();
    // The second save cannot write more than 2048 bytes, so it fails part-way.
    WithFileSizeLimit(2048, [&] { w().saveAction->trigger(); });
    EXPECT_EQ(platform.boxes.size(), boxesBefore + 1);
    EXPECT_EQ(platform.lastBox().title, QStringLiteral("Error"));
    EXPECT_EQ(FileBytes(path), saved);
    EXPECT_TRUE(w().saveButton->isEnabled()); // the close prompt will still ask
    EXPECT_EQ(st().FilePath, path);
}

// Whether this process may become an ordinary user and come back (the superuser in a container
// may be denied it); tried in a child, so nothing here changes.
bool CanBecomeOrdinaryUser()
{
    // Only the superuser has to drop its rights; any other user already runs the cases as itself.
    if (geteuid() != 0)
        return true;
    // The rights are changed in a child process, so the test process keeps its own.
    const pid_t child = fork();
    // The child drops its extra groups, makes its real and effective group and user ids
    // unprivileged while the saved user id stays 0, then goes back to 0; the last call succeeds
    // only because the saved user id is still 0. _exit leaves without running the test process's
    // exit handlers a second time.
    if (child == 0)
        _exit(setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 0) == 0
                    && setresuid(65534, 65534, 0) == 0 && setresuid(0, 0, 0) == 0
                ? 0
                : 1);
    // A failed fork (child is -1) or a failed wait leaves the answer false.
    int status = 1;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
}

// Runs `step` as an ordinary user, in no group of the superuser's, real and effective (access()
// asks the real one): the superuser may write into any folder.
void AsOrdinaryUser(const std::function<void()>& step)
{
    // Not the superuser: the step already runs without its rights.
    if (geteuid() != 0)
        return step();
    // getgroups(0, nullptr) returns the number of groups; std::max turns a failure (-1) into an
    // empty list.
    std::vector<gid_t> groups(size_t(std::max(getgroups(0, nullptr), 0)));
    // The superuser's groups are kept so they can be restored afterwards.
    ASSERT_EQ(getgroups(int(groups.size()), groups.data()), int(groups.size()));
    // Groups and group ids are changed while the process still has root, because after the user id
    // changes these calls would be refused.
    ASSERT_EQ(setgroups(0, nullptr), 0);
    ASSERT_EQ(setresgid(65534, 65534, 0), 0);
    // The saved user id stays 0; without it the switch back below would be refused.
    ASSERT_EQ(setresuid(65534, 65534, 0), 0);
    step();
    // The user id is restored first, because setting the group ids and groups again needs root.
    ASSERT_EQ(setresuid(0, 0, 0), 0);
    ASSERT_EQ(setresgid(0, 0, 0), 0);
    ASSERT_EQ(setgroups(groups.size(), groups.data()), 0);
}

// Whatever stops a save, the message names the file and the system's reason on a line below the
// save's own message, and the file that was there stays whole.
TEST_F(FileCommands, AFailedSaveNamesTheFileAndTheSystemsReason)
{
    // The open sheet's own file; only the full-disk case writes to it.
    const QString path = Fixture(QStringLiteral("v3.csv"));
    Open(path);
    Stroke(1);
    // Checked at the end: no case may leave the sheet's file changed.
    const QByteArray old = FileBytes(path);
    // A copy in a folder of its own; the folder is made read-only for its case alone.
    const QString locked = work(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(QFile::copy(path, locked + QStringLiteral("/v3.csv")));
    const QString readOnlyFile = work(QStringLiteral("read-only.csv"));
    ASSERT_TRUE(QFile::copy(path, readOnlyFile));
    // A directory with a child takes the file's name, so the test can check the save removed
    // nothing inside it.
    const QString folderTaken = work(QStringLiteral("taken.csv"));
    ASSERT_TRUE(QDir().mkpath(folderTaken + QStringLiteral("/inside")));
    // The work folder and the files are opened to others as well as the owner, so that after the
    // switch the ordinary user reaches them and each case fails only on what it restricts.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // The same rights without any write bit.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(workDir.path(), open));
    ASSERT_TRUE(QFile::setPermissions(locked + QStringLiteral("/v3.csv"), open));
    ASSERT_TRUE(QFile::setPermissions(readOnlyFile, readOnly));

    // run wraps the save in whatever makes it fail; reason is the system's text expected after the
    // path; asOrdinaryUser marks cases that need the superuser to give up its rights.
    const struct {
        const char* what;
        QString file;
        std::function<void(const std::function<void()>&)> run;
        QString reason;
        bool asOrdinaryUser = false;
    } cases[] = {
        { "a read-only folder", locked + QStringLiteral("/v3.csv"),
            [&](const std::function<void()>& save) {
                // The folder is opened again after the save, so that later cases and the removal
                // of the work folder are not hindered.
                QFile::setPermissions(locked, readOnly);
                AsOrdinaryUser(save);
                QFile::setPermissions(locked, open);
            },
            QStringLiteral("Permission denied"), true },
        { "a read-only file", readOnlyFile, AsOrdinaryUser, QStringLiteral("Permission denied"),
            true },
        { "a directory in the file's place", folderTaken,
            [](const std::function<void()>& save) { save(); },
            QStringLiteral("Filename refers to a directory") },
        { "a full disk", path,
            [](const std::function<void()>& save) { WithFileSizeLimit(2048, save); },
            QStringLiteral("File too large") },
    };
    // Tried once, before the loop, in a child process.
    const bool canBecomeOrdinaryUser = CanBecomeOrdinaryUser();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asOrdinaryUser && !canBecomeOrdinaryUser) {
            std::cout << "skipped (this superuser may not become an ordinary user): " << c.what
                      << '\n';
            continue;
        }
        platform.boxes.clear();
        // A directory has no bytes to keep, so only a regular file is read.
        const QByteArray before = QFileInfo(c.file).isFile() ? FileBytes(c.file) : QByteArray();
        platform.queueSaveFile(c.file);
        c.run([&] { w().saveAsAction->trigger(); });
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().title, QStringLiteral("Error"));
        EXPECT_EQ(
            platform.lastBox().text, kFileInUse + QLatin1Char('\n') + c.file + ": " + c.reason);
        // In the directory case, the child must still be there.
        if (QFileInfo(c.file).isDir())
            EXPECT_TRUE(QFileInfo::exists(c.file + QStringLiteral("/inside")));
        else
            EXPECT_EQ(FileBytes(c.file), before);
        EXPECT_EQ(st().FilePath, path); // a save as that failed adopts nothing
    }
    EXPECT_EQ(FileBytes(path), old);
}

// Every writer of the counting window reports its failure the same way: its own message (or,
// where it has none, one saying the file was not written), then the file and the reason.
TEST_F(FileCommands, EveryWriterNamesTheFileAndTheReasonOfItsFailure)
{
    Open(Fixture(QStringLiteral("v3.csv")));
    Stroke(1, 3);
    // A directory under the chosen name makes every writer fail for the same reason.
    const QString taken = work(QStringLiteral("taken.csv"));
    ASSERT_TRUE(QDir().mkpath(taken));
    // Expected from the writers that have no message of their own.
    const QString notWritten = QStringLiteral("The file could not be written.");
    const struct {
        const char* what;
        QAction* command;
        QString message;
        QString title;
    } cases[] = {
        { "save as", w().saveAsAction, kFileInUse, QStringLiteral("Error") },
        { "save copy", w().saveCopyAction, kFileInUse, QStringLiteral("Error") },
        { "percentage table", w().percentSub1Action, kFileInUse, QStringLiteral("Error") },
        { "template", w().templateAction, notWritten, QStringLiteral("Error") },
        { "history", w().saveHistoryAction,
            QStringLiteral("Save failed (file is being usd by another application)."),
            QStringLiteral("Error!") },
        { "saturation curve", w().saveSaturationAction, notWritten, QStringLiteral("Error") },
    };
    // The same folder name is queued for each writer, so each one fails on it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform.boxes.clear();
        platform.queueSaveFile(taken);
        // The strokes made at the start enable each of these commands.
        ASSERT_TRUE(c.command->isEnabled());
        c.command->trigger();
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().title, c.title);
        EXPECT_EQ(platform.lastBox().text,
            c.message + QLatin1Char('\n') + taken
                + QStringLiteral(": Filename refers to a directory"));
    }
}

TEST_F(FileCommands, CopiesAndPercentageTablesKeepSaveEnabledAndTheSheetItsFile)
{
    const QString path = Fixture(QStringLiteral("v3.csv"));
    Open(path);
    Stroke(1);
    // The copy's name is the one the save dialog is expected to propose in the sheet's folder.
    const QString copy = work(QStringLiteral("v3_(14.12.2026).csv"));
    platform.queueSaveFile(copy);
    w().saveCopyAction->trigger();
    EXPECT_EQ(platform.saveRequests.last().proposedName, copy);
    EXPECT_EQ(HistoryTexts().last(), QStringLiteral("(Save copy)"));
    EXPECT_EQ(st().FilePath, path);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Brackenfold 3.2.5 - [v3]"));
    // The first cell of the copy holds the path of the sheet it was copied from.
    EXPECT_EQ(Records(FileBytes(copy)).at(0).at(0), path);
    EXPECT_TRUE(w().saveButton->isEnabled());

    const QString table = work(QStringLiteral("table.csv"));
    platform.queueSaveFile(table);
    w().percentSub2Action->trigger();
    // Writing a percentage table by the second subtotal also selects that basis in the window.
    EXPECT_TRUE(w().basisOptions[2]->isChecked());
    EXPECT_TRUE(st().AlarmArmed);
    EXPECT_TRUE(QFile::exists(table));
    // A percentage table is logged in the history as a plain save.
    EXPECT_EQ(HistoryTexts().last(), QStringLiteral("(Save)"));
    EXPECT_EQ(st().FilePath, path); // a sheet read from a file keeps it
    EXPECT_TRUE(w().saveButton->isEnabled());

    const QString lastModified = st().Dates[st().CurSample][3];
    w().saveAction->trigger(); // the sheet's own file, no dialog
    // Only the copy and the table showed dialogs; the plain save went straight to the sheet's
    // file.
    EXPECT_EQ(platform.saveRequests.size(), 2);
    EXPECT_FALSE(w().saveButton->isEnabled());
    EXPECT_EQ(HistoryTexts().last(), QStringLiteral("(Save)"));
    // Only a plain save after a stroke refreshes the shown sample's last-modified stamp.
    EXPECT_NE(lastModified, DateStamp(bf::test::FixedNow()));
    EXPECT_EQ(st().Dates[st().CurSample][3], DateStamp(bf::test::FixedNow()));
    EXPECT_EQ(w().dateLabels[2]->text(), DateStamp(bf::test::FixedNow()));
}

// A percentage table never becomes the sheet's file: the Save key then asks for the sheet's own
// file, and writes counts there even while "%" shows percentages.
TEST_F(
    FileCommands, ANeverSavedSheetKeepsNoFileAfterAPercentageTableAndSavesCountsWhilePercentIsHeld)
{
    // Two strokes on each of two keys: each is 2 of 4 counted, so the table shows 50 for the first
    // one.
    Stroke(1, 2);
    Stroke(2, 2);
    const QString table = work(QStringLiteral("first.csv"));
    platform.queueSaveFile(table);
    w().percentAllAction->trigger();
    EXPECT_TRUE(st().FilePath.isEmpty());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Brackenfold 3.2.5"));
    EXPECT_EQ(Records(FileBytes(table)).at(2).at(4), QStringLiteral("50"));
    const QByteArray tableBytes = FileBytes(table);

    const QString sheet = work(QStringLiteral("sheet.csv"));
    platform.queueSaveFile(sheet);
    w().countingControls.percentButtonPressed(); // "%" held: the boxes show percentages
    EXPECT_NE(w().board.CountBox(1)->text(), QStringLiteral("2"));
    Stroke(50); // the Save key
    w().countingControls.percentButtonReleased();
    // The Save key asked for a file, because the table did not become the sheet's file.
    EXPECT_EQ(platform.saveRequests.size(), 2);
    EXPECT_EQ(FileBytes(table), tableBytes);
    const auto rows = Records(FileBytes(sheet));
    // Both rows hold the count 2, not the 50 the held "%" showed.
    EXPECT_EQ(rows.at(2).at(4), QStringLiteral("2"));
    EXPECT_EQ(rows.at(3).at(4), QStringLiteral("2"));
    EXPECT_EQ(st().FilePath, sheet);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Brackenfold 3.2.5 - [sheet]"));
}

TEST_F(FileCommands, ResetReturnsToTheBaselineOfTheLastOpenOrSave)
{
    Open(Fixture(QStringLiteral("v3.csv")));
    const int s = st().CurSample;
    // Counts of the first two keys at the open, the first baseline.
    const int32_t opened1 = st().Counts[s][1], opened2 = st().Counts[s][2];
    Stroke(1, 3);
    platform.sounds.clear();
    // Yes to the reset question.
    platform.queueAnswer(MsgAnswer::Yes);
    w().resetButton->click();
    EXPECT_EQ(platform.lastBox().text,
        QStringLiteral("This action will abort all inputs after last saving. Do you proceed?"));
    // The reset question plays the error sound first.
    EXPECT_EQ(platform.sounds.first(), st().SndError);
    EXPECT_EQ(st().Counts[s][1], opened1);
    EXPECT_EQ(w().board.CountBox(1)->text(), QString::number(opened1));
    EXPECT_EQ(HistoryTexts().last(), QStringLiteral("(Reset)"));
    // Reset clears slots 0 to 100 of the undo stack's second row.
    for (int i = 0; i <= 100; ++i)
        ASSERT_EQ(st().UndoStack[1][i], 0);
    EXPECT_FALSE(w().resetButton->isEnabled());
    EXPECT_TRUE(w().resetAction->isEnabled()); // the button alone is turned off
    w().countingControls.Undo(); // nothing left to take back behind the reset
    EXPECT_EQ(st().Counts[s][1], opened1);

    // Two strokes on key 2, then a save that moves the baseline to opened2 + 2.
    Stroke(2, 2);
    w().saveAction->trigger();
    EXPECT_FALSE(w().saveButton->isEnabled()); // a save turns off its button alone
    EXPECT_TRUE(w().saveAction->isEnabled());
    // One more stroke, then Reset: back to opened2 + 2, not to opened2.
    Stroke(2);
    platform.queueAnswer(MsgAnswer::Yes);
    w().resetAction->trigger();
    EXPECT_EQ(st().Counts[s][2], opened2 + 2); // back to the save, not to the open

    Stroke(2);
    platform.queueAnswer(MsgAnswer::No);
    // AbortCount answered No keeps all three strokes, opened2 + 3, and Reset stays enabled.
    w().fileCommands.AbortCount();
    EXPECT_EQ(st().Counts[s][2], opened2 + 3);
    EXPECT_TRUE(w().resetButton->isEnabled());
}

TEST_F(FileCommands, ResetWithNothingCountedInTheShownSamplePlaysTheErrorSoundAndAsksNothing)
{
    // A new sheet with nothing counted yet.
    platform.sounds.clear();
    w().fileCommands.AbortCount();
    EXPECT_TRUE(platform.boxes.isEmpty());
    EXPECT_EQ(platform.sounds, QList<QByteArray> { st().SndError });
}

TEST_F(FileCommands, ClosePromptYesThenCancelInTheDialogKeepsTheWindowOpen)
{
    // One stroke makes the new sheet modified, so closing asks about saving.
    Stroke(1);
    platform.queueAnswer(MsgAnswer::Yes);
    // Yes to saving, then the save dialog is cancelled, so the close is refused.
    platform.queueSaveFile(std::nullopt);
    EXPECT_FALSE(w().close());
    const auto& box = platform.lastBox();
    EXPECT_EQ(
        box.text, QStringLiteral("Do you want to save the changes you made to 'Untitled.csv'?"));
    EXPECT_EQ(box.title, QStringLiteral("Brackenfold"));
    EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(program->Ended());
    EXPECT_TRUE(st().SoundOn);
    // Nothing was lost: the stroke is still counted.
    EXPECT_EQ(st().Counts[1][1], 1);

    // Cancel in the close prompt also keeps the window open.
    platform.queueAnswer(MsgAnswer::Cancel);
    EXPECT_FALSE(w().close());
    EXPECT_FALSE(program->Ended());

    // Yes and a file: the sheet is saved, then the program ends with sound off.
    const QString out = work(QStringLiteral("end.csv"));
    platform.queueAnswer(MsgAnswer::Yes);
    platform.queueSaveFile(out);
    EXPECT_TRUE(w().close());
    EXPECT_TRUE(program->Ended());
    EXPECT_FALSE(st().SoundOn);
    EXPECT_TRUE(st().UnloadingAll);
    // The saved file holds the single stroke.
    EXPECT_EQ(Records(FileBytes(out)).at(2).at(4), QStringLiteral("1"));
}

TEST_F(FileCommands, ClosingWithNothingToSaveEndsWithoutAQuestion)
{
    Open(Fixture(QStringLiteral("v3.csv")));
    // The sheet is unchanged since the open, so it closes without a box.
    EXPECT_TRUE(w().close());
    EXPECT_TRUE(platform.boxes.isEmpty());
    EXPECT_TRUE(program->Ended());
}

TEST_F(FileCommands, QuitAsksAlwaysAndAnsweredYesRevertsAndEndsWithoutSaving)
{
    Open(Fixture(QStringLiteral("v3.csv")));
    const int s = st().CurSample;
    const int32_t opened = st().Counts[s][1];
    // Quit asks even though nothing has been counted; No keeps the program running.
    platform.queueAnswer(MsgAnswer::No);
    w().quitAction->trigger();
    EXPECT_EQ(platform.lastBox().text, kAbort);
    EXPECT_FALSE(program->Ended());

    // Four strokes, then Quit answered Yes.
    Stroke(1, 4);
    platform.queueAnswer(MsgAnswer::Yes);
    w().quitAction->trigger();
    EXPECT_TRUE(program->Ended());
    // The counts are back at the open's values and nothing was written.
    EXPECT_EQ(st().Counts[s][1], opened);
    EXPECT_FALSE(st().SoundOn);
    // Both boxes are quit questions; the close prompt never appears.
    EXPECT_EQ(platform.boxes.size(), 2); // no close prompt
    EXPECT_TRUE(platform.saveRequests.isEmpty());
}

TEST_F(FileCommands, BackupsGoToTheMasterAtTheFirstAlarmThenRotateOverTenFiles)
{
    // The hundredth stroke rings the alarm that writes the master backup.
    Stroke(1, 100);
    const QString master = backupDir() + QStringLiteral("/Master_back_up.csv");
    ASSERT_TRUE(QFile::exists(master));
    const auto rows = Records(FileBytes(master));
    EXPECT_EQ(rows.at(0).at(1), QStringLiteral("Backed up (dd/mm/yyyy):"));
    EXPECT_EQ(rows.at(2).at(4), QStringLiteral("100")); // the stroke that rang the alarm
    EXPECT_EQ(st().BackupNo, -1);
    // Eleven calls starting from -1 leave BackupNo at 0, so the numbering went once round the ten
    // files 0 to 9 and came back to 0.
    for (int i = 0; i < 11; ++i)
        w().fileCommands.WriteBackup();
    EXPECT_EQ(st().BackupNo, 0);
    for (int n = 0; n <= 9; ++n)
        EXPECT_TRUE(QFile::exists(backupDir() + QStringLiteral("/Auto_back_up_(%1).csv").arg(n)))
            << n;

    ASSERT_TRUE(QDir(backupDir()).removeRecursively());
    // Without the folder the write fails silently, but BackupNo still moves on, from 0 to 1.
    w().fileCommands.WriteBackup(); // no folder: nothing written, nothing said
    EXPECT_EQ(st().BackupNo, 1);
    EXPECT_TRUE(platform.boxes.isEmpty());
}

TEST_F(FileCommands, TemplateHasFourCellsARowAndOpensAsOneEmptySample)
{
    Open(Fixture(QStringLiteral("v3.csv")));
    const QString path = st().FilePath;
    const int history = st().HistCount;
    platform.sounds.clear();
    // A cancelled template dialog writes nothing and plays no sound.
    platform.queueSaveFile(std::nullopt);
    w().templateAction->trigger();
    EXPECT_TRUE(platform.sounds.isEmpty());

    const QString tmpl = work(QStringLiteral("template.csv"));
    platform.queueSaveFile(tmpl);
    w().templateAction->trigger();
    EXPECT_EQ(platform.sounds.last(), st().SndSave);
    const auto rows = Records(FileBytes(tmpl));
    // 147 rows of four cells each.
    ASSERT_EQ(rows.size(), 147u);
    for (const QStringList& r : rows)
        ASSERT_EQ(r.size(), 4);
    // Writing a template changes neither the sheet's file nor its history.
    EXPECT_EQ(st().FilePath, path);
    EXPECT_EQ(st().HistCount, history);

    // Opening the template gives one empty sample, the first-sample window is shown, and the
    // counting window is disabled until it closes.
    Open(tmpl);
    EXPECT_TRUE(st().EmptySheet);
    EXPECT_EQ(st().NumSamples, 1);
    EXPECT_EQ(w().serialLabel->text(), QStringLiteral("1/1"));
    EXPECT_TRUE(w().sampleNameBox->text().isEmpty());
    EXPECT_EQ(w().board.CountBox(1)->text(), QStringLiteral("0"));
    ASSERT_NE(program->FirstSampleIfLoaded(), nullptr); // names the first sample
    EXPECT_TRUE(program->FirstSampleIfLoaded()->isVisible());
    EXPECT_FALSE(w().isEnabled());
}

TEST_F(FileCommands, AHistoryFileCutShortByAFullDiskLeavesTheOldOneWhole)
{
    Stroke(1, 3);
    const QString out = work(QStringLiteral("History.csv"));
    // The first history save succeeds.
    platform.queueSaveFile(out);
    w().saveHistoryAction->trigger();
    const QByteArray saved = FileBytes(out);
    ASSERT_FALSE(saved.isEmpty());
    // Sixty more strokes lengthen the history so the next write goes beyond the limit of the old
    // size plus 100 bytes.
    Stroke(2, 60);
    platform.queueSaveFile(out);
    WithFileSizeLimit(saved.size() + 100, [&] { w().saveHistoryAction->trigger(); });
    ASSERT_EQ(platform.boxes.size(), 1);
    // The history writer has its own title, "Error!".
    EXPECT_EQ(platform.lastBox().title, QStringLiteral("Error!"));
    EXPECT_EQ(FileBytes(out), saved);
}

// A failed open changes nothing: a sheet with nothing to save gets neither Save nor Reset.
TEST_F(FileCommands, AFailedOpenOfAnUnchangedSheetEnablesNeitherSaveNorReset)
{
    const QString bad = work(QStringLiteral("bad.csv"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first 3000 bytes of the fixture, a sheet cut short.
    f.write(FileBytes(bf::test::Fixture(QStringLiteral("v3.csv"))).left(3000));
    f.close();
    // Three opens: a cut file, a cancelled dialog and a file that does not exist. Only a chosen
    // file gives an error box, and an unchanged sheet asks no abort question, so a cancel shows
    // nothing.
    const auto failedOpens = [&](const char* sheet) {
        SCOPED_TRACE(sheet);
        const bool notModified = st().NotModified;
        const bool noCount = st().NoCountSinceOpen;
        for (const std::optional<QString>& choice :
            { std::optional<QString>(bad), std::optional<QString>(),
                std::optional<QString>(work(QStringLiteral("no.csv"))) }) {
            platform.boxes.clear();
            platform.queueOpenFile(choice);
            w().fileCommands.onOpen();
            EXPECT_EQ(platform.boxes.size(), choice ? 1 : 0);
            EXPECT_FALSE(w().saveButton->isEnabled());
            EXPECT_FALSE(w().saveAction->isEnabled());
            EXPECT_FALSE(w().resetButton->isEnabled());
            EXPECT_FALSE(w().resetAction->isEnabled());
            EXPECT_EQ(st().NotModified, notModified);
            EXPECT_EQ(st().NoCountSinceOpen, noCount);
        }
    };
    // Run once on the new sheet and once on an opened one.
    failedOpens("new sheet");
    Open(Fixture(QStringLiteral("v3.csv")));
    failedOpens("opened sheet");
}

// A sheet started from a template has no file of its own: its first save asks for one, and the
// template is never written over.
TEST_F(FileCommands, ASheetStartedFromATemplateSavesToAFileOfItsOwn)
{
    // A template fixture, whose bytes must still be the same at the end.
    const QString tmpl = Fixture(QStringLiteral("template.csv"));
    const QByteArray tmplBytes = FileBytes(tmpl);
    Open(tmpl);
    EXPECT_TRUE(st().FilePath.isEmpty());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Brackenfold 3.2.5"));
    EXPECT_EQ(w().fileLocationBox->toPlainText(), QStringLiteral("File location: ---"));
    FirstSampleWindow* site = program->FirstSampleIfLoaded();
    ASSERT_NE(site, nullptr);
    // The first sample is named 12 in the window that opens with the template.
    site->sampleNameBox->setText(QStringLiteral("12"));
    site->onOkClicked();
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Brackenfold 3.2.5"));
    Stroke(1, 3);
    const QString sheet = work(QStringLiteral("core.csv"));
    platform.queueSaveFile(sheet);
    // The Save key asks for a file instead of writing over the template.
    Stroke(50); // the Save key
    ASSERT_EQ(platform.saveRequests.size(), 1);
    EXPECT_EQ(FileBytes(tmpl), tmplBytes);
    EXPECT_EQ(st().FilePath, sheet);
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Brackenfold 3.2.5 - [core]"));
    // The sample's name, 12, is written into the new file.
    EXPECT_EQ(Records(FileBytes(sheet)).at(1).at(4), QStringLiteral("12"));
}

// After restoring a backup the title, the location box and the close prompt name no file; a
// percentage table written then does not become the sheet's file, so the Save key asks for one.
TEST_F(FileCommands, ARestoredBackupNamesNoFileAndAPercentageTableNeverBecomesItsFile)
{
    // A backup fixture opens without a file of its own.
    Open(Fixture(QStringLiteral("backup.csv")));
    EXPECT_TRUE(st().FilePath.isEmpty());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Brackenfold 3.2.5"));
    EXPECT_EQ(w().fileLocationBox->toPlainText(), QStringLiteral("File location: ---"));
    const QString table = work(QStringLiteral("table.csv"));
    platform.queueSaveFile(table);
    w().percentAllAction->trigger();
    const QByteArray tableBytes = FileBytes(table);
    ASSERT_FALSE(tableBytes.isEmpty());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Brackenfold 3.2.5"));
    Stroke(1);
    // The Save key asks for a file and the dialog is cancelled; the table stays as it was written.
    platform.queueSaveFile(std::nullopt);
    Stroke(50); // the Save key: a dialog, cancelled
    EXPECT_EQ(platform.saveRequests.size(), 2);
    EXPECT_EQ(FileBytes(table), tableBytes);

    // The close prompt names Untitled.csv, because the sheet still has no file.
    platform.queueAnswer(MsgAnswer::Cancel);
    EXPECT_FALSE(w().close());
    EXPECT_EQ(platform.lastBox().text,
        QStringLiteral("Do you want to save the changes you made to 'Untitled.csv'?"));
}

// Reset returns to what the sheet's file holds: a save that failed does not move the baseline.
TEST_F(FileCommands, ResetAfterAFailedSaveReturnsToTheFileOnDisk)
{
    const QString path = Fixture(QStringLiteral("v3.csv"));
    Open(path);
    const int s = st().CurSample;
    const int32_t opened = st().Counts[s][1];
    // Two strokes, then a save that moves the baseline to opened + 2.
    Stroke(1, 2);
    w().saveAction->trigger();
    // One more stroke, then a save that fails at 2048 bytes.
    Stroke(1);
    WithFileSizeLimit(2048, [&] { w().saveAction->trigger(); });
    ASSERT_EQ(platform.lastBox().title, QStringLiteral("Error"));
    // The row of the first key sits at 2 + RowOfKey[1] - 1 and sample s in column 3 + s; with the
    // key on the first row and sample 1 that is row 2, column 4.
    EXPECT_EQ(Records(FileBytes(path)).at(2 + st().RowOfKey[1] - 1).at(3 + s),
        QString::number(opened + 2));
    platform.queueAnswer(MsgAnswer::Yes);
    w().resetAction->trigger();
    // Reset goes back to the file on disk, opened + 2, and not to opened + 3.
    EXPECT_EQ(st().Counts[s][1], opened + 2);
    EXPECT_EQ(w().board.CountBox(1)->text(), QString::number(opened + 2));
}

// A percentage table is not a data sheet: opening one says so and leaves the sheet as it was.
TEST_F(FileCommands, OpeningAPercentageTableIsRefusedByName)
{
    Open(Fixture(QStringLiteral("v3.csv")));
    const QString table = work(QStringLiteral("table.csv"));
    platform.queueSaveFile(table);
    // A percentage table by the first subtotal, written into the work folder.
    w().percentSub1Action->trigger();
    // A stroke, so the open asks first and Save is still enabled afterwards.
    Stroke(2);
    const SheetState before = st();
    const QString title = w().windowTitle();
    platform.boxes.clear();
    platform.queueAnswer(MsgAnswer::Yes);
    Open(table);
    // The abort question, then the error naming a percentage table.
    ASSERT_EQ(platform.boxes.size(), 2);
    EXPECT_EQ(platform.lastBox().title, QStringLiteral("Error"));
    EXPECT_TRUE(platform.lastBox().text.contains(QStringLiteral("percentage table")))
        << platform.lastBox().text.toStdString();
    EXPECT_EQ(st().FilePath, before.FilePath);
    EXPECT_EQ(st().Counts, before.Counts);
    EXPECT_EQ(st().Note, before.Note);
    EXPECT_EQ(w().windowTitle(), title);
    EXPECT_TRUE(w().saveButton->isEnabled());
}

// A text longer than a line edit holds unless told otherwise (32767 characters) is kept whole:
// the boxes show it whole, and a save after edit mode and the subtotal settings wrote their
// boxes again writes it whole.
TEST_F(FileCommands, TextsLongerThanALineEditHoldsByDefaultAreKeptWhole)
{
    // Each text is longer than 32767 characters.
    const QString taxon = QStringLiteral("Betula ") + QString(40000, u'b');
    const QString sample = QStringLiteral("131 ") + QString(32768, u's');
    const QString value = QStringLiteral("K2 ") + QString(50000, u'v');
    const QString subtotal = QStringLiteral("Trees ") + QString(33000, u't');
    const auto quoted = [](const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); };
    // The fixture's quoted texts are replaced with the long ones; this needs the fixture to hold
    // each of these quoted texts.
    QString text = DecodeFileText(FileBytes(Fixture(QStringLiteral("v3.csv"))));
    text.replace(QStringLiteral("\"Betula\""), quoted(taxon))
        .replace(QStringLiteral("\"131\""), quoted(sample))
        .replace(QStringLiteral("\"K2\""), quoted(value))
        .replace(QStringLiteral("\"Trees\""), quoted(subtotal));
    const QString sheet = work(QStringLiteral("long.csv"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text is written back as UTF-8 and opened as a sheet.
    file.write(text.toUtf8());
    file.close();
    Open(sheet);
    ASSERT_EQ(st().KeyTable[4][3], taxon);
    EXPECT_EQ(w().board.NameBox(3)->text(), taxon);
    EXPECT_EQ(w().sampleNameBox->text(), sample);
    EXPECT_EQ(w().parameterBoxes[2]->text(), value);

    // Edit mode and resume write the taxon and sample boxes back into the sheet.
    w().modifyButton->click();
    w().resumeButton->click();
    // The subtotal window shows the long group name whole, and OK writes it back.
    w().subtotalSettingsAction->trigger();
    ASSERT_NE(program->SubtotalIfLoaded(), nullptr);
    EXPECT_EQ(program->SubtotalIfLoaded()->groupNameBoxes[1]->text(), subtotal);
    program->SubtotalIfLoaded()->onOkClicked();
    const QString saved = work(QStringLiteral("saved.csv"));
    platform.queueSaveFile(saved);
    w().saveAsAction->trigger();
    const auto rows = Records(FileBytes(saved));
    ASSERT_GT(rows.size(), 140u);
    // Row 1 holds the subtotal name in cell 1 and the sample name in cell 6.
    EXPECT_EQ(rows[1].value(1), subtotal);
    EXPECT_EQ(rows[1].value(6), sample);
    // The row whose first cell is 3 holds the long taxon in its fourth cell.
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
        [&](const QStringList& r) { return r.value(0) == "3" && r.value(3) == taxon; }));
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
        [&](const QStringList& r) { return r.value(3) == "Core" && r.value(6) == value; }));
}
