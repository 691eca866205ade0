// Whole counting sessions as an analyst runs them: real key strokes over several samples,
// depth order, switching back, Undo, "%", every kind of save, the backups and failed saves;
// after each, what the files give back must be what was in memory.
#include "app/Program.h"
#include "counting/CountingEngine.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/SheetState.h"
#include "dialogs/NextSampleWindow.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"
#include "support/SessionTest.h"
#include "support/SheetTestUtil.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace bf;
using bf::test::FileBytes;
using bf::test::Records;
using bf::test::WithFileSizeLimit;

namespace {

// Keys q, w, e count key indexes 1, 2, 3 on page 1 of the shipped key settings.
constexpr int kQ = Qt::Key_Q, kW = Qt::Key_W, kE = Qt::Key_E;

// Everything a sheet file keeps of the sheet, for comparing memory with what a file gives back.
// Line breaks in notes are compared as such: a file holds them as CR LF, a note box as LF.
struct Kept {
    int samples = 0;
    std::vector<std::vector<int32_t>> counts;
    QStringList names, notes, serials;
    std::vector<QStringList> pars, dates;
    QStringList parNames, taxa, sub1, sub2, subNames;

    static Kept Of(const SheetState& st, bool withDates)
    {
        Kept k;
        k.samples = st.NumSamples;
        for (int s = 1; s <= st.NumSamples; ++s) {
            k.counts.emplace_back(st.Counts[s].begin() + 1, st.Counts[s].begin() + 1 + kTaxa);
            k.names << st.SampleHead[s][2];
            k.serials << st.SampleHead[s][1];
            k.notes << QString(st.Note[s]).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            QStringList p, d;
            for (int i = 1; i <= 6; ++i)
                p << st.ParVal[s][i];
            for (int i = 1; withDates && i <= 3; ++i)
                d << st.Dates[s][i];
            k.pars.push_back(p);
            k.dates.push_back(d);
        }
        for (int i = 1; i <= 6; ++i)
            k.parNames << st.ParHead[4][i];
        for (int t = 1; t <= kTaxa; ++t) {
            k.taxa << st.KeyTable[4][t];
            k.sub1 << st.KeyTable[2][t];
            k.sub2 << st.KeyTable[3][t];
        }
        k.subNames << st.Header[2][2] << st.Header[3][2];
        return k;
    }
};

void ExpectSame(const Kept& a, const Kept& b)
{
    ASSERT_EQ(a.samples, b.samples);
    EXPECT_EQ(a.counts, b.counts);
    EXPECT_EQ(a.names, b.names);
    EXPECT_EQ(a.serials, b.serials);
    EXPECT_EQ(a.notes, b.notes);
    EXPECT_EQ(a.pars, b.pars);
    EXPECT_EQ(a.dates, b.dates);
    EXPECT_EQ(a.parNames, b.parNames);
    EXPECT_EQ(a.taxa, b.taxa);
    EXPECT_EQ(a.sub1, b.sub1);
    EXPECT_EQ(a.sub2, b.sub2);
    EXPECT_EQ(a.subNames, b.subNames);
}

class AnalystSession : public test::SessionTest {
protected:
    void TearDown() override
    {
        SessionTest::TearDown();
        EXPECT_TRUE(platform.answers.isEmpty());
        EXPECT_TRUE(platform.openFiles.isEmpty());
        EXPECT_TRUE(platform.saveFiles.isEmpty());
    }

    SheetState& st() { return program->st; }
    QString work(const QString& name) const { return workDir.path() + QLatin1Char('/') + name; }
    QString backup(const QString& name) const
    {
        return folder.file(QStringLiteral("References/Back up files/") + name);
    }

    void SelectSample(int index)
    {
        emit w().sampleSelector->activated(index);
        w().FocusBack();
    }

    // Opens `path`, answering `answer` when asked to abort the data in memory.
    void Open(const QString& path, MsgAnswer answer = MsgAnswer::Yes)
    {
        if (!st().NotModified)
            platform.queueAnswer(answer);
        if (st().NotModified || answer == MsgAnswer::Yes)
            platform.queueOpenFile(path);
        w().openAction->trigger();
        w().FocusBack();
    }

    QTemporaryDir workDir;
};

} // namespace

// Counting in three samples that reorder by depth, switching back, Undo across samples and a
// save while "%" is held: the saved file, the copy and the master backup all give back the
// counts, names, parameters and notes that were in memory.
TEST_F(AnalystSession, EverySaveAndBackupGivesBackTheSessionAsCounted)
{
    NextSample(QStringLiteral("20"), QStringLiteral("grey, clay\nlayer 2;  end "),
        QStringLiteral("wet, 3 °C"));
    Stroke(kQ, 3);
    Stroke(kW, 2);
    NextSample(QStringLiteral("10"), QStringLiteral("peat"), QStringLiteral("dry"));
    ASSERT_EQ(st().SampleHead[1][2], QStringLiteral("10")); // moved above "20"
    ASSERT_EQ(st().CurSample, 1);
    Stroke(kE, 4);
    NextSample(QStringLiteral("30"), QStringLiteral("sand"), QString());
    Stroke(kQ);

    SelectSample(1); // back to "20": asked once, Yes
    platform.queueAnswer(MsgAnswer::Yes);
    Stroke(kW);
    EXPECT_EQ(platform.lastBox().title, CountingEngine::kOutOfDateTitle);
    EXPECT_EQ(st().Counts[2][2], 3);

    w().countingControls.Undo(); // the stroke in "20"
    w().countingControls.Undo(); // the stroke in "30"
    w().countingControls.Undo(); // the last stroke in "10": shows it
    EXPECT_EQ(st().Counts[2][2], 2);
    EXPECT_EQ(st().Counts[3][1], 0);
    EXPECT_EQ(st().Counts[1][3], 3);
    EXPECT_EQ(st().CurSample, 1);
    EXPECT_EQ(w().board.CountBox(3)->text(), QStringLiteral("3"));
    EXPECT_EQ(st().Counts[2][1], 3);

    const QString out = work(QStringLiteral("core.csv"));
    w().countingControls.percentButtonPressed(); // "%" held while saving
    platform.queueSaveFile(out);
    w().saveAction->trigger();
    w().countingControls.percentButtonReleased();
    ASSERT_EQ(st().FilePath, out);
    EXPECT_EQ(w().board.CountBox(3)->text(), QStringLiteral("3"));
    const Kept saved = Kept::Of(st(), true);

    const QString copy = work(QStringLiteral("copy.csv"));
    platform.queueSaveFile(copy);
    w().saveCopyAction->trigger();
    const QString table = work(QStringLiteral("pct.csv"));
    platform.queueSaveFile(table);
    w().percentAllAction->trigger();
    EXPECT_EQ(Records(FileBytes(table)).at(2).at(5), QStringLiteral("60")); // 3 of 5 in "20"
    EXPECT_EQ(st().FilePath, out);
    ExpectSame(Kept::Of(st(), true), saved);

    for (const QString& file : { out, copy }) {
        SCOPED_TRACE(file.toStdString());
        Open(file);
        ASSERT_EQ(st().FilePath, file);
        ExpectSame(Kept::Of(st(), true), saved);
    }
    // The master backup was written at the first open: a backup holds no dates.
    Open(backup(QStringLiteral("Master_back_up.csv")));
    Kept undated = saved;
    for (auto& d : undated.dates)
        d.clear();
    ExpectSame(Kept::Of(st(), false), undated);
}

namespace {

Kept Undated(Kept k)
{
    for (auto& d : k.dates)
        d.clear();
    return k;
}

} // namespace

// A sheet opened and counted up to the alarm, a save that fails on a full disk, Save as into
// another folder and the close prompt: the alarm's backup, the sheet saved elsewhere and the
// file written at closing each hold every stroke.
TEST_F(AnalystSession, AFullDiskLosesNoCountOnTheWayToAnotherFile)
{
    const QString path = work(QStringLiteral("site.csv"));
    ASSERT_TRUE(QFile::copy(bf::test::Fixture(QStringLiteral("v3.csv")), path));
    Open(path);
    const QString rotating = backup(QStringLiteral("Auto_back_up_(0).csv"));
    for (int i = 0; i < 100 && !QFile::exists(rotating); ++i)
        Stroke(kQ);
    ASSERT_TRUE(QFile::exists(rotating)) << "no alarm backup within 100 strokes";
    const Kept atAlarm = Kept::Of(st(), false);
    const QString alarmCopy = work(QStringLiteral("alarm.csv"));
    ASSERT_TRUE(QFile::copy(rotating, alarmCopy));

    Stroke(kW, 2);
    const QByteArray onDisk = FileBytes(path);
    const Kept before = Kept::Of(st(), true);
    WithFileSizeLimit(2048, [&] { w().saveAction->trigger(); });
    EXPECT_EQ(platform.lastBox().title, QStringLiteral("Error"));
    EXPECT_EQ(FileBytes(path), onDisk);
    EXPECT_EQ(st().FilePath, path);
    EXPECT_TRUE(w().saveButton->isEnabled());
    EXPECT_EQ(Kept::Of(st(), true).counts, before.counts);

    const QString elsewhere = work(QStringLiteral("elsewhere.csv"));
    platform.queueSaveFile(elsewhere);
    w().saveAsAction->trigger();
    ASSERT_EQ(st().FilePath, elsewhere);
    const Kept saved = Kept::Of(st(), true);
    EXPECT_EQ(saved.counts, before.counts);

    Stroke(kE); // one more, then the close prompt saves it
    const Kept last = Kept::Of(st(), true);
    platform.queueAnswer(MsgAnswer::Yes);
    EXPECT_TRUE(w().close());
    EXPECT_TRUE(program->Ended());

    program = std::make_unique<Program>(platform); // the next day
    program->Start();
    test::ActivateWindow(&w());
    Open(elsewhere);
    ExpectSame(Undated(Kept::Of(st(), true)), Undated(last));
    Open(alarmCopy);
    ExpectSame(Kept::Of(st(), false), atAlarm);
}

// Undo and sample changes while "%" is held: the tables keep the true counts and the boxes
// show the shown sample's counts again at the release.
TEST_F(AnalystSession, UndoWhilePercentIsHeldTakesBackOneStrokeOfTheRightSample)
{
    NextSample(QStringLiteral("10"), QString(), QString());
    Stroke(kQ, 3);
    NextSample(QStringLiteral("20"), QString(), QString());
    Stroke(kW, 1);
    Stroke(kE, 2);
    w().countingControls.percentButtonPressed();
    w().countingControls.Undo(); // the second e in "20"
    w().countingControls.Undo(); // the first e
    w().countingControls.Undo(); // the w
    w().countingControls.Undo(); // the last q, in "10": shows it
    Stroke(Qt::Key_Backspace); // the Undo key alone counts nothing while "%" is held
    w().countingControls.percentButtonReleased();
    EXPECT_EQ(st().CurSample, 1);
    EXPECT_EQ(st().Counts[1][1], 2);
    EXPECT_EQ(st().Counts[2][2], 0);
    EXPECT_EQ(st().Counts[2][3], 0);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(w().board.CountBox(k)->text(), QString::number(st().Counts[1][k])) << k;
    EXPECT_EQ(w().totalBoxes[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(w().sampleSelector->currentText(), QStringLiteral("10"));
    Stroke(kQ);
    EXPECT_EQ(st().Counts[1][1], 3);
    EXPECT_EQ(w().board.CountBox(1)->text(), QStringLiteral("3"));
}

// Counting in one sheet, then opening another: No, or Yes and Cancel in the dialog, keeps every
// stroke and its Undo; Yes drops them without touching the first file, and nothing counted
// before reaches the second sheet.
TEST_F(AnalystSession, OpeningAnotherSheetAnsweredNoThenYes)
{
    const QString first = work(QStringLiteral("first.csv"));
    const QString second = work(QStringLiteral("second.csv"));
    ASSERT_TRUE(QFile::copy(bf::test::Fixture(QStringLiteral("v3.csv")), first));
    ASSERT_TRUE(QFile::copy(bf::test::Fixture(QStringLiteral("v2.csv")), second));
    Open(first);
    const QByteArray firstOnDisk = FileBytes(first);
    const Kept opened = Kept::Of(st(), true);
    NextSample(QStringLiteral("deep"), QStringLiteral("new"), QString());
    Stroke(kQ, 2);
    SelectSample(0);
    platform.queueAnswer(MsgAnswer::Yes);
    Stroke(kW);
    const Kept counted = Kept::Of(st(), true);

    platform.queueAnswer(MsgAnswer::Yes); // Yes, then Cancel in the dialog
    platform.queueOpenFile(std::nullopt);
    w().openAction->trigger();
    w().FocusBack();
    EXPECT_EQ(st().FilePath, first);
    ExpectSame(Kept::Of(st(), true), counted);
    Open(second, MsgAnswer::No);
    EXPECT_EQ(st().FilePath, first);
    ExpectSame(Kept::Of(st(), true), counted);
    w().countingControls.Undo(); // the w in the first sample is still there to take back
    EXPECT_EQ(st().Counts[1][2], opened.counts[0][1]);
    w().countingControls.Undo();
    EXPECT_EQ(st().Counts[st().NumSamples][1], 1);

    Open(second, MsgAnswer::Yes);
    ASSERT_EQ(st().FilePath, second);
    EXPECT_EQ(FileBytes(first), firstOnDisk);
    const Kept secondOpened = Kept::Of(st(), true);
    w().countingControls.Undo(); // nothing of the first sheet is taken back in the second
    ExpectSame(Kept::Of(st(), true), secondOpened);
    Stroke(kE, 3);
    platform.queueAnswer(MsgAnswer::Yes);
    w().resetAction->trigger();
    ExpectSame(Kept::Of(st(), true), secondOpened);
    for (int k = 1; k <= kTaxa; ++k)
        ASSERT_EQ(w().board.CountBox(k)->text(), QString::number(st().Counts[st().CurSample][k]))
            << k;

    Open(first);
    ExpectSame(Kept::Of(st(), true), opened);
}

// A stroke taken back after a save leaves the sheet unlike its file: the close prompt offers
// to save it, and the file then holds the count without the stroke.
TEST_F(AnalystSession, UndoAfterASaveIsOfferedForSavingAtClose)
{
    NextSample(QStringLiteral("10"), QString(), QString());
    Stroke(kQ, 3);
    const QString path = work(QStringLiteral("undo.csv"));
    platform.queueSaveFile(path);
    w().saveAction->trigger();
    ASSERT_EQ(st().FilePath, path);
    w().countingControls.Undo();
    ASSERT_EQ(st().Counts[1][1], 2);
    EXPECT_TRUE(w().saveButton->isEnabled());
    platform.queueAnswer(MsgAnswer::Yes);
    EXPECT_TRUE(w().close());
    EXPECT_EQ(Records(FileBytes(path)).at(2).at(4), QStringLiteral("2"));
}

// Reset after Save as returns to what Save as wrote, never to an older state that a later
// save would then write over the file.
TEST_F(AnalystSession, ResetAfterSaveAsReturnsToTheSavedCounts)
{
    const QString path = work(QStringLiteral("site.csv"));
    ASSERT_TRUE(QFile::copy(bf::test::Fixture(QStringLiteral("v3.csv")), path));
    Open(path);
    Stroke(kQ, 5);
    const QString other = work(QStringLiteral("other.csv"));
    platform.queueSaveFile(other);
    w().saveAsAction->trigger();
    ASSERT_EQ(st().FilePath, other);
    const Kept saved = Kept::Of(st(), true);
    Stroke(kW, 2);
    platform.queueAnswer(MsgAnswer::Yes);
    w().resetAction->trigger();
    ExpectSame(Kept::Of(st(), true), saved);
    Stroke(kE);
    w().saveAction->trigger();
    Open(other);
    EXPECT_EQ(st().Counts[st().NumSamples][1], saved.counts.back()[0]);
}

// Reset after a sample was inserted above the counted one: each sample gets back its own
// counts and parameters as they stood just after the addition, whatever its new place.
TEST_F(AnalystSession, ResetAfterADepthOrderMoveGivesEachSampleItsOwnCounts)
{
    NextSample(QStringLiteral("20"), QStringLiteral("clay"), QStringLiteral("wet"));
    Stroke(kQ, 4);
    NextSample(QStringLiteral("10"), QStringLiteral("peat"), QStringLiteral("dry"));
    ASSERT_EQ(st().SampleHead[2][2], QStringLiteral("20"));
    const Kept added = Kept::Of(st(), true);
    Stroke(kW, 2);
    w().parameterBoxes[1]->setText(QStringLiteral("damp")); // a parameter of "10" edited
    SelectSample(1);
    platform.queueAnswer(MsgAnswer::Yes);
    Stroke(kE, 3);
    platform.queueAnswer(MsgAnswer::Yes);
    w().resetAction->trigger();
    const Kept reset = Kept::Of(st(), true);
    EXPECT_EQ(reset.counts, added.counts);
    EXPECT_EQ(reset.pars, added.pars);
    EXPECT_EQ(reset.names, added.names);
    EXPECT_EQ(st().CurSample, 2);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(w().board.CountBox(k)->text(), QString::number(st().Counts[2][k])) << k;
    EXPECT_EQ(w().parameterBoxes[1]->text(), QStringLiteral("wet"));
    w().countingControls.Undo(); // nothing behind the reset
    EXPECT_EQ(Kept::Of(st(), true).counts, added.counts);
}

// Counting straight away on a new sheet, before any sample is named: the save holds the
// strokes, and the sheet opened again gives them back and adds the next sample after them.
TEST_F(AnalystSession, StrokesOnANewSheetBeforeAnySampleIsNamedAreKept)
{
    Stroke(kQ, 3);
    Stroke(kW);
    const QString path = work(QStringLiteral("quick.csv"));
    platform.queueAnswer(MsgAnswer::Yes);
    platform.queueSaveFile(path);
    EXPECT_TRUE(w().close());
    const Kept counted = Kept::Of(st(), true); // as saved, "---" fills included

    program = std::make_unique<Program>(platform);
    program->Start();
    test::ActivateWindow(&w());
    w().FocusBack();
    Open(path);
    ExpectSame(Undated(Kept::Of(st(), true)), Undated(counted));
    NextSample(QStringLiteral("5"), QString(), QString());
    Stroke(kE);
    EXPECT_EQ(st().NumSamples, 2);
    int total = 0;
    for (int s = 1; s <= 2; ++s)
        total += st().Counts[s][1] + st().Counts[s][2] + st().Counts[s][3];
    EXPECT_EQ(total, 5);
}

// A sheet restored from a backup is not tied to the backup file, which the next backups of a
// run overwrite: its first save asks for a file of its own and leaves the backup as it was.
TEST_F(AnalystSession, ASheetRestoredFromABackupIsSavedUnderANewName)
{
    Stroke(kQ, 2);
    const QString first = work(QStringLiteral("first.csv"));
    platform.queueSaveFile(first);
    w().saveAction->trigger();
    Open(first); // writes the master backup
    const QString master = backup(QStringLiteral("Master_back_up.csv"));
    ASSERT_TRUE(QFile::exists(master));
    Open(master);
    EXPECT_TRUE(st().FilePath.isEmpty());
    EXPECT_TRUE(st().NeverSaved);
    const QByteArray backupBytes = FileBytes(master);

    Stroke(kW);
    const QString restored = work(QStringLiteral("restored.csv"));
    platform.queueSaveFile(restored);
    w().saveAction->trigger();
    EXPECT_EQ(platform.saveRequests.size(), 2) << "the save asked for no file name";
    EXPECT_EQ(st().FilePath, restored);
    EXPECT_EQ(FileBytes(master), backupBytes);
    const auto rows = Records(FileBytes(restored));
    EXPECT_EQ(rows.at(2).at(4), QStringLiteral("2")); // taxon 1, counted before the backup
    EXPECT_EQ(rows.at(3).at(4), QStringLiteral("1")); // taxon 2, counted after the restore
}
