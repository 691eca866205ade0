// The fixture of tests that run whole counting sessions: the program started on a fixed clock,
// its counting window active with the focus in its focus sink, and the analyst's steps.
#pragma once

#include "counting/window/CountingWindow.h"
#include "dialogs/NextSampleWindow.h"
#include "support/ProgramTest.h"
#include "support/SendKeys.h"
#include "support/SheetTestUtil.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace bf::test {

class SessionTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        platform.setNow(FixedNow());
        StartProgram();
        ActivateWindow(&w());
        w().FocusBack();
    }

    CountingWindow& w() { return program->Counting(); }

    // Next sample through the menu, named `name`, with a note and a first parameter.
    void NextSample(const QString& name, const QString& note, const QString& par1)
    {
        w().samples.nextSampleAsked(NextSampleFrom::Menu);
        NextSampleWindow* next = program->NextSampleIfLoaded();
        ASSERT_NE(next, nullptr);
        next->sampleNameBox->setText(name);
        next->noteBox->setPlainText(note);
        next->parameterBoxes[1]->setText(par1);
        next->onOkClicked();
        QApplication::processEvents();
        w().FocusBack();
    }

    // Strokes of a key pressed and released in the counting window as the window system
    // delivers them; the repeat lock ends after each.
    void Stroke(int key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            QWidget* target = w().focusWidget() ? w().focusWidget() : w().focusSinkBox;
            EXPECT_FALSE(SendKey(target, true, key)) << "a shortcut ran";
            EXPECT_FALSE(SendKey(target, false, key)) << "a shortcut ran";
            if (w().keys.repeatLockTimer.isActive())
                w().keys.repeatLockEnded();
        }
    }
};

} // namespace bf::test
