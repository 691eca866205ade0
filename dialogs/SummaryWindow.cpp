// The summary window: one line per counted taxon, then "---"; the box follows the window.
#include "SummaryWindow.h"

#include "counting/SampleSummary.h"
#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "platform/Platform.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <cstdlib>

namespace bf {

SummaryWindow::SummaryWindow(SheetState& state, Platform& platformServices, DialogHost& programHost)
    : DialogWindow(programHost, HandBack::Nothing)
    , st(state)
    , platform(platformServices)
{
    setWindowTitle(QStringLiteral("Summary"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    summaryBox = new QPlainTextEdit(this);
    summaryBox->setGeometry(PxRect(120, 120, 3375, 4755));
    summaryBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    summaryBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    resize(Px(3375 + 360), Px(4755 + 645));
}

void SummaryWindow::FillSummary()
{
    summaryBox->clear();
    summaryBox->setPlainText(SummaryText(st, st.CurSample));
}

// x and y in pixels of the window's inside; the edges are 30 twips wide.
void SummaryWindow::onMouseMoved(int x, int y)
{
    const bool right = std::abs(Twips(x - width())) < 30;
    const bool bottom = std::abs(Twips(y - height())) < 30;
    if (right && bottom)
        platform.setPointer(Pointer::SizeNWSE);
    else if (right)
        platform.setPointer(Pointer::SizeWE);
    else if (bottom)
        platform.setPointer(Pointer::SizeNS);
    else
        platform.setPointer(Pointer::Arrow);
}

// The box keeps its margins: 360 twips narrower and 645 lower than the window's outer size.
void SummaryWindow::onResized()
{
    const QSize outer = frameGeometry().size();
    summaryBox->resize(std::max(0, outer.width() - Px(360)), std::max(0, outer.height() - Px(645)));
}

void SummaryWindow::mouseMoveEvent(QMouseEvent* event)
{
    onMouseMoved(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mouseMoveEvent(event);
}

void SummaryWindow::resizeEvent(QResizeEvent* event)
{
    onResized();
    QWidget::resizeEvent(event);
}

void SummaryWindow::Closing() { host.EnableCountingWindow(); }

} // namespace bf
