// The find window: the search passes, the pad picture, "Count" and the colours it puts back.
#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/KeySettings.h"
#include "dialogs/FindWindow.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace bf {
namespace {

    // White as a 24-bit RGB value with no alpha byte, the form ButtonColour returns.
    constexpr quint32 kWhite = 0xFFFFFF;

    class FindTest : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            // A fixed clock, so that nothing in the test depends on the day it runs.
            platform.setNow(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
            program = std::make_unique<Program>(platform);
            program->Start();
            test::ActivateWindow(&w());
            w().FocusBack();
            // Names sharing the prefix "Pi" in different capitals, on key indices 1 to 6 of page
            // 1, 50 on page 2 and 110 on page 3, so the search's case rules, order and page
            // changes can all be checked.
            const std::pair<int, const char*> names[]
                = { { 1, "Picea" }, { 2, "Pinus" }, { 3, "Pin" }, { 4, "pinnate" }, { 6, "Abies" },
                      { 50, "Pinaceae" }, { 110, "PinUs-type" } };
            for (const auto& [k, name] : names)
                program->st.KeyTable[4][k] = QString::fromLatin1(name);
            w().ShowSample();
        }
        CountingWindow& w() { return program->Counting(); }

        FindWindow& Open()
        {
            w().findAction->trigger();
            FindWindow* find = program->FindIfLoaded();
            // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions
            // returning void; a null here is still reported before it is used.
            EXPECT_NE(find, nullptr);
            return *find;
        }
        QStringList Listed(FindWindow& find)
        {
            QStringList names;
            for (int i = 0; i < find.matchList->count(); ++i)
                names << find.matchList->item(i)->text();
            return names;
        }
        quint32 Colour(int k) { return w().board.TaxonColour(k); }
        quint32 ButtonColour(FindWindow& find, int i)
        {
            // The alpha byte is masked off, so the colour can be compared as 24-bit RGB.
            return find.padKeys[i]->palette().color(QPalette::Button).rgb() & 0xFFFFFF;
        }
        void Stroke(int key)
        {
            test::SendKey(w().focusSinkBox, true, key);
            test::SendKey(w().focusSinkBox, false, key);
            // When the stroke has started the repeat lock, its end handler is called straight away
            // so the next stroke is not held back and the test does not wait.
            if (w().keys.repeatLockTimer.isActive())
                w().keys.repeatLockEnded();
        }
    };

    TEST_F(FindTest, SearchListsExactNamesFirstThenLongerOnesInKeyIndexOrder)
    {
        // Worked example for "pin": the exact name "Pin" (index 3) comes first, then the longer
        // ones by key index: 2 Pinus, 4 pinnate, 50 Pinaceae, 110 PinUs-type. Searching "Pin"
        // leaves out "pinnate", "PIN" finds nothing, and an empty search lists nothing.
        const std::vector<std::pair<QString, QStringList>> cases = {
            { "pin", { "Pin", "Pinus", "pinnate", "Pinaceae", "PinUs-type" } },
            { "Pin", { "Pin", "Pinus", "Pinaceae", "PinUs-type" } },
            { "p", { "Picea", "Pinus", "Pin", "pinnate", "Pinaceae", "PinUs-type" } },
            { "", {} },
            { "PinU", { "PinUs-type" } }, // the capital inside must match as typed
            { "pinu", { "Pinus" } },
            { "PIN", {} },
            { "Abies", { "Abies" } },
        };
        FindWindow& find = Open();
        EXPECT_EQ(find.windowTitle(), "Find");
        for (const auto& [text, expected] : cases) {
            find.searchBox->setText(text);
            EXPECT_EQ(Listed(find), expected) << text.toStdString();
            // The first listed name is also the current item, the one Count acts on.
            if (!expected.isEmpty())
                EXPECT_EQ(find.matchList->currentItem()->text(), expected.first());
        }
    }

    TEST_F(FindTest, CapitaliseRaisesOnlyALowerCaseFirstLetter)
    {
        // Only a lower-case first letter is raised; digits and a first letter such as "é" are left
        // as they are.
        EXPECT_EQ(FindWindow::Capitalise("pin"), "Pin");
        EXPECT_EQ(FindWindow::Capitalise("Pin"), "Pin");
        EXPECT_EQ(FindWindow::Capitalise("1pin"), "1pin");
        EXPECT_EQ(FindWindow::Capitalise(QString::fromUtf8("ébène")), QString::fromUtf8("ébène"));
        EXPECT_EQ(FindWindow::Capitalise("a"), "A");
    }

    TEST_F(FindTest, DisplayPaintsTheTaxonItsPageItsPlaceAndItsModifiers)
    {
        FindWindow& find = Open();
        // While the find window is open the counting window is disabled, and Count stays disabled
        // until a taxon is found.
        EXPECT_FALSE(w().isEnabled());
        EXPECT_FALSE(find.countButton->isEnabled());
        // With 45 counter keys on a page, 50 = 45 + 5, and the page tab index counts from 0, so
        // page 2 is tab 1.
        find.searchBox->setText("Pinac"); // key index 50: page 2, counter key 5
        EXPECT_EQ(find.FoundTaxon, 50);
        EXPECT_TRUE(find.countButton->isEnabled());
        EXPECT_EQ(Colour(50), FindWindow::kFoundColour);
        EXPECT_EQ(w().board.pageTabs->currentIndex(), 1);
        EXPECT_EQ(ButtonColour(find, 5), FindWindow::kPlaceColour);
        // Which modifier buttons are painted depends on the page: 48 for page 2; 46 and 51 for
        // page 3.
        EXPECT_EQ(ButtonColour(find, 48), FindWindow::kModifierColour);
        EXPECT_NE(ButtonColour(find, 47), FindWindow::kModifierColour);

        find.searchBox->setText("PinUs"); // key index 110: page 3, counter key 20
        EXPECT_EQ(find.FoundTaxon, 110);
        // A new find puts the earlier taxon back to white and returns its place button to the
        // colour of an unmarked button.
        EXPECT_EQ(Colour(50), kWhite);
        EXPECT_EQ(w().board.pageTabs->currentIndex(), 2);
        EXPECT_EQ(ButtonColour(find, 20), FindWindow::kPlaceColour);
        EXPECT_EQ(ButtonColour(find, 5), ButtonColour(find, 0));
        EXPECT_EQ(ButtonColour(find, 46), FindWindow::kModifierColour);
        EXPECT_EQ(ButtonColour(find, 51), FindWindow::kModifierColour);
        EXPECT_NE(ButtonColour(find, 48), FindWindow::kModifierColour);
    }

    TEST_F(FindTest, TwoTaxaOfOneNameAreBothPaintedAndTheHigherIsFound)
    {
        // A second "Pinus" at key index 100: both are listed and painted, and FoundTaxon takes the
        // higher index, 100 rather than 2.
        program->st.KeyTable[4][100] = "Pinus";
        FindWindow& find = Open();
        find.searchBox->setText("Pinus");
        EXPECT_EQ(Listed(find), QStringList({ "Pinus", "Pinus" }));
        EXPECT_EQ(find.FoundTaxon, 100);
        EXPECT_EQ(Colour(2), FindWindow::kFoundColour);
        EXPECT_EQ(Colour(100), FindWindow::kFoundColour);
    }

    // Whatever the key code of the taxon's counter key, "Count" counts the taxon found.
    TEST_F(FindTest, CountCountsTheFoundTaxonWhateverItsKeyCode)
    {
        // Each case changes the key settings of taxon 50's counter key (key 5 of page 2) before
        // the find window opens.
        struct Case {
            const char* name;
            std::function<void(SheetState&)> keys;
        };
        const std::vector<Case> cases = {
            { "bound", [](SheetState&) {} },
            { "unbound",
                [](SheetState& st) {
                    // The code of counter key 5 is emptied, and TakeKeyCodes takes the codes again
                    // from the rows.
                    st.KeyRow[1][5] = "";
                    TakeKeyCodes(st);
                } },
            { "shared with another key",
                [](SheetState& st) {
                    // Counter key 5 is given the same code as counter key 6.
                    st.KeyRow[1][5] = st.KeyRow[1][6];
                    TakeKeyCodes(st);
                } },
            { "settings unusable", [](SheetState& st) { st.KeySettingOK = false; } },
        };
        // The cases share one program, so the count of 50 grows once per case, which is why the
        // box reads "4" after the four of them.
        for (const Case& c : cases) {
            SheetState& st = program->st;
            c.keys(st);
            // Counts taken before the click, so each case checks its own increase of one and that
            // key index 51 beside it is left alone.
            const int32_t before = st.Counts[st.CurSample][50];
            const int32_t other = st.Counts[st.CurSample][51];
            FindWindow& find = Open();
            find.searchBox->setText("Pinaceae");
            find.countButton->click();
            QApplication::processEvents();
            EXPECT_EQ(st.Counts[st.CurSample][50], before + 1) << c.name;
            EXPECT_EQ(st.Counts[st.CurSample][51], other) << c.name;
            // Count closes and unloads the find window, gives the counting window back on page 1
            // and records the stroke as a hand stroke would: the highlight, the undo stack and the
            // history line.
            EXPECT_EQ(program->FindIfLoaded(), nullptr) << c.name;
            EXPECT_TRUE(w().isEnabled()) << c.name;
            EXPECT_EQ(w().board.pageTabs->currentIndex(), 0) << c.name;
            EXPECT_EQ(st.Page, 0) << c.name;
            EXPECT_EQ(Colour(50), CountingView::kStrokeColour) << c.name;
            EXPECT_EQ(st.UndoStack[1][0], 50) << c.name;
            EXPECT_EQ(st.HistText.last(), "50: Pinaceae") << c.name;
        }
        EXPECT_EQ(w().board.CountBox(50)->text(), "4");
    }

    TEST_F(FindTest, EmptyingTheSearchKeepsCountForTheTaxonShownLast)
    {
        FindWindow& find = Open();
        // "Abi" finds Abies (6); emptying the box clears the list and its colour, yet Count stays
        // enabled for Abies.
        find.searchBox->setText("Abi");
        find.searchBox->clear();
        EXPECT_TRUE(Listed(find).isEmpty());
        EXPECT_EQ(Colour(6), kWhite);
        ASSERT_TRUE(find.countButton->isEnabled());
        // A double-click with nothing listed counts nothing, while the Count button still counts
        // the taxon shown last.
        find.matchDoubleClicked(); // with an empty search box: nothing
        EXPECT_EQ(program->st.Counts[1][6], 0);
        find.countButton->click();
        EXPECT_EQ(program->st.Counts[1][6], 1);
    }

    TEST_F(FindTest, CountIsNeverOfferedInEditMode)
    {
        program->st.AmendMode = true;
        FindWindow& find = Open();
        find.searchBox->setText("Abies");
        EXPECT_EQ(find.FoundTaxon, 6);
        EXPECT_FALSE(find.countButton->isEnabled());
        // Selecting directly also counts nothing in edit mode, and the find window stays open.
        find.SelectTaxon();
        EXPECT_EQ(program->st.Counts[1][6], 0);
        EXPECT_NE(program->FindIfLoaded(), nullptr);
        program->st.AmendMode = false;
    }

    TEST_F(FindTest, CloseGivesTheCountingWindowItsColoursBack)
    {
        // In this setup Q counts taxon 1 and leaves it in the stroke colour, which the find window
        // takes away and Close must give back.
        Stroke(Qt::Key_Q); // taxon 1 highlighted
        ASSERT_EQ(Colour(1), CountingView::kStrokeColour);
        FindWindow& find = Open();
        find.searchBox->setText("Pinus");
        EXPECT_EQ(Colour(1), kWhite);
        EXPECT_EQ(Colour(2), FindWindow::kFoundColour);
        find.closeButton->click();
        QApplication::processEvents();
        EXPECT_EQ(program->FindIfLoaded(), nullptr);
        EXPECT_TRUE(w().isEnabled());
        EXPECT_EQ(Colour(1), CountingView::kStrokeColour);
        EXPECT_EQ(Colour(2), kWhite);
        EXPECT_EQ(w().board.pageTabs->currentIndex(), 0);
        // Closing counts nothing for the taxon that was found.
        EXPECT_EQ(program->st.Counts[1][2], 0);
    }

    TEST_F(FindTest, AnOutOfDateSampleAsksFirstAndNoCountsNothing)
    {
        SheetState& st = program->st;
        // With a sample that is not the newest and just changed, Count first shows a warning; the
        // queued answer No counts nothing and leaves the counting window enabled.
        st.SampleHead[1][1] = "2"; // not the newest sample
        st.SampleJustChanged = true;
        platform.queueAnswer(MsgAnswer::No);
        FindWindow& find = Open();
        find.searchBox->setText("Abies");
        find.countButton->click();
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().title, "Warning!!");
        EXPECT_EQ(st.Counts[1][6], 0);
        EXPECT_TRUE(w().isEnabled());
    }

} // namespace
} // namespace bf
