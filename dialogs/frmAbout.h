// The four about windows: the program, its special counting keyboard, and the history of the
// Quillpad QP-1 key pad and of the Dravlin R-47 keyboard. Each gives the counting window back
// when it closes, unless the program is closing.
#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QVBoxLayout;

namespace bf {

class DialogHost;
struct SheetState;

class frmAbout : public QWidget {
    Q_OBJECT
public:
    frmAbout(const QString& title, DialogHost& host);

protected:
    QLabel* AddText(const QString& text, bool heading = false);
    QLabel* AddPicture(const QImage& picture);
    void closeEvent(QCloseEvent* event) override;
    QVBoxLayout* layout_ = nullptr;

private:
    DialogHost& host;
};

// About > "Brackenfold 3.2".
class frmAboutBF1 : public frmAbout {
    Q_OBJECT
public:
    explicit frmAboutBF1(DialogHost& host);
    QLabel* Label1 = nullptr; // the program's name and version
    std::array<QLabel*, 1> Label2 {}; // "Produced by:"
    std::array<QLabel*, 2> Label3 {}; // where the latest version is, whom to contact
    void Form_Load(); // the colours of the heading, the caption and the two lines
};

// About > "History 1 (Quillpad QP-1)".
class frmAboutQP1 : public frmAbout {
    Q_OBJECT
public:
    explicit frmAboutQP1(DialogHost& host);
};

// About > "History 2 (Dravlin R-47)".
class frmAboutDravlin : public frmAbout {
    Q_OBJECT
public:
    explicit frmAboutDravlin(DialogHost& host);
};

// About > "Special Keyboard".
class frmAboutKeyboard : public frmAbout {
    Q_OBJECT
public:
    explicit frmAboutKeyboard(DialogHost& host);
};

} // namespace bf
