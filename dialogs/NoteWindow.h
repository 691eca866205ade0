// The note on key settings: which Shift-1 and Shift-2 keys to choose, and checking every key.
#pragma once

#include "dialogs/DialogWindow.h"

#include <QWidget>
#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace bf {

class DialogHost;

class NoteWindow : public DialogWindow {
    Q_OBJECT
public:
    explicit NoteWindow(DialogHost& host);

    QLabel* headingLabel = nullptr; // "Useful information:"
    std::array<QPlainTextEdit*, 4> paragraphBoxes {}; // one paragraph each
    QPushButton* okButton = nullptr; // "OK"

    void onOkClicked(); // closes the note

protected:
};

} // namespace bf
