// One fixed session, every kind of file the program writes: the sheet (Save as, Save), a copy,
// the three percentage tables, the template, the master and the alarm's backups, the history,
// the saturation curve and the key settings. Each must equal, byte for byte, the file kept in
// tests/data/written/: the program's files are read by other programs and by older copies of
// this one, so a change in any byte is a change of format. With BF_WRITE_WRITTEN_FILES set to a
// folder the test writes its files there instead, to make the kept ones.
#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/SheetState.h"
#include "dialogs/KeySettingsWindow.h"
#include "dialogs/NextSampleWindow.h"
#include "support/SendKeys.h"
#include "support/SessionTest.h"
#include "support/SheetTestUtil.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace bf;
using bf::test::FileBytes;

namespace {

constexpr int kQ = Qt::Key_Q, kW = Qt::Key_W, kE = Qt::Key_E, kR = Qt::Key_R;

class WrittenFiles : public test::SessionTest {
protected:
    QString out(const QString& name) const { return outDir.path() + QLatin1Char('/') + name; }

    // Strokes as the window system delivers them, a minute of the clock passing every ten.
    void Strokes(int key, int times)
    {
        for (int i = 0; i < times; ++i) {
            Stroke(key);
            if (i % 10 == 9)
                platform.advance(60 * 1000);
        }
    }

    // The menu item saving to `name` in the output folder.
    void SaveThrough(QAction* action, const QString& name)
    {
        platform.queueSaveFile(out(name));
        action->trigger();
        w().FocusBack();
    }

    // The backup folder's file `name`, copied out as `as`.
    void KeepBackup(const QString& name, const QString& as)
    {
        const QString backup = folder.file(QStringLiteral("References/Back up files/") + name);
        ASSERT_TRUE(QFile::exists(backup)) << name.toStdString();
        QFile::remove(out(as));
        ASSERT_TRUE(QFile::copy(backup, out(as)));
    }

    // The bytes of written file `name`, the two folders' paths in it as "<in>" and "<out>":
    // the files name the sheet they came from.
    QByteArray Written(const QString& name) const
    {
        return FileBytes(out(name))
            .replace(outDir.path().toUtf8(), "<out>")
            .replace(inDir.path().toUtf8(), "<in>");
    }

    QTemporaryDir inDir, outDir;
};

} // namespace

TEST_F(WrittenFiles, EveryFileOfAFixedSessionIsWrittenAsBefore)
{
    const QString opened = inDir.path() + QStringLiteral("/site.csv");
    ASSERT_TRUE(QFile::copy(bf::test::Fixture(QStringLiteral("v3.csv")), opened));
    platform.queueOpenFile(opened);
    w().openAction->trigger();
    w().FocusBack();
    NextSample(QStringLiteral("120"), QStringLiteral("grey clay; wet\nlayer 2, end "),
        QStringLiteral("3.5"));
    Strokes(kQ, 61);
    Strokes(kW, 35);
    Strokes(kE, 7);
    KeepBackup(QStringLiteral("Auto_back_up_(0).csv"), QStringLiteral("alarm_backup.csv"));
    NextSample(QStringLiteral("80"), QStringLiteral("peat"), QStringLiteral("-1,5"));
    Strokes(kR, 12);
    Strokes(kQ, 3);
    SaveThrough(w().saveAsAction, QStringLiteral("site.csv"));
    QFile::copy(out(QStringLiteral("site.csv")), out(QStringLiteral("site_first.csv")));
    emit w().sampleSelector->activated(1);
    w().FocusBack();
    platform.queueAnswer(MsgAnswer::Yes); // counting on in a sample before the newest
    Strokes(kE, 2);
    platform.advance(3600 * 1000);
    w().saveAction->trigger();
    w().FocusBack();
    SaveThrough(w().saveCopyAction, QStringLiteral("copy.csv"));
    SaveThrough(w().percentAllAction, QStringLiteral("percent_all.csv"));
    SaveThrough(w().percentSub1Action, QStringLiteral("percent_sub1.csv"));
    SaveThrough(w().percentSub2Action, QStringLiteral("percent_sub2.csv"));
    SaveThrough(w().templateAction, QStringLiteral("template.csv"));
    SaveThrough(w().saveHistoryAction, QStringLiteral("history.txt"));
    SaveThrough(w().saveSaturationAction, QStringLiteral("saturation.csv"));
    KeepBackup(QStringLiteral("Master_back_up.csv"), QStringLiteral("master_backup.csv"));

    w().keySettingsAction->trigger();
    KeySettingsWindow* keys = program->KeySettingsIfLoaded();
    ASSERT_NE(keys, nullptr);
    keys->onOkClicked();
    ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("References/KeySetting.csv")),
        out(QStringLiteral("KeySetting.csv"))));
    EXPECT_TRUE(platform.saveFiles.isEmpty());

    const QDir written(outDir.path());
    const QStringList names = written.entryList(QDir::Files, QDir::Name);
    const QString writeTo = qEnvironmentVariable("BF_WRITE_WRITTEN_FILES");
    if (!writeTo.isEmpty()) {
        QDir().mkpath(writeTo);
        for (const QString& name : names) {
            QFile file(writeTo + QLatin1Char('/') + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(Written(name));
        }
        GTEST_SKIP() << "files written to " << writeTo.toStdString();
    }
    const QDir kept(QStringLiteral(BF_TEST_DATA "/written"));
    EXPECT_EQ(names, kept.entryList(QDir::Files, QDir::Name));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(Written(name), FileBytes(kept.filePath(name)));
    }
}
