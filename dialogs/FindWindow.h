// The find window: lists the taxa whose names begin with what is typed, shows where the chosen
// one sits (its boxes in the counting window, its page, its key on a picture of the pad) and
// counts one specimen of it.
#pragma once

#include "dialogs/DialogWindow.h"

#include <QColor>
#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace bf {

class DialogHost;
struct SheetState;

class FindWindow : public DialogWindow {
    Q_OBJECT
public:
    static constexpr QRgb kPlaceColour = 0xFF7F00; // RGB(255,127,0)
    static constexpr QRgb kModifierColour = 0xFF7F00;
    static constexpr QRgb kFoundColour = 0xFFD27F; // RGB(255,210,127)

    FindWindow(SheetState& state, DialogHost& host);

    std::array<QLabel*, 2> searchCaptions {}; // "Find what:", "Items found:"
    QLineEdit* searchBox = nullptr; // search box
    QListWidget* matchList = nullptr; // matching names
    QGroupBox* padFrame = nullptr; // the picture of the pad
    std::array<QPushButton*, 52> padKeys {}; // pad places 1..45, 46..50 the functional keys
    QPushButton* countButton = nullptr; // "Count"
    QPushButton* closeButton = nullptr; // "Close"

    // Key index of the taxon last shown; 0 until one is.
    int FoundTaxon = 0;
    std::array<quint32, 136> SavedColor {}; // name box colours of the counting window at loading

    void Display(); // shows the taxon selected in the list
    static QString Capitalise(const QString& s); // first letter a-z upper-cased
    void SelectTaxon(); // counts one specimen of FoundTaxon and closes the window

    void onLoad();
    void searchEdited(); // the search
    void matchChosen() { Display(); }
    void matchDoubleClicked();
    void onPadKeyClicked(); // the pad picture takes no input
    void onCloseClicked(); // "Close"
    void onCountClicked() { SelectTaxon(); } // "Count"

protected:
    void Closing() override;

private:
    void BuildControls();
    void BuildPad();
    void ResetPictures(); // neutral pad, white taxon boxes in the counting window
    void LightPlaceOf(int keyIndex);
    void LightModifiers(int keyIndex);
    void SetButtonColour(int i, const QColor& colour);
    SheetState& st;
};

} // namespace bf
