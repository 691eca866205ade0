// A window the program opens over the counting window, and what its closing hands back.
#pragma once

#include <QWidget>

class QCloseEvent;

namespace bf {

class DialogHost;

// However the dialog goes (OK, Cancel, its close box, the program unloading every window), its
// closing runs the dialog's own last steps, hands the counting window back as the dialog says,
// and tells the program it is gone, in that order.
class DialogWindow : public QWidget {
    Q_OBJECT
public:
    // What the counting window gets back: nothing (the dialog gives back what it took itself),
    // enabled and shown, or enabled and shown with the keyboard in its focus sink.
    enum class HandBack { Nothing, Shown, ShownWithFocus };

    DialogWindow(DialogHost& host, HandBack handBack);

protected:
    // The dialog's own last steps, before the hand-back.
    virtual void Closing() { }
    void closeEvent(QCloseEvent* event) final;

    DialogHost& host;

private:
    HandBack handBack_;
};

} // namespace bf
