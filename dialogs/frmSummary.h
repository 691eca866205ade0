// The summary window: the shown sample's counted taxa, from the most to the least frequent.
#pragma once

#include <QWidget>
#include <array>

class QPlainTextEdit;

namespace bf {

class DialogHost;
class Platform;
struct SheetState;

class frmSummary : public QWidget {
    Q_OBJECT
public:
    frmSummary(SheetState& state, Platform& platform, DialogHost& host);

    std::array<QPlainTextEdit*, 1> Text1 {};

    // The summary of the shown sample, written afresh.
    void FillSummary();

    void Form_MouseMove(int x, int y); // sizing pointers near the right and bottom edges
    void Form_Resize();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SheetState& st;
    Platform& platform;
    DialogHost& host;
};

} // namespace bf
