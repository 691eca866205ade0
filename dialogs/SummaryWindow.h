// The summary window: the shown sample's counted taxa, from the most to the least frequent.
#pragma once

#include "dialogs/DialogWindow.h"

#include <QWidget>
#include <array>

class QPlainTextEdit;

namespace bf {

class DialogHost;
class Platform;
struct SheetState;

class SummaryWindow : public DialogWindow {
    Q_OBJECT
public:
    SummaryWindow(SheetState& state, Platform& platform, DialogHost& host);

    QPlainTextEdit* summaryBox = nullptr; // the summary text

    // The summary of the shown sample, written afresh.
    void FillSummary();

    void onMouseMoved(int x, int y); // sizing pointers near the right and bottom edges
    void onResized();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void Closing() override;

private:
    SheetState& st;
    Platform& platform;
};

} // namespace bf
