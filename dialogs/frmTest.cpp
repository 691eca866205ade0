// The diagnostic window, Tools > "Diagnose".
#include "frmTest.h"

#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

namespace bf {

frmTest::frmTest(const SheetState& state, DialogHost& programHost)
    : st(state)
    , host(programHost)
{
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Px(4800), Px(3600));
    setAutoFillBackground(true);
}

// Lines pile up in Printed; paintEvent draws all of them again from the top on each repaint.
void frmTest::Print(const QString& line)
{
    Printed << line;
    update();
}

void frmTest::Cls()
{
    Printed.clear();
    update();
}

void frmTest::Form_Click()
{
    // Each click adds one line with the sheet's DiagramOpen flag as "True" or "False".
    Print(st.DiagramOpen ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmTest::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    // Line i has its baseline at i line spacings plus the ascent: with spacing 16 and ascent 12,
    // the third line (i = 2) sits at y = 44.
    const int step = fontMetrics().lineSpacing();
    for (int i = 0; i < Printed.size(); ++i)
        p.drawText(0, step * i + fontMetrics().ascent(), Printed[i]);
}

void frmTest::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Form_Click();
}

// The second press of a double click arrives here instead of in mousePressEvent, so it reaches
// Form_DblClick and does not print a second line.
void frmTest::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Form_DblClick();
}

void frmTest::closeEvent(QCloseEvent* event)
{
    host.DialogClosed(this);
    QWidget::closeEvent(event);
}

} // namespace bf
