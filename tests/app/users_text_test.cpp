// What the windows show of a user's text: a name longer than its box shows its start in every box
// the program fills, and an "&" in a name reads as written, with no shortcut made of it.
#include "app/Program.h"
#include "counting/Totals.h"
#include "counting/window/CountingWindow.h"
#include "datasheet/SheetState.h"
#include "diagram/window/DiagramWindow.h"
#include "dialogs/SubtotalWindow.h"
#include "support/ProgramTest.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace bf {
namespace {

    const QString kLong = QStringLiteral("Corylus avellana type, pollen grains");

    // What a button, tick box or menu item shows of its caption: "&&" is one "&", a lone "&"
    // marks the shortcut letter and is not shown.
    QString Shown(const QString& caption)
    {
        QString out;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == u'&') {
                if (i + 1 < caption.size() && caption[i + 1] == u'&')
                    out += u'&', ++i;
                continue;
            }
            out += caption[i];
        }
        return out;
    }

    class UsersText : public test::ProgramTest {
    protected:
        SheetState& st() { return program->st; }

        // Two samples; the given names for taxa 1 and 2 and for the samples.
        void TwoSamples(const QString& taxon1, const QString& taxon2, const QString& sample)
        {
            CountingWindow& w = StartCounting();
            st().NumSamples = st().MaxSerial = st().CurSample = 2;
            for (int s = 1; s <= 2; ++s) {
                st().SampleHead[s][0] = st().SampleHead[s][2] = sample + QString::number(s);
                st().SampleHead[s][1] = QString::number(s);
                st().Counts[s][1] = 3 + s;
                st().Counts[s][2] = 5;
                st().ParVal[s][1] = kLong;
            }
            st().KeyTable[4][1] = taxon1;
            st().KeyTable[4][2] = taxon2;
            w.engine.RecountTotals(TotalsCause::Shown);
            w.samples.FillSampleList();
            w.ShowSample();
        }
    };

    TEST_F(UsersText, LongNamesShowTheirStartInEveryBoxTheProgramFills)
    {
        TwoSamples(kLong, kLong, kLong);
        CountingWindow& w = program->Counting();
        st().KeyTable[4][135] = kLong;
        w.board.ShowTaxon(135);
        auto expectStarts = [&](const char* after) {
            SCOPED_TRACE(after);
            for (int k = 0; k <= kTaxa; ++k)
                EXPECT_EQ(w.NameBox(k)->cursorPosition(), 0) << k;
            EXPECT_EQ(w.parameterBoxes[1]->cursorPosition(), 0);
        };
        expectStarts("shown");
        w.samples.sampleChosen(0); // the same names are written again
        expectStarts("another sample");
        w.modifyButton->click();
        w.editMode.MoveSource = 135;
        w.editMode.TransferTaxa(100);
        expectStarts("a move");

        // Typing is unchanged: the box typed in keeps its caret after what was typed.
        QLineEdit* box = w.board.NameBox(1);
        box->setFocus(Qt::MouseFocusReason);
        box->end(false);
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(box, &typed);
        EXPECT_EQ(box->text(), kLong + QLatin1Char('x'));
        EXPECT_EQ(box->cursorPosition(), box->text().size());
        EXPECT_EQ(st().KeyTable[4][1], kLong + QLatin1Char('x'));

        st().Header[2][2] = kLong;
        w.resumeButton->click();
        w.subtotalSettingsAction->trigger();
        SubtotalWindow* subtotal = program->SubtotalIfLoaded();
        ASSERT_NE(subtotal, nullptr);
        EXPECT_EQ(subtotal->groupNameBoxes[1]->text(), kLong);
        EXPECT_EQ(subtotal->groupNameBoxes[1]->cursorPosition(), 0);
    }

    TEST_F(UsersText, AnAmpersandInANameReadsAsWrittenAndMakesNoShortcut)
    {
        const QString acute = QString::fromUtf8("\xc3\xa9&");
        TwoSamples(acute, QStringLiteral("Pinu&s"), QStringLiteral("A&B "));
        CountingWindow& w = program->Counting();
        st().Header[2][2] = QStringLiteral("R&D");
        w.fileDisplay.ShowSubtotalNames();
        EXPECT_EQ(Shown(w.percentSub1Action->text()), "% by R&D");
        EXPECT_TRUE(QKeySequence::mnemonic(w.percentSub1Action->text()).isEmpty());

        w.subtotalSettingsAction->trigger();
        SubtotalWindow& sub = *program->SubtotalIfLoaded();
        ASSERT_TRUE(test::ActivateWindow(&sub));
        EXPECT_EQ(Shown(sub.memberChecks[1]->text()), acute);
        EXPECT_EQ(Shown(sub.memberChecks[2]->text()), "Pinu&s");
        for (int k : { 1, 2 })
            EXPECT_TRUE(sub.memberChecks[k]->shortcut().isEmpty()) << k;
        // Alt+S ticks no box.
        EXPECT_FALSE(test::SendKey(sub.memberChecks[5], true, Qt::Key_S, Qt::AltModifier));
        test::SendKey(sub.memberChecks[5], false, Qt::Key_S, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_FALSE(sub.memberChecks[2]->isChecked());
        EXPECT_EQ(st().KeyTable[2][2], "0");
        sub.onOkClicked();

        program->LaunchDiagram(3);
        DiagramWindow* diagram = program->DiagramIfLoaded();
        ASSERT_NE(diagram, nullptr);
        EXPECT_EQ(Shown(diagram->targetLineCheck->text()), "A&B 2");
        EXPECT_EQ(Shown(diagram->basisSub1Action->text()), "R&D");
        EXPECT_TRUE(diagram->targetLineCheck->shortcut().isEmpty());
    }

} // namespace
} // namespace bf
