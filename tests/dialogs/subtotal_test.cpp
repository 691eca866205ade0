// The subtotal editor: tick boxes placed like the pad, memberships written at once, the totals
// and the Save command following, Cancel restoring memberships, renames reaching the labels.
#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "dialogs/PadPlaces.h"
#include "dialogs/SubtotalWindow.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <gtest/gtest.h>
#include <map>

namespace bf {
namespace {

    class SubtotalTest : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            platform.setNow(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
            platform.setScreenSize(QSize(1600, 1000));
            start();
        }
        void start()
        {
            program = std::make_unique<Program>(platform);
            program->Start();
            st().KeyTable[4][1] = QStringLiteral("Pinus");
            st().Counts[st().CurSample][1] = 3;
            st().Counts[st().CurSample][2] = 5;
        }

        SheetState& st() { return program->st; }
        CountingWindow& main() { return program->Counting(); }
        SubtotalWindow& open()
        {
            main().subtotalSettingsAction->trigger();
            SubtotalWindow* w = program->SubtotalIfLoaded();
            EXPECT_NE(w, nullptr);
            return *w;
        }
        QPoint marker(int place, int page)
        {
            const TwipsRect m = SubtotalMarker(place, page);
            return QPoint(Px(m.left), Px(m.top));
        }
    };

    TEST_F(SubtotalTest, TheMenuOpensTheWindowWithOneTickBoxPerTaxonAtItsPlace)
    {
        SubtotalWindow& w = open();
        EXPECT_EQ(w.windowTitle(), "Subtotal setting");
        EXPECT_EQ(w.parentWidget(), nullptr);
        EXPECT_FALSE(main().isEnabled());
        EXPECT_TRUE(w.subtotalOptions[1]->isChecked());
        EXPECT_EQ(w.memberChecks[1]->text(), "Pinus");
        EXPECT_EQ(w.memberChecks[12]->text(), "12: ---");
        // Identity map: key index 1 at the left of the third row of the "Neutral" block, 91 at
        // the same place of the "Shift 1 and 2" frame.
        EXPECT_EQ(w.memberChecks[1]->pos(), marker(1, 0));
        EXPECT_EQ(w.memberChecks[91]->pos(), marker(1, 2));
        EXPECT_GT(w.memberChecks[1]->y(), w.pageFrames[0]->y());
        EXPECT_LT(w.memberChecks[91]->y(), w.pageFrames[1]->y());
    }

    TEST_F(SubtotalTest, EveryTaxonFollowsItsCounterKeyUnderAnotherMap)
    {
        folder.setKeyField(1, 2, QStringLiteral("2"));
        folder.setKeyField(2, 2, QStringLiteral("1"));
        start();
        SubtotalWindow& w = open();
        EXPECT_EQ(w.memberChecks[2]->pos(), marker(1, 0));
        EXPECT_EQ(w.memberChecks[1]->pos(), marker(2, 0));
        EXPECT_EQ(w.memberChecks[47]->pos(), marker(1, 1));
    }

    // A tick is a membership at once: the totals follow, Save is offered, closing asks.
    TEST_F(SubtotalTest, ATickJoinsTheGroupAndEnablesSave)
    {
        SubtotalWindow& w = open();
        ASSERT_FALSE(main().fileCommands.SaveOffered());
        w.memberChecks[1]->click();
        EXPECT_EQ(st().KeyTable[2][1], "1");
        EXPECT_EQ(st().KeyTable[3][1], "0");
        EXPECT_EQ(st().View.Total[1], 3);
        EXPECT_EQ(main().totalBoxes[1]->text(), "3");
        EXPECT_TRUE(main().fileCommands.SaveOffered());
        w.subtotalOptions[2]->click();
        EXPECT_FALSE(w.memberChecks[1]->isChecked());
        w.memberChecks[2]->click();
        EXPECT_EQ(st().KeyTable[3][2], "1");
        EXPECT_EQ(st().KeyTable[2][2], "0");
        EXPECT_EQ(st().View.Total[2], 5);
        w.okButton->click();
        QApplication::processEvents();
        EXPECT_TRUE(main().isEnabled());
        platform.queueAnswer(MsgAnswer::Cancel);
        main().close();
        ASSERT_FALSE(platform.boxes.isEmpty());
        EXPECT_TRUE(platform.lastBox().text.startsWith("Do you want to save the changes"));
    }

    TEST_F(SubtotalTest, SelectAllAndClearSetTheChosenGroupOnly)
    {
        SubtotalWindow& w = open();
        w.subtotalOptions[2]->click();
        w.selectAllButton->click();
        for (int k = 1; k <= kTaxa; ++k) {
            EXPECT_EQ(st().KeyTable[3][k], "1") << k;
            EXPECT_EQ(st().KeyTable[2][k], "0") << k;
            EXPECT_TRUE(w.memberChecks[k]->isChecked());
        }
        EXPECT_EQ(st().View.Total[2], 8);
        w.clearButton->click();
        for (int k = 1; k <= kTaxa; ++k)
            EXPECT_EQ(st().KeyTable[3][k], "0") << k;
        EXPECT_EQ(st().View.Total[2], 0);
    }

    TEST_F(SubtotalTest, CancelRestoresMembershipsAndKeepsNewNames)
    {
        st().KeyTable[2][5] = QStringLiteral("1");
        SubtotalWindow& w = open();
        w.clearButton->click();
        w.memberChecks[1]->click();
        w.groupNameBoxes[1]->setText(QStringLiteral("Pollen"));
        EXPECT_EQ(main().totalLabels[1]->text(), "Pollen:");
        EXPECT_EQ(main().percentSub1Action->text(), "% by Pollen");
        EXPECT_EQ(main().percentAllAction->text(), "% by All total");
        w.cancelButton->click();
        QApplication::processEvents();
        EXPECT_EQ(st().KeyTable[2][5], "1");
        EXPECT_EQ(st().KeyTable[2][1], "0");
        EXPECT_EQ(st().Header[2][2], "Pollen");
        EXPECT_EQ(program->SubtotalIfLoaded(), nullptr);
        EXPECT_TRUE(main().isEnabled());
    }

    // Cancel puts back both groups, whichever is shown: Subtotal-2 edited, Subtotal-1 shown.
    TEST_F(SubtotalTest, CancelRestoresSubtotal2MembershipsToo)
    {
        st().KeyTable[3][7] = QStringLiteral("1");
        st().KeyTable[2][8] = QStringLiteral("1");
        SubtotalWindow& w = open();
        w.subtotalOptions[2]->click();
        w.clearButton->click(); // Subtotal-2 cleared
        w.memberChecks[3]->click();
        ASSERT_EQ(st().KeyTable[3][3], "1");
        ASSERT_EQ(st().KeyTable[3][7], "0");
        w.subtotalOptions[1]->click();
        w.memberChecks[9]->click();
        w.cancelButton->click();
        QApplication::processEvents();
        for (int k = 1; k <= kTaxa; ++k) {
            EXPECT_EQ(st().KeyTable[3][k], k == 7 ? "1" : "0") << k;
            EXPECT_EQ(st().KeyTable[2][k], k == 8 ? "1" : "0") << k;
        }
        EXPECT_EQ(st().View.Total[2], 0);
    }

    TEST_F(SubtotalTest, TheCloseBoxKeepsTheChanges)
    {
        SubtotalWindow& w = open();
        w.memberChecks[3]->click();
        w.close();
        QApplication::processEvents();
        EXPECT_EQ(st().KeyTable[2][3], "1");
        EXPECT_TRUE(main().isEnabled());
    }

    TEST_F(SubtotalTest, AQuoteInANameIsRefusedByTheGuard)
    {
        SubtotalWindow& w = open();
        ASSERT_TRUE(test::ActivateWindow(&w));
        w.groupNameBoxes[2]->setFocus();
        w.groupNameBoxes[2]->setText(QString());
        QKeyEvent quote(QEvent::KeyPress, Qt::Key_Apostrophe, Qt::ShiftModifier, "\"");
        QApplication::sendEvent(w.groupNameBoxes[2], &quote);
        EXPECT_FALSE(w.groupNameBoxes[2]->text().contains('"'));
        EXPECT_FALSE(st().Header[3][2].contains('"'));
        ASSERT_FALSE(platform.boxes.isEmpty());
        EXPECT_EQ(platform.lastBox().title, "Caution!");
    }

    TEST_F(SubtotalTest, OkUnderlinesTheMembersOfTheChosenBasis)
    {
        main().basisOptions[1]->click(); // alarm basis "Subtotal-1"
        SubtotalWindow& w = open();
        w.memberChecks[2]->click();
        w.okButton->click();
        EXPECT_TRUE(main().board.NameBox(2)->font().underline());
        EXPECT_FALSE(main().board.NameBox(1)->font().underline());
    }

    // A tick box shows what fits of its taxon's name; a screen reader and the tooltip of a cut
    // caption give the whole name, and no two different names read the same on screen: names
    // that would read alike cut at their end are cut in the middle and keep their ends.
    TEST_F(SubtotalTest, CutCaptionsReadApartAndNameTheWholeTaxon)
    {
        const std::map<int, QString> names = { { 2, "Quercus robur-type" },
            { 3, "Quercus type 31" }, { 4, "Cyperaceae undifferentiated A" },
            { 5, "Cyperaceae undifferentiated B" }, { 6, "Cyperaceae indeterminate" },
            { 7, "Cyperaceae undiff. indeterminate" }, { 8, "Corylus avellana-type grains" },
            { 9, "Poaceae undifferentiated" }, { 10, "Poaceae undifferentiated" },
            { 11, "T&lia cordata & platyphyllos" }, { 46, "Quercus robur-type" } };
        for (const auto& [k, name] : names)
            st().KeyTable[4][k] = name;
        SubtotalWindow& w = open();
        const QFontMetrics metrics = w.memberChecks[4]->fontMetrics();
        ASSERT_GT(metrics.horizontalAdvance("Cyperaceae undifferentiated"),
            w.memberChecks[4]->width()); // cut at the end, 4 and 5 would read the same

        const int beside = w.style()->pixelMetric(QStyle::PM_IndicatorWidth)
            + w.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing); // the tick's own room
        auto shown = [&](int k) { return w.memberChecks[k]->text().replace("&&", "&"); };
        for (int k = 1; k <= kTaxa; ++k) {
            SCOPED_TRACE(k);
            const QString whole = names.count(k) ? names.at(k)
                : k == 1                         ? QStringLiteral("Pinus")
                                                 : QStringLiteral("%1: ---").arg(k);
            QCheckBox* box = w.memberChecks[k];
            EXPECT_EQ(box->accessibleName(), whole);
            EXPECT_EQ(box->toolTip(), shown(k) == whole ? QString() : whole);
            EXPECT_LE(metrics.horizontalAdvance(shown(k)) + beside, box->width()); // it fits
            for (int j = 1; j < k; ++j) {
                if (w.memberChecks[j]->accessibleName() != whole)
                    EXPECT_NE(shown(j), shown(k)) << j;
            }
        }
        EXPECT_EQ(shown(1), "Pinus");
        EXPECT_EQ(shown(9), shown(10)); // one name twice reads the same twice
        EXPECT_EQ(shown(2), shown(46));
        for (int k : { 4, 5, 8 })
            EXPECT_NE(shown(k), names.at(k)) << k;
        // Cut in the middle where cutting the end would make them alike: their ends show.
        EXPECT_TRUE(shown(4).endsWith(" A"));
        EXPECT_TRUE(shown(5).endsWith(" B"));
        EXPECT_TRUE(shown(4).startsWith("C"));
        // Alike at both ends: each shows the words where it parts from the other.
        EXPECT_TRUE(shown(6).startsWith(QChar(0x2026) + QStringLiteral("ind")));
        EXPECT_TRUE(shown(7).startsWith(QChar(0x2026) + QStringLiteral("und")));
        // A cut name that reads like no other keeps its start.
        EXPECT_TRUE(shown(8).startsWith("Corylus"));
        EXPECT_TRUE(shown(8).endsWith(QChar(0x2026)));
    }

} // namespace
} // namespace bf
