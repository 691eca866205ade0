// The note on key settings: which Shift-1 and Shift-2 keys to choose, and checking every key.
#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace bf {

class DialogHost;

class frmNote : public QWidget {
    Q_OBJECT
public:
    explicit frmNote(DialogHost& host);

    QLabel* Label1 = nullptr; // "Useful information:"
    std::array<QPlainTextEdit*, 4> Text1 {}; // one paragraph each
    QPushButton* Command1 = nullptr; // "OK"

    void Command1_Click(); // closes the note

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DialogHost& host;
};

} // namespace bf
