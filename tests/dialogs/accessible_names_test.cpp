// What a screen reader hears of the dialog windows: every control it reaches is named for what
// it is for, and no two controls of a window share a name.
#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "dialogs/KeySettingsWindow.h"
#include "dialogs/NextSampleWindow.h"
#include "dialogs/RecognitionWindow.h"
#include "dialogs/SubtotalWindow.h"
#include "support/ProgramTest.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace bf {
namespace {

    // The name a screen reader gets for a widget.
    QString AccessibleName(QWidget* w)
    {
        // queryAccessibleInterface gives null when the widget has no accessible interface, and the
        // name is then an empty QString, which the caller reports as a missing name.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        return face ? face->text(QAccessible::Name) : QString();
    }

    // Whether the program hides the widget: a page of a tab control not shown is still reached.
    bool Hidden(QWidget* w, QWidget* window)
    {
        // Walks from the widget up through its parents, stopping short of the window, so the
        // window's own visibility never counts. A hidden widget whose parent is a QStackedWidget
        // is a page not shown at the moment; it is passed over so that the controls on the other
        // tabs are still checked.
        for (QWidget* at = w; at && at != window; at = at->parentWidget()) {
            if (at->isHidden() && !qobject_cast<QStackedWidget*>(at->parentWidget()))
                return true;
        }
        // No widget between the control and the window is hidden except stacked pages, so a screen
        // reader can reach the control.
        return false;
    }

    // Every control of `window` a screen reader reaches has a name, and none shares its name with
    // another; returns the names by control.
    QHash<QWidget*, QString> ExpectEveryControlNamedApart(QWidget* window)
    {
        // `names` maps each checked control to its name for the tests; `named` maps a name to the
        // control last seen with it, for catching duplicates.
        QHash<QWidget*, QString> names;
        QHash<QString, QWidget*> named;
        // findChildren searches all descendants, so controls inside group boxes and tab pages are
        // included.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(w);
            // A label is checked only when it shows a pixmap; a label of text names itself and is
            // skipped.
            const bool picture = label && !label->pixmap().isNull();
            // Only edit boxes, buttons of every kind (check boxes and radio buttons included),
            // plain text edits, progress bars, group boxes and picture labels are checked, and
            // only those the program does not hide.
            if (!(qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w)
                    || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QProgressBar*>(w)
                    || qobject_cast<QGroupBox*>(w) || picture)
                || Hidden(w, window))
                continue;
            const QString name = AccessibleName(w);
            names.insert(w, name);
            // A name of only spaces fails too; the class name and position tell which control
            // failed.
            EXPECT_FALSE(name.trimmed().isEmpty())
                << w->metaObject()->className() << " at " << w->x() << "," << w->y();
            // An empty name is already reported above, so it is not reported a second time as
            // shared.
            if (QWidget* other = named.value(name); other && !name.isEmpty())
                ADD_FAILURE() << "two controls are named \"" << name.toStdString() << "\"";
            named.insert(name, w);
        }
        return names;
    }

    class AccessibleNamesTest : public test::ProgramTest {
    protected:
        void SetUp() override
        {
            ProgramTest::SetUp();
            platform.setScreenSize(QSize(1600, 1000));
            program = std::make_unique<Program>(platform);
            program->Start();
            // Every test needs key settings read from the file; without them the test stops here.
            ASSERT_TRUE(program->st.KeySettingOK);
        }
        CountingWindow& main() { return program->Counting(); }
    };

    TEST_F(AccessibleNamesTest, TheRecognitionWindowNamesEachKeyCodeBoxByItsKey)
    {
        main().initialiseAction->trigger();
        RecognitionWindow* w = program->RecognitionIfLoaded();
        ASSERT_NE(w, nullptr);
        const QHash<QWidget*, QString> names = ExpectEveryControlNamedApart(w);
        // The expected names in the order of `keyCodeBoxes`: box i must be named "Key code: "
        // followed by keys[i].
        const char* const keys[12] = { "Shift", "Ctrl", "Delete", "Backspace", "Esc", "Enter",
            "Space", "F1", "Left arrow", "Up arrow", "Right arrow", "Down arrow" };
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(names.value(w->keyCodeBoxes[i]), QStringLiteral("Key code: ") + keys[i]);
        EXPECT_EQ(names.value(w->keyboardImage), "Keyboard");
        EXPECT_EQ(names.value(w->okButton), "OK");
    }

    TEST_F(AccessibleNamesTest, TheSubtotalWindowNamesItsNameBoxesAndEachTickBoxByItsTaxon)
    {
        // The name contains spaces and an ampersand; the tick box of key index 3 must carry it
        // exactly as stored.
        program->st.KeyTable[4][3] = QStringLiteral("Corylus avellana-type & more");
        main().subtotalSettingsAction->trigger();
        SubtotalWindow* w = program->SubtotalIfLoaded();
        ASSERT_NE(w, nullptr);
        const QHash<QWidget*, QString> names = ExpectEveryControlNamedApart(w);
        EXPECT_EQ(names.value(w->groupNameBoxes[1]), "Name of Subtotal-1");
        EXPECT_EQ(names.value(w->groupNameBoxes[2]), "Name of Subtotal-2");
        EXPECT_EQ(names.value(w->subtotalOptions[2]), "Subtotal-2");
        EXPECT_EQ(names.value(w->memberChecks[3]), "Corylus avellana-type & more");
        // Key index 12 gets no name from the test, and its tick box is expected as "12: ---".
        EXPECT_EQ(names.value(w->memberChecks[12]), "12: ---");
        EXPECT_EQ(names.value(w->pageFrames[2]), "Shift 1 and 2");
    }

    TEST_F(AccessibleNamesTest, TheKeySettingsWindowNamesEveryBoxOfItsMaps)
    {
        main().keySettingsAction->trigger();
        KeySettingsWindow* w = program->KeySettingsIfLoaded();
        ASSERT_NE(w, nullptr);
        const QHash<QWidget*, QString> names = ExpectEveryControlNamedApart(w);
        // Counter keys are named by number, while boxes 48 and 49 are named by their function
        // ("Shift-1 (second)", "Undo").
        EXPECT_EQ(names.value(w->labelBoxes[12]), "Key: counter key 12");
        EXPECT_EQ(names.value(w->codeBoxes[12]), "Key code: counter key 12");
        EXPECT_EQ(names.value(w->placeBoxes[12]), "Key number: place 12");
        EXPECT_EQ(names.value(w->labelBoxes[49]), "Key: Undo");
        EXPECT_EQ(names.value(w->codeBoxes[48]), "Key code: Shift-1 (second)");
        EXPECT_EQ(names.value(w->functionalKeyBoxes[2]), "Undo key");
        EXPECT_EQ(names.value(w->functionalKeyBoxes[4]), "F1 key");
    }

    TEST_F(AccessibleNamesTest, TheNextSampleWindowNamesEachValueBoxByItsParameter)
    {
        // The parameter name ends in a colon, and the value box is expected to be named without
        // it.
        program->st.ParName[2] = QStringLiteral("Depth below surface (cm):");
        main().samples.nextSampleAsked(NextSampleFrom::Menu);
        NextSampleWindow* w = program->NextSampleIfLoaded();
        ASSERT_NE(w, nullptr);
        const QHash<QWidget*, QString> names = ExpectEveryControlNamedApart(w);
        EXPECT_EQ(names.value(w->sampleNameBox), "Name of the next sample");
        EXPECT_EQ(names.value(w->noteBox), "Note");
        EXPECT_EQ(names.value(w->formFrame), "Next sample");
        EXPECT_EQ(names.value(w->parameterBoxes[2]), "Depth below surface (cm)");
    }

} // namespace
} // namespace bf
