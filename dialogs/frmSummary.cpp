// The summary window: one line per counted taxon, then "---"; the box follows the window.
#include "frmSummary.h"

#include "counting/SampleSummary.h"
#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "platform/Platform.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <cstdlib>

namespace bf {

frmSummary::frmSummary(SheetState& state, Platform& platformServices, DialogHost& programHost)
    : st(state)
    , platform(platformServices)
    , host(programHost)
{
    setWindowTitle(QStringLiteral("Summary"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    Text1[0] = new QPlainTextEdit(this);
    Text1[0]->setGeometry(PxRect(120, 120, 3375, 4755));
    Text1[0]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1[0]->setLineWrapMode(QPlainTextEdit::NoWrap);
    resize(Px(3375 + 360), Px(4755 + 645));
}

void frmSummary::FillSummary()
{
    Text1[0]->clear();
    Text1[0]->setPlainText(SummaryText(st, st.CurSample));
}

// x and y in pixels of the window's inside; the edges are 30 twips wide.
void frmSummary::Form_MouseMove(int x, int y)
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
void frmSummary::Form_Resize()
{
    const QSize outer = frameGeometry().size();
    Text1[0]->resize(std::max(0, outer.width() - Px(360)), std::max(0, outer.height() - Px(645)));
}

void frmSummary::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mouseMoveEvent(event);
}

void frmSummary::resizeEvent(QResizeEvent* event)
{
    Form_Resize();
    QWidget::resizeEvent(event);
}

void frmSummary::closeEvent(QCloseEvent* event)
{
    host.EnableCountingWindow();
    host.DialogClosed(this);
    QWidget::closeEvent(event);
}

} // namespace bf
