// Undo, the alarm basis and the "%" button of the counting window.
#include "counting/window/CountingControls.h"

#include "counting/window/CountingWindow.h"
#include "datasheet/SheetState.h"

#include <QAction>
#include <QRadioButton>
#include <QSignalBlocker>

namespace bf {

CountingControls::CountingControls(CountingWindow& window)
    : w(window)
{
}

// The window is the connections' receiver, so its destruction cuts them as it does its own.
void CountingControls::Wire()
{
    QObject::connect(w.undoAction, &QAction::triggered, &w, [this] { Undo(); });
    for (int i = 0; i < 3; ++i) {
        QObject::connect(w.basisOptions[i], &QRadioButton::toggled, &w, [this, i](bool on) {
            if (on)
                basisChosen(i);
        });
    }
}

void CountingControls::Undo()
{
    w.keys.Run([this] { w.engine.Undo(); });
}

void CountingControls::basisChosen(int Index)
{
    if (Index < 0 || Index > 2)
        return;
    QRadioButton* option = w.basisOptions[Index];
    if (!option->isChecked()) {
        const QSignalBlocker quiet(option);
        option->setChecked(true);
    }
    w.keys.Run([&] { w.engine.ChooseBasis(Index); });
    w.board.ShowBasisMarks();
}

void CountingControls::percentButtonPressed()
{
    if (!w.st.View.PercentShown)
        w.keys.Run([this] { w.engine.PercentViewOn(); });
}

void CountingControls::percentButtonReleased()
{
    if (w.st.View.PercentShown)
        w.keys.Run([this] { w.engine.PercentViewOff(); });
}

} // namespace bf
