// The diagnostic window: prints on itself whether the diagram window is open.
#pragma once

#include "dialogs/DialogWindow.h"

#include <QStringList>
#include <QWidget>

namespace bf {

class DialogHost;
struct SheetState;

class DiagnosticWindow : public DialogWindow {
    Q_OBJECT
public:
    DiagnosticWindow(const SheetState& state, DialogHost& host);

    // The lines printed on the window, top to bottom.
    QStringList Printed;
    void Print(const QString& line);
    void Cls(); // clears the window

    void onClicked(); // prints "True" or "False": is the diagram window open
    void onDoubleClicked() { Cls(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const SheetState& st;
};

} // namespace bf
