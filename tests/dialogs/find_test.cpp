// The find window: the search passes, the pad picture, "Count" and the colours it puts back.
#include "app/Program.h"
#include "counting/window/frmMain.h"
#include "dialogs/frmFind.h"
#include "platform/ScriptedPlatform.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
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

    constexpr quint32 kWhite = 0xFFFFFF;

    class FindTest : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            platform.setNow(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
            program = std::make_unique<Program>(platform);
            program->Start();
            test::ActivateWindow(&w());
            w().FocusBack();
            const std::pair<int, const char*> names[]
                = { { 1, "Picea" }, { 2, "Pinus" }, { 3, "Pin" }, { 4, "pinnate" }, { 6, "Abies" },
                      { 50, "Pinaceae" }, { 110, "PinUs-type" } };
            for (const auto& [k, name] : names)
                program->st.KeyTable[4][k] = QString::fromLatin1(name);
            w().ShowSample();
        }
        frmMain& w() { return program->Main(); }

        frmFind& Open()
        {
            w().mnuFind->trigger();
            frmFind* find = program->FindIfLoaded();
            EXPECT_NE(find, nullptr);
            return *find;
        }
        QStringList Listed(frmFind& find)
        {
            QStringList names;
            for (int i = 0; i < find.List1->count(); ++i)
                names << find.List1->item(i)->text();
            return names;
        }
        quint32 Colour(int k) { return w().TaxonColour(k); }
        quint32 ButtonColour(frmFind& find, int i)
        {
            return find.Command1[i]->palette().color(QPalette::Button).rgb() & 0xFFFFFF;
        }
        void Stroke(int key)
        {
            test::SendKey(w().Text99, true, key);
            test::SendKey(w().Text99, false, key);
            if (w().Timer1.isActive())
                w().Timer1_Timer();
        }
    };

    TEST_F(FindTest, SearchListsExactNamesFirstThenLongerOnesInKeyIndexOrder)
    {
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
        frmFind& find = Open();
        EXPECT_EQ(find.windowTitle(), "Find");
        for (const auto& [text, expected] : cases) {
            find.Text1->setText(text);
            EXPECT_EQ(Listed(find), expected) << text.toStdString();
            if (!expected.isEmpty())
                EXPECT_EQ(find.List1->currentItem()->text(), expected.first());
        }
    }

    TEST_F(FindTest, CapitaliseRaisesOnlyALowerCaseFirstLetter)
    {
        EXPECT_EQ(frmFind::Capitalise("pin"), "Pin");
        EXPECT_EQ(frmFind::Capitalise("Pin"), "Pin");
        EXPECT_EQ(frmFind::Capitalise("1pin"), "1pin");
        EXPECT_EQ(frmFind::Capitalise(QString::fromUtf8("ébène")), QString::fromUtf8("ébène"));
        EXPECT_EQ(frmFind::Capitalise("a"), "A");
    }

    TEST_F(FindTest, DisplayPaintsTheTaxonItsPageItsPlaceAndItsModifiers)
    {
        frmFind& find = Open();
        EXPECT_FALSE(w().isEnabled());
        EXPECT_FALSE(find.Command3->isEnabled());
        find.Text1->setText("Pinac"); // key index 50: page 2, counter key 5
        EXPECT_EQ(find.FoundTaxon, 50);
        EXPECT_TRUE(find.Command3->isEnabled());
        EXPECT_EQ(Colour(50), frmFind::kFoundColour);
        EXPECT_EQ(w().SSTab1->currentIndex(), 1);
        EXPECT_EQ(ButtonColour(find, 5), frmFind::kPlaceColour);
        EXPECT_EQ(ButtonColour(find, 48), frmFind::kModifierColour);
        EXPECT_NE(ButtonColour(find, 47), frmFind::kModifierColour);

        find.Text1->setText("PinUs"); // key index 110: page 3, counter key 20
        EXPECT_EQ(find.FoundTaxon, 110);
        EXPECT_EQ(Colour(50), kWhite);
        EXPECT_EQ(w().SSTab1->currentIndex(), 2);
        EXPECT_EQ(ButtonColour(find, 20), frmFind::kPlaceColour);
        EXPECT_EQ(ButtonColour(find, 5), ButtonColour(find, 0));
        EXPECT_EQ(ButtonColour(find, 46), frmFind::kModifierColour);
        EXPECT_EQ(ButtonColour(find, 51), frmFind::kModifierColour);
        EXPECT_NE(ButtonColour(find, 48), frmFind::kModifierColour);
    }

    TEST_F(FindTest, TwoTaxaOfOneNameAreBothPaintedAndTheHigherIsFound)
    {
        program->st.KeyTable[4][100] = "Pinus";
        frmFind& find = Open();
        find.Text1->setText("Pinus");
        EXPECT_EQ(Listed(find), QStringList({ "Pinus", "Pinus" }));
        EXPECT_EQ(find.FoundTaxon, 100);
        EXPECT_EQ(Colour(2), frmFind::kFoundColour);
        EXPECT_EQ(Colour(100), frmFind::kFoundColour);
    }

    // Whatever the key code of the taxon's counter key, "Count" counts the taxon found.
    TEST_F(FindTest, CountCountsTheFoundTaxonWhateverItsKeyCode)
    {
        struct Case {
            const char* name;
            std::function<void(SheetState&)> keys;
        };
        const std::vector<Case> cases = {
            { "bound", [](SheetState&) {} },
            { "unbound", [](SheetState& st) { st.KeyRow[1][5] = ""; } },
            { "shared with another key",
                [](SheetState& st) { st.KeyRow[1][5] = st.KeyRow[1][6]; } },
            { "settings unusable", [](SheetState& st) { st.KeySettingOK = false; } },
        };
        for (const Case& c : cases) {
            SheetState& st = program->st;
            c.keys(st);
            const int32_t before = st.Counts[st.CurSample][50];
            const int32_t other = st.Counts[st.CurSample][51];
            frmFind& find = Open();
            find.Text1->setText("Pinaceae");
            find.Command3->click();
            QApplication::processEvents();
            EXPECT_EQ(st.Counts[st.CurSample][50], before + 1) << c.name;
            EXPECT_EQ(st.Counts[st.CurSample][51], other) << c.name;
            EXPECT_EQ(program->FindIfLoaded(), nullptr) << c.name;
            EXPECT_TRUE(w().isEnabled()) << c.name;
            EXPECT_EQ(w().SSTab1->currentIndex(), 0) << c.name;
            EXPECT_EQ(st.Page, 0) << c.name;
            EXPECT_EQ(Colour(50), CountingView::kStrokeColour) << c.name;
            EXPECT_EQ(st.UndoStack[1][0], 50) << c.name;
            EXPECT_EQ(st.HistText.last(), "50: Pinaceae") << c.name;
        }
        EXPECT_EQ(w().Text2[50]->text(), "4");
    }

    TEST_F(FindTest, EmptyingTheSearchKeepsCountForTheTaxonShownLast)
    {
        frmFind& find = Open();
        find.Text1->setText("Abi");
        find.Text1->clear();
        EXPECT_TRUE(Listed(find).isEmpty());
        EXPECT_EQ(Colour(6), kWhite);
        ASSERT_TRUE(find.Command3->isEnabled());
        find.List1_DblClick(); // with an empty search box: nothing
        EXPECT_EQ(program->st.Counts[1][6], 0);
        find.Command3->click();
        EXPECT_EQ(program->st.Counts[1][6], 1);
    }

    TEST_F(FindTest, CountIsNeverOfferedInEditMode)
    {
        program->st.AmendMode = true;
        frmFind& find = Open();
        find.Text1->setText("Abies");
        EXPECT_EQ(find.FoundTaxon, 6);
        EXPECT_FALSE(find.Command3->isEnabled());
        find.SelectTaxon();
        EXPECT_EQ(program->st.Counts[1][6], 0);
        EXPECT_NE(program->FindIfLoaded(), nullptr);
        program->st.AmendMode = false;
    }

    TEST_F(FindTest, CloseGivesTheCountingWindowItsColoursBack)
    {
        Stroke(Qt::Key_Q); // taxon 1 highlighted
        ASSERT_EQ(Colour(1), CountingView::kStrokeColour);
        frmFind& find = Open();
        find.Text1->setText("Pinus");
        EXPECT_EQ(Colour(1), kWhite);
        EXPECT_EQ(Colour(2), frmFind::kFoundColour);
        find.Command2->click();
        QApplication::processEvents();
        EXPECT_EQ(program->FindIfLoaded(), nullptr);
        EXPECT_TRUE(w().isEnabled());
        EXPECT_EQ(Colour(1), CountingView::kStrokeColour);
        EXPECT_EQ(Colour(2), kWhite);
        EXPECT_EQ(w().SSTab1->currentIndex(), 0);
        EXPECT_EQ(program->st.Counts[1][2], 0);
    }

    TEST_F(FindTest, AnOutOfDateSampleAsksFirstAndNoCountsNothing)
    {
        SheetState& st = program->st;
        st.SampleHead[1][1] = "2"; // not the newest sample
        st.SampleJustChanged = true;
        platform.queueAnswer(MsgAnswer::No);
        frmFind& find = Open();
        find.Text1->setText("Abies");
        find.Command3->click();
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().title, "Warning!!");
        EXPECT_EQ(st.Counts[1][6], 0);
        EXPECT_TRUE(w().isEnabled());
    }

} // namespace
} // namespace bf
