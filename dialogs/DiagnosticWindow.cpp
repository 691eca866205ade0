// The diagnostic window, Tools > "Diagnose".
#include "DiagnosticWindow.h"

#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

namespace bf {

// HandBack::Nothing leaves the counting window as it is when this window closes. Only a reference
// to the state is kept, so the state must outlive the window.
DiagnosticWindow::DiagnosticWindow(const SheetState& state, DialogHost& programHost)
    : DialogWindow(programHost, HandBack::Nothing)
    , st(state)
{
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Px(4800), Px(3600));
    setAutoFillBackground(true);
}

void DiagnosticWindow::Print(const QString& line)
{
    // Appends the line and asks for a repaint; paintEvent redraws every stored line from the top.
    Printed << line;
    update();
}

void DiagnosticWindow::Cls()
{
    Printed.clear();
    update();
}

void DiagnosticWindow::onClicked()
{
    Print(st.DiagramOpen ? QStringLiteral("True") : QStringLiteral("False"));
}

void DiagnosticWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    const int step = fontMetrics().lineSpacing();
    // Line i has its baseline at i times lineSpacing plus ascent. With a spacing of 16 and an
    // ascent of 12, the baselines are 12, 28 and 44. Lines below the window's bottom edge are
    // drawn but cannot be seen.
    for (int i = 0; i < Printed.size(); ++i)
        p.drawText(0, step * i + fontMetrics().ascent(), Printed[i]);
}

void DiagnosticWindow::mousePressEvent(QMouseEvent* event)
{
    // Qt sends a press before a double click, so a double click first prints one more line and
    // then clears them all.
    if (event->button() == Qt::LeftButton)
        onClicked();
}

void DiagnosticWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        onDoubleClicked();
}

} // namespace bf
