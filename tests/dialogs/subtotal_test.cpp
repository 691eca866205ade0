// The subtotal editor: tick boxes placed like the pad, memberships written at once, the totals
// and the Save command following, Cancel restoring memberships, renames reaching the labels.
#include "app/Program.h"
#include "counting/PadPlaces.h"
#include "counting/window/frmMain.h"
#include "dialogs/frmSubtotal.h"
#include "platform/ScriptedPlatform.h"
#include "platform/Twips.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTest.h"
#include "support/SendKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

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
        frmMain& main() { return program->Main(); }
        frmSubtotal& open()
        {
            main().mnuSubtotal->trigger();
            frmSubtotal* w = program->SubtotalIfLoaded();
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
        frmSubtotal& w = open();
        EXPECT_EQ(w.windowTitle(), "Subtotal setting");
        EXPECT_EQ(w.parentWidget(), nullptr);
        EXPECT_FALSE(main().isEnabled());
        EXPECT_TRUE(w.Option1[1]->isChecked());
        EXPECT_EQ(w.Check1[1]->text(), "Pinus");
        EXPECT_EQ(w.Check1[12]->text(), "12: ---");
        // Identity map: key index 1 at the left of the third row of the "Neutral" block, 91 at
        // the same place of the "Shift 1 and 2" frame.
        EXPECT_EQ(w.Check1[1]->pos(), marker(1, 0));
        EXPECT_EQ(w.Check1[91]->pos(), marker(1, 2));
        EXPECT_GT(w.Check1[1]->y(), w.Frame1[0]->y());
        EXPECT_LT(w.Check1[91]->y(), w.Frame1[1]->y());
    }

    TEST_F(SubtotalTest, EveryTaxonFollowsItsCounterKeyUnderAnotherMap)
    {
        folder.setKeyField(1, 2, QStringLiteral("2"));
        folder.setKeyField(2, 2, QStringLiteral("1"));
        start();
        frmSubtotal& w = open();
        EXPECT_EQ(w.Check1[2]->pos(), marker(1, 0));
        EXPECT_EQ(w.Check1[1]->pos(), marker(2, 0));
        EXPECT_EQ(w.Check1[47]->pos(), marker(1, 1));
    }

    // A tick is a membership at once: the totals follow, Save is offered, closing asks.
    TEST_F(SubtotalTest, ATickJoinsTheGroupAndEnablesSave)
    {
        frmSubtotal& w = open();
        ASSERT_FALSE(main().SaveButtonEnabled());
        w.Check1[1]->click();
        EXPECT_EQ(st().KeyTable[2][1], "1");
        EXPECT_EQ(st().KeyTable[3][1], "0");
        EXPECT_EQ(st().View.Total[1], 3);
        EXPECT_EQ(main().Text3[1]->text(), "3");
        EXPECT_TRUE(main().SaveButtonEnabled());
        w.Option1[2]->click();
        EXPECT_FALSE(w.Check1[1]->isChecked());
        w.Check1[2]->click();
        EXPECT_EQ(st().KeyTable[3][2], "1");
        EXPECT_EQ(st().KeyTable[2][2], "0");
        EXPECT_EQ(st().View.Total[2], 5);
        w.Command1->click();
        QApplication::processEvents();
        EXPECT_TRUE(main().isEnabled());
        platform.queueAnswer(MsgAnswer::Cancel);
        main().close();
        ASSERT_FALSE(platform.boxes.isEmpty());
        EXPECT_TRUE(platform.lastBox().text.startsWith("Do you want to save the changes"));
    }

    TEST_F(SubtotalTest, SelectAllAndClearSetTheChosenGroupOnly)
    {
        frmSubtotal& w = open();
        w.Option1[2]->click();
        w.Command2[1]->click();
        for (int k = 1; k <= kTaxa; ++k) {
            EXPECT_EQ(st().KeyTable[3][k], "1") << k;
            EXPECT_EQ(st().KeyTable[2][k], "0") << k;
            EXPECT_TRUE(w.Check1[k]->isChecked());
        }
        EXPECT_EQ(st().View.Total[2], 8);
        w.Command2[0]->click();
        for (int k = 1; k <= kTaxa; ++k)
            EXPECT_EQ(st().KeyTable[3][k], "0") << k;
        EXPECT_EQ(st().View.Total[2], 0);
    }

    TEST_F(SubtotalTest, CancelRestoresMembershipsAndKeepsNewNames)
    {
        st().KeyTable[2][5] = QStringLiteral("1");
        frmSubtotal& w = open();
        w.Command2[0]->click();
        w.Check1[1]->click();
        w.Text1[1]->setText(QStringLiteral("Pollen"));
        EXPECT_EQ(main().Label2[1]->text(), "Pollen:");
        EXPECT_EQ(main().mnuPercentSub1->text(), "% by Pollen");
        EXPECT_EQ(main().mnuPercentAll->text(), "% by All total");
        w.Command3->click();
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
        frmSubtotal& w = open();
        w.Option1[2]->click();
        w.Command2[0]->click(); // Subtotal-2 cleared
        w.Check1[3]->click();
        ASSERT_EQ(st().KeyTable[3][3], "1");
        ASSERT_EQ(st().KeyTable[3][7], "0");
        w.Option1[1]->click();
        w.Check1[9]->click();
        w.Command3->click();
        QApplication::processEvents();
        for (int k = 1; k <= kTaxa; ++k) {
            EXPECT_EQ(st().KeyTable[3][k], k == 7 ? "1" : "0") << k;
            EXPECT_EQ(st().KeyTable[2][k], k == 8 ? "1" : "0") << k;
        }
        EXPECT_EQ(st().View.Total[2], 0);
    }

    TEST_F(SubtotalTest, TheCloseBoxKeepsTheChanges)
    {
        frmSubtotal& w = open();
        w.Check1[3]->click();
        w.close();
        QApplication::processEvents();
        EXPECT_EQ(st().KeyTable[2][3], "1");
        EXPECT_TRUE(main().isEnabled());
    }

    TEST_F(SubtotalTest, AQuoteInANameIsRefusedByTheGuard)
    {
        frmSubtotal& w = open();
        ASSERT_TRUE(test::ActivateWindow(&w));
        w.Text1[2]->setFocus();
        w.Text1[2]->setText(QString());
        QKeyEvent quote(QEvent::KeyPress, Qt::Key_Apostrophe, Qt::ShiftModifier, "\"");
        QApplication::sendEvent(w.Text1[2], &quote);
        EXPECT_FALSE(w.Text1[2]->text().contains('"'));
        EXPECT_FALSE(st().Header[3][2].contains('"'));
        ASSERT_FALSE(platform.boxes.isEmpty());
        EXPECT_EQ(platform.lastBox().title, "Caution!");
    }

    TEST_F(SubtotalTest, OkUnderlinesTheMembersOfTheChosenBasis)
    {
        main().Option1[1]->click(); // alarm basis "Subtotal-1"
        frmSubtotal& w = open();
        w.Check1[2]->click();
        w.Command1->click();
        EXPECT_TRUE(main().Text1[2]->font().underline());
        EXPECT_FALSE(main().Text1[1]->font().underline());
    }

} // namespace
} // namespace bf
