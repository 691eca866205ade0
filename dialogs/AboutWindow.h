// The four about windows: the program, its special counting keyboard, and the history of the
// Quillpad QP-1 key pad and of the Dravlin R-47 keyboard. Each gives the counting window back
// when it closes, unless the program is closing.
#pragma once

#include "dialogs/DialogWindow.h"

#include <QWidget>
#include <array>

class QLabel;
class QVBoxLayout;

namespace bf {

class DialogHost;
struct SheetState;

class AboutWindow : public DialogWindow {
    Q_OBJECT
public:
    AboutWindow(const QString& title, DialogHost& host);

protected:
    QLabel* AddText(const QString& text, bool heading = false);
    QLabel* AddPicture(const QImage& picture);
    QVBoxLayout* layout_ = nullptr;
};

// About > "Brackenfold 3.2".
class ProgramAboutWindow : public AboutWindow {
    Q_OBJECT
public:
    explicit ProgramAboutWindow(DialogHost& host);
    QLabel* titleLabel = nullptr; // the program's name and version
    QLabel* producedByLabel = nullptr; // "Produced by:"
    std::array<QLabel*, 2> contactLabels {}; // where the latest version is, whom to contact
    void onLoad(); // the colours of the heading, the caption and the two lines
};

// About > "History 1 (Quillpad QP-1)".
class QuillpadAboutWindow : public AboutWindow {
    Q_OBJECT
public:
    explicit QuillpadAboutWindow(DialogHost& host);
};

// About > "History 2 (Dravlin R-47)".
class DravlinAboutWindow : public AboutWindow {
    Q_OBJECT
public:
    explicit DravlinAboutWindow(DialogHost& host);
};

// About > "Special Keyboard".
class SpecialKeyboardAboutWindow : public AboutWindow {
    Q_OBJECT
public:
    explicit SpecialKeyboardAboutWindow(DialogHost& host);
};

} // namespace bf
