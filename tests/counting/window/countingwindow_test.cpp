// The counting window at start-up: the empty sheet, the reference-file failures, the place map,
// italics, alignment, font size, the focus sink and the history display.
#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "counting/window/PointerAndFocus.h"
#include "dialogs/RecognitionWindow.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace bf {
namespace {

    // Start-up failures show this text, then a newline, then the failing file's path, a colon and
    // the reason, as the expectations below build it.
    const QString kReferenceMessage = QStringLiteral(
        "Brackenfold could not find reference file(s). Please use installer package to installe "
        "Brackenfold in your computer.");
    // The sound-file counterpart, composed the same way with the missing sound file's path.
    const QString kSoundMessage = QStringLiteral(
        "Brackenfold could not find sound file(s). Please use installer package to installe "
        "Brackenfold in your computer.");

    // Each test gets the program folder and scripted platform of test::ProgramTest, with the clock
    // set before start-up.
    class MainWindowTest : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            // Log times are written with hundredths, so 450 ms reads ":45" and the creation stamp
            // becomes "04/03/2026_10:20:30:45".
            platform.setNow(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30, 450)));
        }

        // Several tests call this again after changing the folder's files and expect the new
        // program to read them afresh.
        CountingWindow& Start() { return StartProgram(); }
    };

    // A clean start shows the first page and every taxon as "---" with count 0 and its own key
    // number. It also shows the sample name "-9999", serial "1/1" and the log's "(Start)", with no
    // message box and no beep.
    TEST_F(MainWindowTest, StartUpShowsTheEmptySheet)
    {
        CountingWindow& w = Start();
        EXPECT_EQ(w.windowTitle(), "Brackenfold 3.2.5");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(program->RecognitionIfLoaded(), nullptr);
        EXPECT_EQ(w.board.pageTabs->currentIndex(), 0);
        EXPECT_EQ(w.board.pageTabs->tabText(0), "Neutral");
        EXPECT_EQ(w.board.pageTabs->tabText(1), "Shift 1 or 2");
        EXPECT_EQ(w.board.pageTabs->tabText(2), "Shift 1 and 2");
        for (int k = 1; k <= kTaxa; ++k) {
            EXPECT_EQ(w.board.NameBox(k)->text(), "---") << k;
            EXPECT_EQ(w.board.CountBox(k)->text(), "0") << k;
            EXPECT_EQ(w.board.KeyNumberLabel(k)->text(), QString::number(k)) << k;
            // The key-number labels stay disabled while counting; edit mode is what makes them
            // work.
            EXPECT_FALSE(w.board.KeyNumberLabel(k)->isEnabled());
            EXPECT_EQ(w.board.CountBox(k)->font().pointSize(), 9);
        }
        EXPECT_EQ(w.sampleNameBox->text(), "-9999");
        EXPECT_EQ(w.serialLabel->text(), "1/1");
        EXPECT_EQ(w.historyBox->toPlainText(), "(Start)");
        EXPECT_EQ(w.historyList->currentText(), "(Start)");
        EXPECT_EQ(w.noteBox->toPlainText(), "---");
        EXPECT_FALSE(w.noteBox->isEnabled());
        EXPECT_EQ(w.fileLocationBox->toPlainText(), "File location: ---");
        for (QLineEdit* t : w.totalBoxes)
            EXPECT_EQ(t->text(), "0");
        for (QLabel* l : w.dateLabels)
            EXPECT_EQ(l->text(), "---");
        EXPECT_TRUE(w.FormReady);
        EXPECT_TRUE(platform.boxes.isEmpty());
        EXPECT_EQ(platform.beeps, 0);
    }

    // Before any count nothing can be saved, undone, reset or advanced, so each such action and
    // button starts disabled. The option menus start with italics on, size 8 ticked and the first
    // alignment ticked.
    TEST_F(MainWindowTest, CreatingASheetSetsTheCommandsAndMenus)
    {
        CountingWindow& w = Start();
        for (QAction* a :
            { w.saveAction, w.saveHistoryAction, w.nextSampleAction, w.undoAction, w.resetAction,
                w.resumeCountingAction, w.newSheetAction, w.barStyleAction, w.curveStyleAction,
                w.dotStyleAction, w.barCurveStyleAction, w.dotCurveStyleAction, w.diagnoseAction })
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        for (QPushButton* b : { w.resetButton, w.resumeButton, w.saveButton, w.nextSampleButton })
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_TRUE(w.italicAction->isChecked());
        EXPECT_TRUE(w.fontSizeActions[8]->isChecked());
        EXPECT_TRUE(w.alignActions[0]->isChecked());
        // "New data sheet" and the separator beside it stay hidden in the File menu.
        EXPECT_FALSE(w.newSheetAction->isVisible());
        EXPECT_FALSE(w.hiddenFileSeparator->isVisible());
        EXPECT_TRUE(w.favoriteAction->isEnabled());
        EXPECT_EQ(w.ctrlLetterActions[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        // The move-to-page-3 actions are captioned by their key number.
        EXPECT_EQ(w.moveToPage3Actions[135]->text(), "135");
        // Rename-parameter buttons only show in edit mode, so none is visible after start-up.
        for (int i = 1; i <= kParams; ++i)
            EXPECT_FALSE(w.renameParameterButtons[i]->isVisibleTo(&w));
    }

    // Each sound file is kept with a '\0' appended to its bytes. The opening sound is the only one
    // played at start-up, and it is that same buffer.
    TEST_F(MainWindowTest, StartUpLoadsKeySettingsAndSounds)
    {
        Start();
        const SheetState& st = program->st;
        EXPECT_TRUE(st.KeySettingOK);
        EXPECT_TRUE(st.SoundOn);
        EXPECT_TRUE(st.KeyboardKnown);
        EXPECT_EQ(st.Shift1Key, 16);
        EXPECT_EQ(st.Shift2Key, 17);
        EXPECT_EQ(st.UndoKey, 8);
        const QByteArray opening = folder.read(QStringLiteral("Sound files/Opening.wav")) + '\0';
        EXPECT_EQ(st.SndOpening, opening);
        EXPECT_EQ(st.SndAlarm, folder.read(QStringLiteral("Sound files/Alarm.wav")) + '\0');
        ASSERT_EQ(platform.sounds.size(), 1);
        EXPECT_EQ(platform.sounds[0], opening);
        // HistCount is 0 while entry 0 is set: the creation entry sits at index 0 and counts as no
        // recorded entry. Its time comes from the fixture's clock.
        EXPECT_EQ(st.HistCount, 0);
        EXPECT_EQ(st.HistText.value(0), "Created: )");
        EXPECT_EQ(st.HistTime.value(0), "04/03/2026_10:20:30:45");
    }

    // Without the key settings file, one beep and one exclamation box appear and sound is switched
    // off too. The recognition window is shown in place of the counting window, and My favorite
    // stays disabled.
    TEST_F(MainWindowTest, MissingKeySettingsBeepsWarnsAndAsksForTheKeyboard)
    {
        folder.remove(QStringLiteral("References/KeySetting.csv"));
        CountingWindow& w = Start();
        EXPECT_EQ(platform.beeps, 1);
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().text,
            kReferenceMessage + '\n' + folder.keySettings() + ": No such file or directory");
        EXPECT_EQ(platform.lastBox().title, "Error");
        EXPECT_EQ(platform.lastBox().icon, MsgIcon::Exclamation);
        EXPECT_FALSE(program->st.KeySettingOK);
        EXPECT_FALSE(program->st.SoundOn);
        EXPECT_TRUE(platform.sounds.isEmpty());
        // With no key settings read, the first label reads "88" rather than "1".
        EXPECT_EQ(w.board.KeyNumberLabel(1)->text(), "88");
        ASSERT_NE(program->RecognitionIfLoaded(), nullptr);
        EXPECT_TRUE(program->RecognitionIfLoaded()->isVisible());
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.favoriteAction->isEnabled());
    }

    // Start-up reads the picture's header alone: a JPEG cut before its size is no picture, and a
    // picture of another kind under the name still counts.
    TEST_F(MainWindowTest, MyFavoriteIsJudgedByThePicturesHeader)
    {
        const QByteArray jpeg = folder.read(QStringLiteral("References/My_favorite.jpg"));
        // The shipped file must begin with the JPEG start marker, or cutting it short would prove
        // nothing.
        ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // An 8 by 6 PNG is made in memory to sit under the JPEG's file name.
        QImage(8, 6, QImage::Format_RGB32).save(&buffer, "PNG");
        const struct {
            const char* name;
            QByteArray content;
            bool enabled;
        } cases[]
            = { { "the shipped JPEG", jpeg, true }, { "a JPEG cut short", jpeg.left(20), false },
                  { "a PNG under the JPEG's name", png, true } };
        // Each case rewrites the file and starts the program again, since the picture is judged at
        // start-up.
        for (const auto& c : cases) {
            folder.write(QStringLiteral("References/My_favorite.jpg"), c.content);
            CountingWindow& w = Start();
            EXPECT_EQ(w.favoriteAction->isEnabled(), c.enabled) << c.name;
        }
    }

    TEST_F(MainWindowTest, KeySettingWithoutAShiftCodeIsAReadFailure)
    {
        // Blanking field 1 of record 46 leaves that record without a key code, and the message
        // names record 46.
        folder.setKeyField(46, 1, QString());
        CountingWindow& w = Start();
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().text,
            kReferenceMessage + '\n' + folder.keySettings()
                + ": the key code of record 46 is not a whole number");
        EXPECT_FALSE(program->st.KeySettingOK);
        // Every record was read before the code failed: the key-number labels are numbered.
        EXPECT_EQ(w.board.KeyNumberLabel(1)->text(), "1");
        EXPECT_EQ(w.board.KeyNumberLabel(135)->text(), "135");
    }

    // A key settings file that is there but cannot be read says which file and why, under the
    // reference-file message.
    TEST_F(MainWindowTest, ADamagedKeySettingsFileIsNamedWithItsReason)
    {
        // Each damage stays in the folder for later cases. Clearing the boxes first makes lastBox
        // the message of this start alone.
        const QString file = folder.keySettings();
        const struct {
            const char* what;
            std::function<void()> damage;
            QString reason;
        } cases[] = {
            { "cut short after ten records",
                [&] {
                    const QString name = QStringLiteral("References/KeySetting.csv");
                    const QList<QByteArray> lines = folder.read(name).split('\n');
                    // Ten lines rejoined with a final newline leave exactly ten complete records,
                    // which the message sets against the 63 it needs.
                    folder.write(name, lines.mid(0, 10).join('\n') + '\n');
                },
                QStringLiteral("it holds 10 complete records, not 63") },
            { "a directory in its place",
                [&] {
                    folder.remove(QStringLiteral("References/KeySetting.csv"));
                    // A directory at the file's path exists but cannot be opened as a file.
                    QDir().mkpath(file);
                },
                QStringLiteral("file to open is a directory") },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            c.damage();
            platform.boxes.clear();
            Start();
            ASSERT_EQ(platform.boxes.size(), 1);
            EXPECT_EQ(platform.lastBox().text, kReferenceMessage + '\n' + file + ": " + c.reason);
            EXPECT_FALSE(program->st.KeySettingOK);
        }
    }

    // A missing alarm sound warns with the sound-file text but keeps the key settings: codes are
    // loaded, labels numbered and the counting window shown. Only sound is switched off, and
    // nothing plays.
    TEST_F(MainWindowTest, MissingSoundWarnsButKeepsTheKeySettings)
    {
        folder.remove(QStringLiteral("Sound files/Alarm.wav"));
        CountingWindow& w = Start();
        EXPECT_EQ(platform.beeps, 1);
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().text,
            kSoundMessage + '\n' + folder.file(QStringLiteral("Sound files/Alarm.wav"))
                + ": No such file or directory");
        EXPECT_EQ(platform.lastBox().title, "Error");
        EXPECT_EQ(platform.lastBox().icon, MsgIcon::Exclamation);
        EXPECT_FALSE(program->st.SoundOn);
        EXPECT_TRUE(program->st.KeySettingOK);
        EXPECT_EQ(program->st.Shift1Key, 16);
        EXPECT_TRUE(platform.sounds.isEmpty());
        EXPECT_EQ(w.board.KeyNumberLabel(1)->text(), "1");
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.favoriteAction->isEnabled()); // no picture after a sound failure
    }

    TEST_F(MainWindowTest, MissingOrBrokenPictureOnlyDisablesMyFavorite)
    {
        // The empty case removes the file, and the other writes bytes that are no picture. Neither
        // gives a warning: no box, no beep, and sound stays on.
        for (const QByteArray& content : { QByteArray(), QByteArray("not a picture") }) {
            if (content.isEmpty())
                folder.remove(QStringLiteral("References/My_favorite.jpg"));
            else
                folder.write(QStringLiteral("References/My_favorite.jpg"), content);
            CountingWindow& w = Start();
            EXPECT_TRUE(platform.boxes.isEmpty());
            EXPECT_EQ(platform.beeps, 0);
            EXPECT_FALSE(w.favoriteAction->isEnabled());
            EXPECT_TRUE(program->st.SoundOn);
        }
    }

    TEST_F(MainWindowTest, ASecondNewSheetRestartsTheLogButKeepsTheDropDownList)
    {
        // Records 1 and 2 swap their places, so the positions read below belong to the moved map.
        folder.setKeyField(1, 2, QStringLiteral("2"));
        folder.setKeyField(2, 2, QStringLiteral("1"));
        CountingWindow& w = Start();
        const QPoint box1 = w.board.NameBox(1)->pos(), box2 = w.board.NameBox(2)->pos();
        w.board.NameBox(7)->setText(QStringLiteral("Pinus"));
        program->st.Counts[1][7] = 4;
        // One entry is recorded before the new sheet, so the list can show that it was kept.
        w.history.Record(QStringLiteral("Pinus (4)"));
        // NewSheet clears names, counts and the log. The drop-down keeps its items and gains a new
        // "(Start)", while the box starts over.
        w.fileCommands.NewSheet();
        EXPECT_EQ(w.board.NameBox(7)->text(), "---");
        EXPECT_EQ(w.board.CountBox(7)->text(), "0");
        EXPECT_EQ(program->st.Counts[1][7], 0);
        EXPECT_EQ(program->st.HistCount, 0);
        EXPECT_EQ(w.historyBox->toPlainText(), "(Start)");
        EXPECT_EQ(w.historyList->count(), 3); // "(Start)", "Pinus (4)", "(Start)"
        EXPECT_EQ(w.historyList->currentText(), "(Start)");
        EXPECT_FALSE(w.saveHistoryAction->isEnabled());
        EXPECT_EQ(w.board.NameBox(1)->pos(), box1); // the home places are taken once
        EXPECT_EQ(w.board.NameBox(2)->pos(), box2);
        EXPECT_EQ(platform.sounds.size(), 2); // the opening sound, once per new sheet
    }

    // A new sheet keeps the parameter names the sheet before had (a renamed one as renamed,
    // the others as the defaults), in the state and on the labels alike; its serial reads "1/1"
    // on the label and in the state that Open's question reads.
    TEST_F(MainWindowTest, ANewSheetKeepsTheParameterNamesAndReadsSerialOneOfOne)
    {
        CountingWindow& w = Start();
        SheetState& st = program->st;
        // Only parameter 2 is renamed, and ShowParameterCaption puts the name on its label as a
        // rename would.
        st.ParName[2] = QStringLiteral("Depth (cm):");
        w.ShowParameterCaption(2, st.ParName[2]);
        // A serial of "1/7" is shown first, so the return to "1/1" after NewSheet is visible.
        st.MaxSerial = 7;
        w.ShowSerial();
        ASSERT_EQ(w.serialLabel->text(), "1/7");
        // NewSheet keeps every parameter name, renamed or default, and writes each onto its label.
        w.fileCommands.NewSheet();
        EXPECT_EQ(st.ParName[2], "Depth (cm):");
        EXPECT_EQ(st.ParName[3], "Additional info-3:");
        for (int p = 1; p <= kParams; ++p)
            EXPECT_EQ(w.parameterNameLabels[p]->text(), st.ParName[p]) << p;
        EXPECT_EQ(w.serialLabel->text(), "1/1");
        EXPECT_EQ(st.View.Serial, "1/1");
    }

    // ---- Place map ---------------------------------------------------------------------------

    TEST_F(MainWindowTest, SwappedPlacesSwapTheBoxesOnEveryPage)
    {
        // Home places are measured from a start with the shipped key file, before the map swaps
        // places 1 and 2.
        const QPoint place1 = Start().board.NameBox(1)->pos(),
                     place2 = program->Counting().board.NameBox(2)->pos();
        const QPoint place3 = program->Counting().board.NameBox(3)->pos();
        folder.setKeyField(1, 2, QStringLiteral("2"));
        folder.setKeyField(2, 2, QStringLiteral("1"));
        CountingWindow& w = Start();
        for (int pg = 0; pg < 3; ++pg) {
            // Pages hold 45 keys here, so the pair is 1 and 2, then 46 and 47, then 91 and 92.
            // Each key takes the other's home place on its page.
            const int a = 1 + 45 * pg, b = 2 + 45 * pg;
            EXPECT_EQ(w.board.NameBox(a)->pos(), place2) << a;
            EXPECT_EQ(w.board.NameBox(b)->pos(), place1) << b;
            // The count box sits 20 pixels below its name box, and the key label sits 1 right and
            // 41 down from it.
            EXPECT_EQ(w.board.CountBox(a)->pos(), place2 + QPoint(0, 20));
            EXPECT_EQ(w.board.KeyNumberLabel(b)->pos(), place1 + QPoint(1, 41));
            EXPECT_EQ(w.board.NameBox(3 + 45 * pg)->pos(), place3);
        }
    }

    TEST_F(MainWindowTest, DamagedPlaceEntriesLeaveTheHomePlace)
    {
        const QPoint place5 = Start().board.NameBox(5)->pos(),
                     place6 = program->Counting().board.NameBox(6)->pos();
        // A place entry that is no number and one of 46 both leave the box at home without a
        // message. Key 96, the third page's sixth key, stays at place 6 as well.
        folder.setKeyField(5, 2, QStringLiteral("abc"));
        folder.setKeyField(6, 2, QStringLiteral("46"));
        CountingWindow& w = Start();
        EXPECT_TRUE(platform.boxes.isEmpty());
        EXPECT_EQ(w.board.NameBox(5)->pos(), place5);
        EXPECT_EQ(w.board.NameBox(6)->pos(), place6);
        EXPECT_EQ(w.board.NameBox(96)->pos(), place6);
    }

    // A number named by two places would put two boxes on one place and leave another place empty:
    // every box keeps a place of its own.
    TEST_F(MainWindowTest, ANumberNamedTwiceLeavesNoBoxUnderAnother)
    {
        // Records 1 and 3 name key 2, and record 2 keeps "2". Key 2 takes the first such place,
        // place 1, and key 1, the lowest number no record placed, fills place 2. Place 3 keeps its
        // own box 3.
        CountingWindow& home = Start();
        const QPoint place1 = home.board.NameBox(1)->pos(), place2 = home.board.NameBox(2)->pos();
        const QPoint place3 = home.board.NameBox(3)->pos();
        folder.setKeyField(1, 2, QStringLiteral("2"));
        folder.setKeyField(3, 2, QStringLiteral("2")); // place 2 keeps "2": 2 is named three times
        CountingWindow& w = Start();
        EXPECT_TRUE(platform.boxes.isEmpty());
        for (int pg = 0; pg < 3; ++pg) {
            EXPECT_EQ(w.board.NameBox(2 + 45 * pg)->pos(), place1);
            EXPECT_EQ(
                w.board.NameBox(1 + 45 * pg)->pos(), place2); // the lowest number no place showed
            EXPECT_EQ(
                w.board.NameBox(3 + 45 * pg)->pos(), place3); // a left-over place: its own box
        }
        // All 45 first-page boxes at distinct positions show that no two share a place.
        std::set<std::pair<int, int>> taken;
        for (int k = 1; k <= 45; ++k)
            taken.insert({ w.board.NameBox(k)->x(), w.board.NameBox(k)->y() });
        EXPECT_EQ(taken.size(), 45);
    }

    // ---- Italics, alignment, font size -------------------------------------------------------

    bool Italic(CountingWindow& w, int k) { return w.board.NameBox(k)->font().italic(); }

    // Of these names only "Pinus" and "RosaceAe" are set in italics, while "Poaceae", "Rosaceae",
    // "ROSACEAE" and the unused "---" stay upright. The menu item toggles italics off and on, and
    // every name follows at once.
    TEST_F(MainWindowTest, ItalicsMarkGenusNamesOnly)
    {
        CountingWindow& w = Start();
        w.board.NameBox(1)->setText(QStringLiteral("Pinus"));
        w.board.NameBox(2)->setText(QStringLiteral("Poaceae"));
        w.board.NameBox(3)->setText(QStringLiteral("Rosaceae"));
        w.board.NameBox(4)->setText(QStringLiteral("ROSACEAE"));
        w.board.NameBox(5)->setText(QStringLiteral("RosaceAe"));
        // ItaliciseGenera applies whatever the menu's tick currently says.
        w.board.ItaliciseGenera(w.italicAction->isChecked());
        EXPECT_TRUE(Italic(w, 1));
        EXPECT_FALSE(Italic(w, 2));
        EXPECT_FALSE(Italic(w, 3));
        EXPECT_FALSE(Italic(w, 4));
        EXPECT_TRUE(Italic(w, 5));
        EXPECT_FALSE(Italic(w, 6)); // "---"

        w.onItalicTriggered(); // off
        EXPECT_FALSE(w.italicAction->isChecked());
        EXPECT_FALSE(Italic(w, 1));
        w.onItalicTriggered(); // on again
        EXPECT_TRUE(Italic(w, 1));
    }

    // Names "Genus1" up to the last taxon's number all look like genus names, yet none is set in
    // italics.
    TEST_F(MainWindowTest, ASheetOfGenusNamesOnlyShowsNoItalics)
    {
        CountingWindow& w = Start();
        for (int k = 1; k <= kTaxa; ++k)
            w.board.NameBox(k)->setText(QStringLiteral("Genus%1").arg(k));
        w.board.ItaliciseGenera(w.italicAction->isChecked());
        for (int k = 1; k <= kTaxa; ++k)
            EXPECT_FALSE(Italic(w, k)) << k;
    }

    // Each click toggles between right and left alignment. Right-aligned, the caret goes to the
    // end of a long name; left-aligned, it goes to 0; the menu ticks follow.
    TEST_F(MainWindowTest, AlignmentButtonTogglesAndTicks)
    {
        CountingWindow& w = Start();
        w.board.NameBox(91)->setText(QStringLiteral("Quercus robur long name"));
        w.onAlignmentClicked();
        EXPECT_TRUE(w.board.NameBox(91)->alignment() & Qt::AlignRight);
        EXPECT_TRUE(w.alignActions[1]->isChecked());
        EXPECT_FALSE(w.alignActions[0]->isChecked());
        EXPECT_EQ(w.board.NameBox(91)->cursorPosition(), w.board.NameBox(91)->text().size());
        w.onAlignmentClicked();
        EXPECT_TRUE(w.board.NameBox(91)->alignment() & Qt::AlignLeft);
        EXPECT_TRUE(w.alignActions[0]->isChecked());
        EXPECT_FALSE(w.alignActions[1]->isChecked());
        EXPECT_EQ(w.board.NameBox(91)->cursorPosition(), 0);
    }

    // A font size chosen from the menu applies to name boxes only; count boxes keep their 9
    // points.
    TEST_F(MainWindowTest, FontSizeChangesNameBoxesOnly)
    {
        CountingWindow& w = Start();
        w.fontSizeChosen(10);
        EXPECT_TRUE(w.fontSizeActions[10]->isChecked());
        EXPECT_FALSE(w.fontSizeActions[8]->isChecked());
        EXPECT_EQ(w.board.NameBox(100)->font().pointSize(), 10);
        EXPECT_EQ(w.board.CountBox(100)->font().pointSize(), 9);
    }

    // ---- Focus sink, tabs and history --------------------------------------------------------

    TEST_F(MainWindowTest, TabKeyLeavesTheFocusInTheSink)
    {
        // Tab pressed in the focus sink must not move focus to another control. Where the platform
        // gives the window no focus, the check is skipped rather than failed.
        CountingWindow& w = Start();
        w.activateWindow();
        QApplication::processEvents();
        w.FocusBack();
        // Processing events lets the focus change take effect before hasFocus is read.
        QApplication::processEvents();
        if (!w.focusSinkBox->hasFocus())
            GTEST_SKIP() << "no active window on this platform";
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(w.focusSinkBox, &tab);
        EXPECT_TRUE(w.focusSinkBox->hasFocus());
    }

    // In edit mode a typed letter reaches both the box and KeyTable. Ctrl+Z, X, V and C on a fully
    // selected name leave it unchanged, and a double quote is refused.
    TEST_F(MainWindowTest, CtrlLetterEditsNoBox)
    {
        CountingWindow& w = Start();
        program->st.AmendMode = true; // names are typed in edit mode; while counting no key types
        for (int k : { 5, 50, 95 }) { // on every page
            SCOPED_TRACE(k);
            QLineEdit* box = w.board.NameBox(k);
            box->setText(QStringLiteral("Pinus"));
            box->setFocus(Qt::MouseFocusReason); // the box typed in
            box->setCursorPosition(5);
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QApplication::sendEvent(box, &typed);
            // The box accepted typing, so any text left unchanged later is due to the keys and not
            // to a read-only box.
            ASSERT_EQ(box->text(), "Pinusx");
            EXPECT_EQ(program->st.KeyTable[kNameField][k], "Pinusx"); // typing reaches the table
            box->selectAll();
            for (Qt::Key key : { Qt::Key_Z, Qt::Key_X, Qt::Key_V, Qt::Key_C }) {
                // Accepting ShortcutOverride keeps the key with the box, so no application
                // shortcut runs; the box does not edit the text either.
                QKeyEvent override(QEvent::ShortcutOverride, key, Qt::ControlModifier);
                QApplication::sendEvent(box, &override);
                EXPECT_TRUE(override.isAccepted()); // taken before any shortcut could act
                QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
                QApplication::sendEvent(box, &press);
            }
            EXPECT_EQ(box->text(), "Pinusx");
            // end(false) moves the caret to the end without selecting, so a typed quote would be
            // appended.
            box->end(false);
            QKeyEvent quote(QEvent::KeyPress, Qt::Key_QuoteDbl, Qt::ShiftModifier, "\"");
            QApplication::sendEvent(box, &quote);
            EXPECT_EQ(box->text(), "Pinusx") << "a double quote was typed";
        }
    }

    // While counting, a tab click that changed the page is undone on release. In edit mode
    // (AmendMode) the chosen page stays.
    TEST_F(MainWindowTest, ClickingATabWhileCountingKeepsThePage)
    {
        CountingWindow& w = Start();
        w.pointerAndFocus->pageTabsPressed();
        w.board.pageTabs->setCurrentIndex(1);
        w.pointerAndFocus->pageTabsReleased();
        EXPECT_EQ(w.board.pageTabs->currentIndex(), 0);
        program->st.AmendMode = true;
        w.pointerAndFocus->pageTabsPressed();
        w.board.pageTabs->setCurrentIndex(1);
        w.pointerAndFocus->pageTabsReleased();
        EXPECT_EQ(w.board.pageTabs->currentIndex(), 1);
    }

    // Recording one entry adds it to the end of the drop-down and selects it, and appends it to
    // the box under "(Start)". It is stored as entry 1 with its time, and Save history becomes
    // enabled.
    TEST_F(MainWindowTest, RecordingAnEntryAppendsToBoxDropDownAndLog)
    {
        CountingWindow& w = Start();
        const int items = w.historyList->count();
        // 990 ms gives the log time "11:00:00:99", in hundredths as at start-up.
        platform.setNow(QDateTime(QDate(2026, 3, 4), QTime(11, 0, 0, 990)));
        w.history.Record(QStringLiteral("Pinus (1)"));
        EXPECT_EQ(w.historyList->count(), items + 1);
        EXPECT_EQ(w.historyList->itemText(items), "Pinus (1)");
        EXPECT_EQ(w.historyList->currentText(), "Pinus (1)");
        EXPECT_EQ(w.historyBox->toPlainText(), "(Start)\nPinus (1)");
        EXPECT_EQ(program->st.HistCount, 1);
        EXPECT_EQ(program->st.HistText.value(1), "Pinus (1)");
        EXPECT_EQ(program->st.HistTime.value(1), "04/03/2026_11:00:00:99");
        EXPECT_TRUE(w.saveHistoryAction->isEnabled());
    }

    // The drop-down's line shows the start of an entry longer than it, as every box the program
    // fills, and holds the entry whole however long; the one typed in keeps its caret (below).
    TEST_F(MainWindowTest, TheHistoryLineShowsTheStartOfALongEntry)
    {
        CountingWindow& w = Start();
        ASSERT_TRUE(test::ActivateWindow(&w));
        w.FocusBack();
        QLineEdit* line = w.historyList->lineEdit();
        const QString entry
            = QStringLiteral("Sample name: : Taxa name [Core K1 120.5 cm lower peat & clay]");
        // The entry must be wider than the line, or a caret at 0 would prove nothing about which
        // part shows.
        ASSERT_GT(line->fontMetrics().horizontalAdvance(entry), line->width());
        // The second text is 40,000 characters longer; the line must still hold it whole with the
        // caret at its start.
        for (const QString& text : { entry, entry + QString(40000, u'x') }) {
            w.history.Record(text);
            EXPECT_EQ(line->text(), text);
            EXPECT_EQ(line->cursorPosition(), 0);
        }
        // The second-to-last item is the shorter entry, chosen as if from the list.
        w.historyList->setCurrentIndex(w.historyList->count() - 2); // a line chosen from the list
        EXPECT_EQ(line->text(), entry);
        EXPECT_EQ(line->cursorPosition(), 0);
    }

    // The drop-down lists the log's entries only: a line typed into it in edit mode and ended with
    // Enter is no entry of the log and never becomes an item. What is typed stays as typed: the
    // log's entries are not offered to complete it.
    TEST_F(MainWindowTest, ALineTypedIntoTheDropDownIsNoItem)
    {
        // Typing "Pi" and Enter in edit mode leaves the item count and HistCount as they were, and
        // nothing completes the typed text.
        CountingWindow& w = Start();
        w.history.Record(QStringLiteral("Pinus (1)"));
        program->st.AmendMode = true;
        const int items = w.historyList->count();
        QLineEdit* line = w.historyList->lineEdit();
        line->clear();
        w.activateWindow(); // typed into the focused box, as the analyst types
        line->setFocus();
        for (const char c : { 'P', 'i' }) {
            QKeyEvent key(QEvent::KeyPress, c, Qt::NoModifier, QString(QLatin1Char(c)));
            QApplication::sendEvent(line, &key);
        }
        EXPECT_EQ(line->text(), "Pi");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(line, &enter);
        EXPECT_EQ(w.historyList->count(), items);
        EXPECT_EQ(program->st.HistCount, 1);
    }

    // The window's boxes are written on every stroke. Their text is set glyph by glyph from the
    // font's own advances, as Windows sets it in its controls: no kerning pass shapes each new
    // text again.
    TEST_F(MainWindowTest, TheBoxesSetTheirTextWithoutKerning)
    {
        // In each box's font the whole text must be exactly as wide as the sum of its characters'
        // widths. "AV", "To" and "Ty" are pairs that kerning would draw closer.
        CountingWindow& w = Start();
        const QString text = QStringLiteral("AVATAR To Ty. 1,234");
        const std::pair<const char*, QWidget*> boxes[]
            = { { "history line", w.historyList->lineEdit() }, { "name box", w.board.NameBox(1) },
                  { "count box", w.board.CountBox(1) }, { "total box", w.totalBoxes[0] },
                  { "history box", w.historyBox->viewport() } };
        for (const auto& [what, box] : boxes) {
            // QFontMetricsF gives fractional advances, so the comparison catches even a small
            // kerning shift.
            const QFontMetricsF metrics(box->font());
            qreal apart = 0;
            for (const QChar c : text)
                apart += metrics.horizontalAdvance(c);
            EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(text), apart) << what;
        }
    }

    // Saving the log proposes References/History.csv and asks before overwriting. The file holds
    // the start line with the fixture's time, the entry and a "Saved" line, each ended by CR LF.
    // Then the save sound plays and the progress bar is gone.
    TEST_F(MainWindowTest, SaveHistoryWritesTheLogAndPlaysTheSaveSound)
    {
        CountingWindow& w = Start();
        w.history.Record(QStringLiteral("Pinus (1)"));
        const QString path = folder.file(QStringLiteral("hist.csv"));
        platform.queueSaveFile(path);
        w.history.onSaveHistoryTriggered();
        ASSERT_EQ(platform.saveRequests.size(), 1);
        EXPECT_EQ(platform.saveRequests[0].proposedName, folder.file("References/History.csv"));
        EXPECT_TRUE(platform.saveRequests[0].overwritePrompt);
        // Splitting on '\n' alone leaves the CR at each line's end, which the startsWith checks
        // below do not look at.
        const QList<QByteArray> lines = folder.read(QStringLiteral("hist.csv")).split('\n');
        ASSERT_EQ(
            lines.size(), 4); // start, one entry, end, and the empty rest after the last CR LF
        EXPECT_TRUE(lines[0].startsWith("\"Start: \",\"04/03/2026_10:20:30:45\""));
        EXPECT_TRUE(lines[1].startsWith("\"Pinus (1)\","));
        EXPECT_TRUE(lines[2].startsWith("\"Saved: \","));
        EXPECT_EQ(platform.sounds.last(), program->st.SndSave);
        EXPECT_FALSE(w.progressBar->isVisibleTo(&w));
        EXPECT_TRUE(platform.boxes.isEmpty());
    }

    // A cancelled dialog (nullopt) writes nothing and shows nothing. A path in a folder that does
    // not exist fails with the save-failed text, the file and the reason, in a box titled "Error!"
    // without an icon. Neither plays a sound, and the progress bar and pointer are restored.
    TEST_F(MainWindowTest, SaveHistoryCancelledOrFailedWritesNothing)
    {
        CountingWindow& w = Start();
        w.history.Record(QStringLiteral("Pinus (1)"));
        const int sounds = platform.sounds.size();
        platform.queueSaveFile(std::nullopt);
        w.history.onSaveHistoryTriggered();
        EXPECT_TRUE(platform.boxes.isEmpty());
        const QString file = folder.file(QStringLiteral("no such folder/hist.csv"));
        platform.queueSaveFile(file);
        w.history.onSaveHistoryTriggered();
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().text,
            "Save failed (file is being usd by another application).\n" + file
                + ": No such file or directory");
        EXPECT_EQ(platform.lastBox().title, "Error!");
        EXPECT_EQ(platform.lastBox().icon, MsgIcon::None);
        EXPECT_EQ(platform.sounds.size(), sounds);
        EXPECT_FALSE(w.progressBar->isVisibleTo(&w));
        EXPECT_EQ(platform.pointer(), Pointer::Default);
    }

    // Highlighting key 8 turns key 7's boxes back to white, and HighlightedBox names the latest.
    TEST_F(MainWindowTest, HighlightPaintsOneTaxonAtATime)
    {
        CountingWindow& w = Start();
        w.board.SetHighlight(7, kStrokeHighlight);
        EXPECT_EQ(w.board.NameBox(7)->palette().color(QPalette::Base), kStrokeHighlight);
        EXPECT_EQ(w.board.CountBox(7)->palette().color(QPalette::Base), kStrokeHighlight);
        w.board.SetHighlight(8, kUndoHighlight);
        EXPECT_EQ(w.board.NameBox(7)->palette().color(QPalette::Base), QColor(Qt::white));
        EXPECT_EQ(w.board.CountBox(8)->palette().color(QPalette::Base), kUndoHighlight);
        EXPECT_EQ(program->st.HighlightedBox, 8);
    }

    // A new sheet gives every count box the font of the first; the weights shown then are the
    // sheet's, not the first box's.
    TEST_F(MainWindowTest, ANewSheetShowsNoCountBoldThatTheFirstBoxWas)
    {
        // Taxon 1 is counted and shown in bold before the new sheet; afterwards no count box or
        // name box of any taxon is bold.
        CountingWindow& w = Start();
        SheetState& st = program->st;
        st.Counts[st.CurSample][1] = 3;
        st.View.Bold[1] = true;
        w.ShowView();
        // Bold must show before NewSheet, or its absence afterwards would prove nothing.
        ASSERT_TRUE(w.board.CountBox(1)->font().bold());
        ASSERT_FALSE(w.board.CountBox(2)->font().bold());
        w.fileCommands.NewSheet();
        for (int k = 1; k <= kTaxa; ++k) {
            SCOPED_TRACE(k);
            ASSERT_FALSE(w.board.CountBox(k)->font().bold());
            ASSERT_FALSE(w.board.NameBox(k)->font().bold());
        }
    }

    // ---- Shift pages made after the first paint -----------------------------------------------

    // What start-up sets on a box or label but its place on the screen, as text: two equal looks
    // are the same box to the user and to the program.
    QString Look(const QWidget* w)
    {
        // QDebug writes each property into s. The resolve masks tell a font or palette set on the
        // box from one it inherits. pos is relative to the page, so a Shift box on its twin's
        // place reads the same.
        QString s;
        QDebug d(&s);
        d << w->pos() << w->size() << w->minimumSize() << w->maximumSize() << w->sizePolicy()
          << w->font().toString() << w->font().resolveMask() << w->palette()
          << w->palette().resolveMask() << w->foregroundRole() << w->isEnabled() << w->isHidden()
          << w->focusPolicy() << w->cursor().shape() << w->hasMouseTracking()
          << w->children().size();
        if (const auto* box = qobject_cast<const QLineEdit*>(w))
            d << box->text() << box->alignment() << box->textMargins() << box->cursorPosition()
              << box->isReadOnly() << box->hasFrame() << box->isModified()
              << (box->validator() != nullptr);
        if (const auto* label = qobject_cast<const QLabel*>(w))
            d << label->alignment();
        return s;
    }

    // The Shift pages are made apart from the first page, after the window is painted (as
    // StartProgram starts the program, waiting for them) or at the end of start-up. Either way
    // a new sheet's Shift boxes are the first page's boxes over again, but for the key-number
    // labels' captions: on the home places and on a map that moves boxes.
    TEST_F(MainWindowTest, ShiftPagesMadeApartEqualTheFirstPage)
    {
        // Four runs cover home or moved places, each with the Shift pages made after the first
        // paint or during start-up.
        for (bool movedPlaces : { false, true }) {
            for (auto when :
                { Program::ShiftPages::AfterFirstPaint, Program::ShiftPages::DuringStart }) {
                SCOPED_TRACE(movedPlaces ? "moved places" : "home places");
                SCOPED_TRACE(when == Program::ShiftPages::DuringStart ? "during" : "after");
                if (movedPlaces) {
                    folder.setKeyField(1, 2, QStringLiteral("2"));
                    folder.setKeyField(2, 2, QStringLiteral("1"));
                }
                CountingWindow* w = &Start();
                // For DuringStart, the program Start made is replaced by one started in that mode,
                // reading the same folder.
                if (when == Program::ShiftPages::DuringStart) {
                    program = std::make_unique<Program>(platform);
                    program->Start(when);
                    w = &program->Counting();
                }
                ASSERT_TRUE(w->board.ShiftPagesBuilt());
                // Processing events lets pending layout and style changes settle before the looks
                // are compared.
                QApplication::processEvents();
                for (int k = kPageKeys + 1; k <= kTaxa; ++k) {
                    SCOPED_TRACE(k);
                    // With kPageKeys at 45, key 92 sits on page board 2, and its first-page twin
                    // is key 2.
                    const int first = (k - 1) % kPageKeys + 1;
                    QFrame* page = w->board.pageBoards[(k - 1) / kPageKeys];
                    EXPECT_EQ(w->board.NameBox(k)->parentWidget(), page);
                    EXPECT_EQ(w->board.CountBox(k)->parentWidget(), page);
                    EXPECT_EQ(w->board.KeyNumberLabel(k)->parentWidget(), page);
                    EXPECT_EQ(Look(w->board.NameBox(k)), Look(w->board.NameBox(first)));
                    EXPECT_EQ(Look(w->board.CountBox(k)), Look(w->board.CountBox(first)));
                    EXPECT_EQ(
                        Look(w->board.KeyNumberLabel(k)), Look(w->board.KeyNumberLabel(first)));
                    // The key-number caption is the one difference between twins: each label shows
                    // its own key.
                    EXPECT_EQ(w->board.KeyNumberLabel(k)->text(), QString::number(k));
                    EXPECT_EQ(program->st.KeyTable[kNameField][k], "---");
                }
            }
        }
    }

    // A key that comes before the window was painted finds a whole board: the page is made first.
    TEST_F(MainWindowTest, AKeyBeforeThePaintCountsOnAMadeShiftPage)
    {
        // Started without a paint, the program has not yet made the Shift pages, so page 1 holds
        // no line edits.
        program = std::make_unique<Program>(platform);
        program->Start(Program::ShiftPages::AfterFirstPaint);
        CountingWindow& w = program->Counting();
        ASSERT_FALSE(w.board.ShiftPagesBuilt()); // made later indeed
        EXPECT_TRUE(w.board.pageBoards[1]->findChildren<QLineEdit*>().isEmpty());
        w.FocusBack();
        // Pressing Shift in the focus sink makes the Shift pages. Shift+Q then counts key 46,
        // which shows 1 in bold on the stroke highlight.
        test::SendKey(w.focusSinkBox, true, Qt::Key_Shift);
        EXPECT_TRUE(w.board.ShiftPagesBuilt());
        test::SendKey(w.focusSinkBox, true, Qt::Key_Q, Qt::ShiftModifier);
        test::SendKey(w.focusSinkBox, false, Qt::Key_Q, Qt::ShiftModifier);
        test::SendKey(w.focusSinkBox, false, Qt::Key_Shift);
        EXPECT_EQ(program->st.Counts[program->st.CurSample][46], 1);
        EXPECT_EQ(w.board.CountBox(46)->text(), "1");
        EXPECT_TRUE(w.board.CountBox(46)->font().bold());
        EXPECT_EQ(w.board.NameBox(46)->palette().color(QPalette::Base), kStrokeHighlight);
    }

    // A Shift taxon's box asked for before the Shift pages are made is there: the board makes
    // them at once, as the first paint would have.
    TEST_F(MainWindowTest, AShiftBoxAskedForBeforeThePaintIsMadeThen)
    {
        program = std::make_unique<Program>(platform);
        program->Start(Program::ShiftPages::AfterFirstPaint);
        CountingWindow& w = program->Counting();
        ASSERT_FALSE(w.board.ShiftPagesBuilt());
        // Asking for label 135 makes every Shift page at once. The label then matches label 45,
        // the last of the first page, and boxes 50 and 91 match their twins 5 and 1.
        QLabel* label = w.board.KeyNumberLabel(135);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(w.board.ShiftPagesBuilt());
        QApplication::processEvents();
        EXPECT_EQ(label->text(), "135");
        EXPECT_EQ(label->parentWidget(), w.board.pageBoards[2]);
        EXPECT_EQ(Look(label), Look(w.board.KeyNumberLabel(45)));
        EXPECT_EQ(Look(w.board.CountBox(50)), Look(w.board.CountBox(5)));
        EXPECT_EQ(Look(w.board.NameBox(91)), Look(w.board.NameBox(1)));
    }

    // ShowView copies the view state to the controls: totals, bold, highlight, tab and each
    // command's flag. The Next button is on while the Next menu flag is off, so that action stays
    // disabled. With PercentShown the count box shows PercentText; turned off again, it shows the
    // count 3.
    TEST_F(MainWindowTest, ShowViewPaintsWhatTheEngineKeeps)
    {
        CountingWindow& w = Start();
        SheetState& st = program->st;
        st.Counts[1][5] = 3;
        st.View.Bold[5] = true;
        st.View.Total = { 3, 1, 0 };
        st.View.Tab = 2;
        st.View.SaveButtonEnabled = st.View.SaveMenuEnabled = true;
        st.View.NextButtonEnabled = st.View.UndoEnabled = true;
        st.HighlightedBox = 5;
        st.View.HighlightColour = CountingView::kStrokeColour;
        st.View.PercentShown = true;
        st.View.PercentText[5] = QStringLiteral("100.0");
        w.ShowView();
        EXPECT_EQ(w.totalBoxes[0]->text(), "3");
        EXPECT_EQ(w.totalBoxes[1]->text(), "1");
        EXPECT_TRUE(w.board.NameBox(5)->font().bold());
        EXPECT_TRUE(w.board.CountBox(5)->font().bold());
        EXPECT_FALSE(w.board.CountBox(6)->font().bold());
        EXPECT_EQ(w.board.CountBox(5)->palette().color(QPalette::Base), kStrokeHighlight);
        EXPECT_EQ(w.board.pageTabs->currentIndex(), 2);
        EXPECT_TRUE(w.saveButton->isEnabled() && w.saveAction->isEnabled());
        EXPECT_TRUE(w.nextSampleButton->isEnabled());
        EXPECT_FALSE(w.nextSampleAction->isEnabled());
        EXPECT_TRUE(w.undoAction->isEnabled());
        EXPECT_EQ(w.board.CountBox(5)->text(), "100.0");
        st.View.PercentShown = false;
        w.ShowView();
        EXPECT_EQ(w.board.CountBox(5)->text(), "3");
    }

    // As Qt destroys the window it takes the window's layout down first, when the object is a
    // CountingWindow no more and every control is still there. From then on no event of a
    // control and no signal reaches the window's handlers: the pointer over a key-number label,
    // the tooltip of the saturation picture, a name typed into a taxon's box.
    TEST_F(MainWindowTest, AWindowBeingDestroyedHearsNothingFromItsControls)
    {
        // The handler on the layout's destroyed signal runs while the window is being destroyed.
        // It moves the pointer over the picture and a key label and renames box 1, then records
        // what reached the tooltip and the name table.
        CountingWindow& w = Start();
        SheetState& st = program->st;
        QLabel* picture = w.saturationPicture;
        QLabel* label = w.board.KeyNumberLabel(1);
        QLineEdit* name = w.board.NameBox(1);
        picture->setToolTip(QString());
        platform.pointers.clear();
        const QString nameBefore = st.KeyTable[4][1];
        bool reached = false;
        QString tip, nameAfter;
        QObject::connect(w.layout(), &QObject::destroyed, [&] {
            reached = true;
            QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(picture, &move);
            QCoreApplication::sendEvent(label, &move);
            name->setText(QStringLiteral("Renamed"));
            tip = picture->toolTip();
            nameAfter = st.KeyTable[4][1];
        });
        // Resetting the program destroys the window and so fires the handler.
        program.reset();
        ASSERT_TRUE(reached);
        EXPECT_EQ(tip.toStdString(), "");
        EXPECT_TRUE(platform.pointers.isEmpty());
        EXPECT_EQ(nameAfter.toStdString(), nameBefore.toStdString());
    }

    // The same for the window's table of minor mouse and focus events: a pointer moved over the
    // board, the file and parameter boxes or the page tabs sets no pointer, and the "%" button
    // pressed as the window goes runs no step.
    TEST_F(MainWindowTest, AWindowBeingDestroyedRoutesNoPointerOrFocusEvent)
    {
        // Same pattern, with a pointer moved over the first page board, the file and parameter
        // boxes, the tab bar and the board picture.
        CountingWindow& w = Start();
        SheetState& st = program->st;
        const std::vector<QWidget*> moved = { w.board.pageBoards[0], w.fileBox, w.parameterBox,
            w.board.pageTabs->tabBar(), w.boardPicture };
        QPushButton* percent = w.percentButton;
        platform.pointers.clear();
        bool reached = false, percentShown = false;
        QObject::connect(w.layout(), &QObject::destroyed, [&] {
            reached = true;
            QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
            for (QWidget* control : moved)
                QCoreApplication::sendEvent(control, &move);
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2),
                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // A press that reached the "%" handler would turn on PercentShown, which the handler
            // reads back.
            QCoreApplication::sendEvent(percent, &press);
            percentShown = st.View.PercentShown;
        });
        program.reset();
        ASSERT_TRUE(reached);
        EXPECT_TRUE(platform.pointers.isEmpty());
        EXPECT_FALSE(percentShown);
    }

    // Every command the view switches has a flag of its own: a button and the menu item beside
    // it never share one, and a repaint shows each from its own. (File > "New data sheet" is
    // never shown, and a hidden menu item is never enabled.)
    TEST_F(MainWindowTest, EachCommandFollowsItsOwnFlagOfTheView)
    {
        // For each command, its flag alone is set, the view repainted and only its control may
        // then be enabled. A flag shared by two controls would turn on both and fail.
        CountingWindow& w = Start();
        CountingView& v = program->st.View;
        const struct {
            const char* name;
            // A pointer to the view's bool member, so one loop can set any command's flag.
            bool CountingView::*flag;
            std::function<bool()> enabled;
        } commands[] = {
            { "Save button", &CountingView::SaveButtonEnabled,
                [&] { return w.saveButton->isEnabled(); } },
            { "File > Save", &CountingView::SaveMenuEnabled,
                [&] { return w.saveAction->isEnabled(); } },
            { "Reset button", &CountingView::ResetButtonEnabled,
                [&] { return w.resetButton->isEnabled(); } },
            { "Edit > Reset", &CountingView::ResetMenuEnabled,
                [&] { return w.resetAction->isEnabled(); } },
            { "Next sample button", &CountingView::NextButtonEnabled,
                [&] { return w.nextSampleButton->isEnabled(); } },
            { "File > Next sample", &CountingView::NextMenuEnabled,
                [&] { return w.nextSampleAction->isEnabled(); } },
            { "File > Save history", &CountingView::SaveHistoryEnabled,
                [&] { return w.saveHistoryAction->isEnabled(); } },
            { "Edit > Undo", &CountingView::UndoEnabled,
                [&] { return w.undoAction->isEnabled(); } },
        };
        for (const auto& on : commands) {
            SCOPED_TRACE(on.name);
            for (const auto& c : commands)
                v.*c.flag = c.flag == on.flag;
            w.ShowView();
            for (const auto& c : commands)
                EXPECT_EQ(c.enabled(), c.flag == on.flag) << c.name;
        }
    }

} // namespace
} // namespace bf
