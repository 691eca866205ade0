// The target sample and the mouse: slider, up-down buttons, name list, dragging the target
// line, moving a sample with the right button, the cross-hair, the tooltip, the horizontal
// scale and scroll, and keys typed in the window.
#include "diagram/window/DiagramWindow.h"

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
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <cmath>

namespace bf {

// Setting the same shape again does nothing, except for the hourglass, which is always sent. The
// pointer field is what the drag and line checks read.
void DiagramWindow::SetPointer(Pointer shape)
{
    if (pointer == shape && shape != Pointer::Hourglass)
        return;
    pointer = shape;
    platform.setPointer(shape);
}

// ---- Choosing the target ----------------------------------------------------------------------

void DiagramWindow::targetSliderMoved()
{
    TargetSample = targetSlider->value();
    DrawSampleLine();
    AlignSampleBox();
    host.ShowCountingFirstPage();
}

void DiagramWindow::SetTarget(int sample)
{
    TargetSample = sample;
    targetSlider->setValue(sample);
    targetSlider->setFocus(Qt::OtherFocusReason);
}

void DiagramWindow::onTargetDownClicked()
{
    // Moving down wraps around: with 12 samples, going down from 12 gives 1.
    const int s = targetSlider->value();
    SetTarget(s >= st.NumSamples ? 1 : s + 1);
}

void DiagramWindow::onTargetUpClicked()
{
    const int s = targetSlider->value();
    // Moving up wraps the other way: going up from 1 gives the last sample.
    SetTarget(s <= 1 ? st.NumSamples : s - 1);
}

void DiagramWindow::sampleChosen(int index)
{
    const QString name = sampleSelector->itemText(index);
    // SampleHead counts from 1, so list entry 0 is sample 1. Matching by position comes first, and
    // only if the entry does not match is the first sample with that name taken.
    if (index >= 0 && index < st.NumSamples && st.SampleHead[index + 1][kSampleNameField] == name) {
        SetTarget(index + 1); // by position: two samples may share a name
        return;
    }
    for (int i = 1; i <= st.NumSamples; ++i) {
        if (st.SampleHead[i][kSampleNameField] == name) {
            SetTarget(i);
            return;
        }
    }
}

void DiagramWindow::targetLineToggled()
{
    DrawSampleLine();
    targetSlider->setFocus(Qt::OtherFocusReason);
}

// ---- Scale and scroll ---------------------------------------------------------------------------

void DiagramWindow::scaleSliderMoved()
{
    // The scale never goes below 1, the same floor that ZoomValue keeps.
    if (scaleSlider->value() < 1) {
        scaleSlider->setValue(1); // raises this handler again, at 1
        return;
    }
    // The percentages and the scroll range are rebuilt before the diagram and the names are drawn
    // from them.
    CalcDiagramPercent();
    DrawDiagram();
    DrawTaxaNames();
    targetSlider->setFocus(Qt::OtherFocusReason);
}

void DiagramWindow::horizontalScrolled()
{
    DrawTaxaNames();
    DrawDiagram();
    targetSlider->setFocus(Qt::OtherFocusReason);
}

// ---- The mouse over the pictures ---------------------------------------------------------------

// The band is centred on the line as it is drawn.
bool DiagramWindow::OverLine(double y) const
{
    const double line = LineY(targetSlider->value());
    // Uses the squared distance, against ScaleHeight/5: with a scale height of 500, y counts as
    // over the line within 10 units either side.
    return (y - line) * (y - line) < 10.0 * diagramPicture->ScaleHeight() / 50.0;
}

int DiagramWindow::ColumnAt(double x) const
{
    // 0 stands for no column.
    if (diagram.numSamples < 1)
        return 0;
    // This undoes the mapping in DrawTaxaNames: with zoom 2 and scroll 30, x = 100 gives 80
    // diagram units.
    const double at = x / Zoom() + horizontalScroll->value();
    // Past the last column's edge the answer is the last column. A point exactly on an edge, or
    // before the first column, gives 0.
    if (at > diagram.columnX[kTaxa])
        return kTaxa;
    for (int c = 1; c < kTaxa; ++c) {
        if (diagram.columnX[c] < at && at < diagram.columnX[c + 1])
            return c;
    }
    return 0;
}

void DiagramWindow::pictureMousePressed(int picNo, Qt::MouseButton button, const QPointF& at)
{
    // The overlays are cleared and the target line drawn again before the cross-hair goes on top.
    diagramPicture->Clear();
    DrawSampleLine();
    TargetLine(at.x(), at.y(), picNo);
    if (button == Qt::RightButton) {
        // A right press on the target line starts moving a sample, but only when the sample names
        // are not numeric. DragFrom and DragTo both start at the target, and the line turns red.
        if (pointer == Pointer::SizeNS && st.NonNumericName) {
            RangeDrag = true;
            st.DragFrom = st.DragTo = int16_t(targetSlider->value());
            DrawSampleLine();
        } else if (!Dragging) {
            SetPointer(Pointer::Default);
            QMenu* menu = picNo == 2 ? dendrogramPopup : diagramPopup;
            menu->popup(QCursor::pos());
        }
    } else if (button == Qt::LeftButton && pointer == Pointer::SizeNS) {
        Dragging = true;
    }
    targetSlider->setFocus(Qt::OtherFocusReason);
}

namespace {

    // Rows sit 10 units apart, as in LineY's fallback: y = 37 gives row 4.
    int RoundedRow(double y) { return int(std::nearbyint(y / 10.0)); }

} // namespace

void DiagramWindow::pictureMouseMoved(int picNo, const QPointF& at)
{
    const double X = at.x(), Y = at.y();
    if (picNo == 1) {
        // The tooltip names the column under the pointer only while Taxa name is ticked. Off every
        // column, the last tooltip stays.
        if (taxaNameAction->isChecked()) {
            const int c = ColumnAt(X);
            if (c > 0)
                diagramPicture->setToolTip(st.KeyTable[kNameField][st.KeyIndex[c]]);
        } else {
            diagramPicture->setToolTip(QString());
        }
    }
    // While a drag is under way, leaving the line does not reset the pointer.
    if (OverLine(Y))
        SetPointer(Pointer::SizeNS);
    else if (!Dragging)
        SetPointer(Pointer::Default);
    const int n = st.NumSamples;
    if (Dragging) {
        // With non-numeric names the row comes straight from y. Otherwise the nearest sample line
        // is searched for, by squared distance in tenths.
        if (st.NonNumericName) {
            targetSlider->setValue(std::clamp(RoundedRow(Y), 1, n));
        } else {
            int best = 1;
            double nearest = 99999;
            for (int k = 1; k <= n; ++k) {
                const double d = LineY(k) / 10.0 - Y / 10.0;
                if (d * d < nearest) {
                    nearest = d * d;
                    best = k;
                }
            }
            targetSlider->setValue(best);
            TargetSample = best;
        }
        DrawSampleLine();
        AlignSampleBox();
    }
    // The slider follows the pointer's row, and DragTo records where the sample will go.
    if (RangeDrag) {
        targetSlider->setValue(std::clamp(RoundedRow(Y), 1, n));
        st.DragTo = int16_t(targetSlider->value());
        DrawSampleLine();
        AlignSampleBox();
    }
    // The overlays are redrawn on every move, so the cross-hair follows the pointer.
    DrawSampleLine();
    TargetLine(X, Y, picNo);
}

void DiagramWindow::pictureMouseReleased(int)
{
    // The counting window stays off while the sample is moved, and comes back on at the end.
    host.SetCountingWindowEnabled(false);
    if (RangeDrag) {
        const bool moved = MoveSample(st);
        CopyDepthLabels(st); // the sample box names the sample now on the line
        {
            // Signals are blocked so that rebuilding the list does not raise sampleChosen.
            const QSignalBlocker quiet(sampleSelector);
            sampleSelector->clear();
            for (int s = 1; s <= st.NumSamples; ++s)
                sampleSelector->addItem(st.SampleHead[s][kSampleNameField]);
        }
        // The sheet's listeners are told whether MoveSample actually moved anything.
        sheetEvents.SampleMoved(moved);
        Refresh();
    }
    Dragging = RangeDrag = false;
    SetPointer(Pointer::Default);
    progress.Hide();
    DrawSampleLine();
    AlignSampleBox();
    // TargetSample is brought in step with wherever the slider ended up.
    TargetSample = targetSlider->value();
    host.SetCountingWindowEnabled(true);
    targetSlider->setFocus(Qt::OtherFocusReason);
}

void DiagramWindow::taxonNamesPressed(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        namesPopup->popup(QCursor::pos());
    targetSlider->setFocus(Qt::OtherFocusReason);
}

void DiagramWindow::EndDrags()
{
    Dragging = RangeDrag = false;
    SetPointer(Pointer::Default);
    if (targetLineCheck->isChecked())
        AlignSampleBox();
}

void DiagramWindow::MouseOutsidePictures()
{
    // RangeDrag is read first, because EndDrags clears it.
    const bool moving = RangeDrag;
    diagramPicture->Clear();
    EndDrags();
    if (moving) {
        // Setting DragTo back to DragFrom cancels the move, so a release afterwards moves nothing.
        st.DragTo = st.DragFrom;
        targetSlider->setValue(st.DragFrom); // the line goes back to the sample
    }
    DrawSampleLine();
}

bool DiagramWindow::OnPictures(int picNo, const QPointF& at) const
{
    // The point is mapped into the client's coordinates and tested against the diagram and, when
    // visible, the dendrogram.
    const QPointF inClient = PictureOf(picNo)->mapTo(client, at);
    if (QRectF(diagramPicture->geometry()).contains(inClient))
        return true;
    return dendrogramPicture->isVisibleTo(this)
        && QRectF(dendrogramPicture->geometry()).contains(inClient);
}

void DiagramWindow::TargetLine(double x, double y, int picNo)
{
    // The cross-hair is drawn only with the default pointer, so it is not drawn over the target
    // line or under the hourglass.
    if (pointer != Pointer::Default)
        return;
    const QColor colour(255, 50, 0);
    const double top = diagramPicture->ScaleTop(), bottom = top + diagramPicture->ScaleHeight();
    // The vertical line goes only on the picture under the pointer. The horizontal line spans both
    // pictures.
    if (verticalLineAction->isChecked())
        PictureOf(picNo)->AddLine(QLineF(x, top, x, bottom), colour);
    if (horizontalLineAction->isChecked()) {
        diagramPicture->AddLine(QLineF(0, y, diagramPicture->ScaleWidth(), y), colour);
        if (dendrogramPicture->isVisibleTo(this))
            dendrogramPicture->AddLine(QLineF(0, y, dendrogramPicture->ScaleWidth(), y), colour);
    }
}

bool DiagramWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only widgets of this window are handled here; everything else goes to the base filter.
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (widget == diagramPicture || widget == dendrogramPicture) {
            const int picNo = widget == dendrogramPicture ? 2 : 1;
            // Positions are turned into scale units before the handlers see them.
            pictureMousePressed(picNo, m->button(), PictureOf(picNo)->ToScale(m->position()));
            return true;
        }
        if (widget == taxonNamesPicture) {
            taxonNamesPressed(m->button());
            return true;
        }
        // A click on the corner box gives the focus back to the slider. Returning false still
        // delivers the event.
        if (widget == cornerBox)
            targetSlider->setFocus(Qt::OtherFocusReason);
        return false;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (widget == diagramPicture || widget == dendrogramPicture) {
            // A picture that took a press keeps the moves, also outside it.
            const int picNo = widget == dendrogramPicture ? 2 : 1;
            if (OnPictures(picNo, m->position()))
                pictureMouseMoved(picNo, PictureOf(picNo)->ToScale(m->position()));
            else
                MouseOutsidePictures();
            return true;
        }
        // Moving over the name strip or the bare client area cancels drags, just as leaving the
        // pictures does.
        if (widget == taxonNamesPicture || widget == client)
            MouseOutsidePictures();
        else if ((widget == sampleBox || widget == targetUpDown) && RangeDrag)
            MouseOutsidePictures();
        else if (widget == sampleBox || widget == targetUpDown)
            EndDrags();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (widget == diagramPicture || widget == dendrogramPicture) {
            const int picNo = widget == dendrogramPicture ? 2 : 1;
            if (!OnPictures(picNo, static_cast<QMouseEvent*>(event)->position()))
                MouseOutsidePictures(); // released away from the pictures: nothing moves
            // The release is still handled after a cancel. With RangeDrag cleared, no sample
            // moves.
            pictureMouseReleased(picNo);
            return true;
        }
        if (widget == cornerBox)
            targetSlider->setFocus(Qt::OtherFocusReason);
        return false;
    }
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

} // namespace bf
