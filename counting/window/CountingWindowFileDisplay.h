// The counting window's side of the sheet's file commands: the controls a command brings up to
// date once the tables changed (busy pointer and progress bar, title, boxes, enable states).
#pragma once

#include "counting/window/SheetFileCommands.h"

namespace bf {

class CountingWindow;

class CountingWindowFileDisplay : public SheetFileDisplay {
public:
    explicit CountingWindowFileDisplay(CountingWindow& window)
        : w(window)
    {
    }

    // Subtotal names on the total labels and the percentage-table menu items.
    void ShowSubtotalNames();

    void BusyStart(int maximum) override;
    void BusyStep(int value) override;
    void BusyEnd() override;
    void FinishFocusedEdit() override;
    void FocusBack() override;
    void Enable() override;
    void ShowWindow() override;
    void ShowView() override;
    void RecordHistory(const QString& text) override;
    void ChooseBasis(int basis) override;
    // A sheet without a file of its own shows the program's name alone: "Brackenfold 3.2.5",
    // else "Brackenfold 3.2.5 - [site]".
    void ShowFileTitle() override;
    void ShowFileLocation() override; // the path broken into at most three lines
    void ShowDates() override;
    void OfferSaveCopy() override;
    void ShowOpenedSheet(int samplesRead) override;
    void ShowRevertedSheet() override;
    void ItaliciseGenera() override;
    void ClearUnderlines() override;
    void PrepareNewSheet() override;
    void ShowNewSheet() override;
    void ShowNewSheetCommands() override;
    void NumberKeyLabels() override;
    void ArrangeBoxes() override;
    void CompleteBoard() override;
    void OfferFavorite(bool loaded) override;

private:
    CountingWindow& w;
};

} // namespace bf
