// The target sample and the mouse: slider, up-down buttons, name list, dragging the target
// line, moving a sample with the right button, the cross-hair, the tooltip, the horizontal
// scale and scroll, and keys typed in the window.
#include "diagram/window/frmDiagram.h"

#include "datasheet/SampleOrder.h"
#include "datasheet/SheetState.h"
#include "diagram/window/DiagramHost.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <cmath>

namespace bf {

void frmDiagram::SetPointer(Pointer shape)
{
    // Repeated requests for the same shape are skipped, except the hourglass, which is always
    // passed on. The pointer field also records whether the mouse is over the target line
    // (SizeNS).
    if (pointer == shape && shape != Pointer::Hourglass)
        return;
    pointer = shape;
    platform.setPointer(shape);
}

// ---- Choosing the target ----------------------------------------------------------------------

void frmDiagram::Slider1_Change()
{
    // Moving the slider moves the target line and the sample box, and sends the counting window to
    // its first page.
    TargetSample = Slider1->value();
    DrawSampleLine();
    AlignSampleBox();
    host.ShowCountingFirstPage();
}

void frmDiagram::SetTarget(int sample)
{
    // TargetSample is set before the slider moves. Focus returns to the slider so the keys keep
    // stepping samples.
    TargetSample = sample;
    Slider1->setValue(sample);
    Slider1->setFocus(Qt::OtherFocusReason);
}

void frmDiagram::UpDown1_DownClick()
{
    const int s = Slider1->value();
    // Down steps to the next sample and wraps from the last to the first: with 10 samples, 10 goes
    // to 1.
    SetTarget(s >= st.NumSamples ? 1 : s + 1);
}

void frmDiagram::UpDown1_UpClick()
{
    const int s = Slider1->value();
    // Up wraps the other way: with 10 samples, 1 goes to 10.
    SetTarget(s <= 1 ? st.NumSamples : s - 1);
}

void frmDiagram::Combo2_Click(int index)
{
    const QString name = Combo2->itemText(index);
    // Item i of the list is sample i + 1 when its name still matches; checking by position picks
    // the right one of two samples with the same name.
    if (index >= 0 && index < st.NumSamples && st.SampleHead[index + 1][2] == name) {
        SetTarget(index + 1); // by position: two samples may share a name
        return;
    }
    // If the position does not match, the first sample carrying the name is taken. An unknown name
    // changes nothing.
    for (int i = 1; i <= st.NumSamples; ++i) {
        if (st.SampleHead[i][2] == name) {
            SetTarget(i);
            return;
        }
    }
}

void frmDiagram::Check1_Click()
{
    DrawSampleLine();
    Slider1->setFocus(Qt::OtherFocusReason);
}

// ---- Scale and scroll ---------------------------------------------------------------------------

void frmDiagram::Slider2_Change()
{
    // Values below 1 are not allowed; resetting to 1 runs the handler again with a valid value.
    if (Slider2->value() < 1) {
        Slider2->setValue(1); // raises this handler again, at 1
        return;
    }
    CalcDiagramPercent();
    DrawDiagram();
    DrawTaxaNames();
    Slider1->setFocus(Qt::OtherFocusReason);
}

void frmDiagram::HScroll1_Change()
{
    // Scrolling changes no percentages, so only the names and the diagram are redrawn, without
    // recomputing.
    DrawTaxaNames();
    DrawDiagram();
    Slider1->setFocus(Qt::OtherFocusReason);
}

// ---- The mouse over the pictures ---------------------------------------------------------------

// The band is centred on the line as it is drawn.
bool frmDiagram::OverLine(double y) const
{
    const double line = LineY(Slider1->value());
    // The squared distance is compared with ScaleHeight / 5. A scale height of 500 gives 100, so
    // the band reaches 10 units either side of the line.
    return (y - line) * (y - line) < 10.0 * Picture1->ScaleHeight() / 50.0;
}

int frmDiagram::ColumnAt(double x) const
{
    if (diagram.numSamples < 1)
        return 0;
    // This undoes the (columnX − scroll) × zoom mapping: x 40 at zoom 2 and scroll 10 gives 30 in
    // column units.
    const double at = x / Zoom() + HScroll1->value();
    // Anything past the last column's start belongs to the last column. A point before the first
    // column, or exactly on a boundary, gives 0, which callers treat as no column.
    if (at > diagram.columnX[kTaxa])
        return kTaxa;
    for (int c = 1; c < kTaxa; ++c) {
        if (diagram.columnX[c] < at && at < diagram.columnX[c + 1])
            return c;
    }
    return 0;
}

void frmDiagram::Picture_MouseDown(int picNo, Qt::MouseButton button, const QPointF& at)
{
    Picture1->Clear();
    DrawSampleLine();
    TargetLine(at.x(), at.y(), picNo);
    if (button == Qt::RightButton) {
        // A right press on the target line starts moving a sample, but only when sample names are
        // not numeric; both ends of the move start at the current sample. Otherwise the right
        // button opens the picture's menu, unless a left drag is running.
        if (pointer == Pointer::SizeNS && st.NonNumericName) {
            RangeDrag = true;
            st.DragFrom = st.DragTo = int16_t(Slider1->value());
            DrawSampleLine();
        } else if (!Dragging) {
            SetPointer(Pointer::Default);
            QMenu* menu = picNo == 2 ? RBConiss : RB1;
            menu->popup(QCursor::pos());
        }
    } else if (button == Qt::LeftButton && pointer == Pointer::SizeNS) {
        // A left press counts as a drag only when the pointer is already over the target line.
        Dragging = true;
    }
    Slider1->setFocus(Qt::OtherFocusReason);
}

namespace {

    // Rows are 10 units apart, matching LineY for non-numeric names; y 34 gives row 3.
    int RoundedRow(double y) { return int(std::nearbyint(y / 10.0)); }

} // namespace

void frmDiagram::Picture_MouseMove(int picNo, const QPointF& at)
{
    const double X = at.x(), Y = at.y();
    if (picNo == 1) {
        if (mnuTaxaName->isChecked()) {
            const int c = ColumnAt(X);
            // A point between columns gives 0 and leaves the previous tooltip in place.
            if (c > 0)
                Picture1->setToolTip(st.KeyTable[4][st.KeyIndex[c]]);
        } else {
            Picture1->setToolTip(QString());
        }
    }
    // During a drag the resize pointer stays even when the mouse leaves the line's band.
    if (OverLine(Y))
        SetPointer(Pointer::SizeNS);
    else if (!Dragging)
        SetPointer(Pointer::Default);
    const int n = st.NumSamples;
    if (Dragging) {
        // With non-numeric names the rows are evenly spaced, so rounding finds the row. Otherwise
        // every sample is searched for the line nearest the mouse.
        if (st.NonNumericName) {
            Slider1->setValue(std::clamp(RoundedRow(Y), 1, n));
        } else {
            int best = 1;
            double nearest = 99999;
            // Distances are compared in tenths and squared; on a tie the lower sample number is
            // kept.
            for (int k = 1; k <= n; ++k) {
                const double d = LineY(k) / 10.0 - Y / 10.0;
                if (d * d < nearest) {
                    nearest = d * d;
                    best = k;
                }
            }
            Slider1->setValue(best);
            TargetSample = best;
        }
        DrawSampleLine();
        AlignSampleBox();
    }
    if (RangeDrag) {
        // The row under the mouse, clamped to 1..n, becomes the move's destination.
        Slider1->setValue(std::clamp(RoundedRow(Y), 1, n));
        st.DragTo = int16_t(Slider1->value());
        DrawSampleLine();
        AlignSampleBox();
    }
    // The cross-hair is drawn after the target line on every move.
    DrawSampleLine();
    TargetLine(X, Y, picNo);
}

void frmDiagram::Picture_MouseUp(int)
{
    // The counting window is disabled while the release is processed and enabled again at the end.
    host.SetCountingWindowEnabled(false);
    if (RangeDrag) {
        // The move uses st.DragFrom and st.DragTo; whether anything moved is passed on to the
        // host.
        const bool moved = MoveSample(st);
        CopyDepthLabels(st); // the sample box names the sample now on the line
        {
            // The name list is rebuilt in the new sample order with its signals blocked, so
            // clearing and refilling it does not run Combo2_Click.
            const QSignalBlocker quiet(Combo2);
            Combo2->clear();
            for (int s = 1; s <= st.NumSamples; ++s)
                Combo2->addItem(st.SampleHead[s][2]);
        }
        host.SampleMoved(moved);
        Refresh();
    }
    // Both kinds of drag end on release, and TargetSample is taken from wherever the slider was
    // left.
    Dragging = RangeDrag = false;
    SetPointer(Pointer::Default);
    host.CountingProgressBar()->hide();
    DrawSampleLine();
    AlignSampleBox();
    TargetSample = Slider1->value();
    host.SetCountingWindowEnabled(true);
    Slider1->setFocus(Qt::OtherFocusReason);
}

void frmDiagram::Picture4_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        RB3->popup(QCursor::pos());
    Slider1->setFocus(Qt::OtherFocusReason);
}

void frmDiagram::EndDrags()
{
    // A drag is ended but not undone. A sample move in progress keeps its current destination;
    // MouseOutsidePictures is the path that cancels it.
    Dragging = RangeDrag = false;
    SetPointer(Pointer::Default);
    if (Check1->isChecked())
        AlignSampleBox();
}

void frmDiagram::MouseOutsidePictures()
{
    const bool moving = RangeDrag;
    Picture1->Clear();
    EndDrags();
    if (moving) {
        // Setting the destination back to the start cancels the move, so a later release moves
        // nothing.
        st.DragTo = st.DragFrom;
        Slider1->setValue(st.DragFrom); // the line goes back to the sample
    }
    DrawSampleLine();
}

bool frmDiagram::OnPictures(int picNo, const QPointF& at) const
{
    // The point is mapped into the client area and checked against both pictures' geometry. This
    // lets the mouse cross from one picture to the other without counting as leaving.
    const QPointF inClient = PictureOf(picNo)->mapTo(client, at);
    if (QRectF(Picture1->geometry()).contains(inClient))
        return true;
    return Picture2->isVisibleTo(this) && QRectF(Picture2->geometry()).contains(inClient);
}

void frmDiagram::TargetLine(double x, double y, int picNo)
{
    // The cross-hair is drawn only with the normal pointer, so not over the target line, while
    // dragging or while busy.
    if (pointer != Pointer::Default)
        return;
    const QColor colour(255, 50, 0);
    const double top = Picture1->ScaleTop(), bottom = top + Picture1->ScaleHeight();
    // The vertical line goes only on the picture under the mouse. The horizontal line crosses both
    // pictures because their rows line up.
    if (mnuVertical->isChecked())
        PictureOf(picNo)->AddLine(QLineF(x, top, x, bottom), colour);
    if (mnuHorizontal->isChecked()) {
        Picture1->AddLine(QLineF(0, y, Picture1->ScaleWidth(), y), colour);
        if (Picture2->isVisibleTo(this))
            Picture2->AddLine(QLineF(0, y, Picture2->ScaleWidth(), y), colour);
    }
}

bool frmDiagram::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Events for widgets in other windows go to the default handling.
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (widget == Picture1 || widget == Picture2) {
            const int picNo = widget == Picture2 ? 2 : 1;
            // Positions are turned into the picture's scale units before the handlers see them.
            // Handled presses go no further.
            Picture_MouseDown(picNo, m->button(), PictureOf(picNo)->ToScale(m->position()));
            return true;
        }
        if (widget == Picture4) {
            Picture4_MouseDown(m->button());
            return true;
        }
        // A press on Picture3 only returns focus to the slider and is still passed on.
        if (widget == Picture3)
            Slider1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (widget == Picture1 || widget == Picture2) {
            // A picture that took a press keeps the moves, also outside it.
            const int picNo = widget == Picture2 ? 2 : 1;
            if (OnPictures(picNo, m->position()))
                Picture_MouseMove(picNo, PictureOf(picNo)->ToScale(m->position()));
            else
                MouseOutsidePictures();
            return true;
        }
        // Moving over the names strip or the bare client area ends any drag and cancels a sample
        // move. Over Frame3 or the up-down buttons the result is the same while a sample move is
        // running; otherwise the drag simply ends.
        if (widget == Picture4 || widget == client)
            MouseOutsidePictures();
        else if ((widget == Frame3 || widget == UpDown1) && RangeDrag)
            MouseOutsidePictures();
        else if (widget == Frame3 || widget == UpDown1)
            EndDrags();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (widget == Picture1 || widget == Picture2) {
            const int picNo = widget == Picture2 ? 2 : 1;
            // Cancelling first resets DragTo to DragFrom, so the MoveSample call in
            // Picture_MouseUp finds no distance to move.
            if (!OnPictures(picNo, static_cast<QMouseEvent*>(event)->position()))
                MouseOutsidePictures(); // released away from the pictures: nothing moves
            Picture_MouseUp(picNo);
            return true;
        }
        if (widget == Picture3)
            Slider1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

} // namespace bf
