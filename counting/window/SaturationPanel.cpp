// The saturation picture of the counting window: drawing the curve, the picture's pop-up menu and
// the saturation curve file.
#include "SaturationPanel.h"

#include "CountingWindow.h"
#include "datasheet/FileFailure.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QProgressBar>
#include <algorithm>
#include <climits>

namespace bf {

namespace {

    const QColor kCurveColour { 255, 0, 0 };
    const QColor kAxisColour { 100, 100, 100 };
    constexpr int kLabelPointSize = 7;

    // saturationPicture's mouse: the tooltip and the right-button pop-up.
    class SaturationMouse : public CountingWindowWatcher {
    public:
        using CountingWindowWatcher::CountingWindowWatcher;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched != w.saturationPicture)
                return false;
            if (event->type() == QEvent::MouseMove) {
                w.saturation.pictureMouseMoved();
            } else if (event->type() == QEvent::MouseButtonPress) {
                auto* mouse = static_cast<QMouseEvent*>(event);
                w.saturation.picturePressed(mouse->button(), mouse->globalPosition().toPoint());
            }
            return false;
        }
    };

    // Scale coordinates to pixels of an image of `size`.
    class ToPixels {
    public:
        ToPixels(const SaturationScale& s, const QSize& size)
            : left_(s.left)
            , top_(s.top)
            , across_(size.width() / s.width)
            , down_(size.height() / s.height)
        {
        }
        QPointF operator()(double x, double y) const
        {
            return { (x - left_) * across_, (y - top_) * down_ };
        }

    private:
        double left_, top_, across_, down_;
    };

    // Draws the plot over `image`, which keeps its size.
    void PaintPlot(const SaturationPlot& plot, QImage& image, LaidOutLines& labels)
    {
        const QSize size = image.size();
        const ToPixels pixel(plot.scale, size);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        auto line
            = [&](const SaturationLine& l) { p.drawLine(pixel(l.x1, l.y1), pixel(l.x2, l.y2)); };
        // Joined segments go out as one polyline, which lays its red on a pixel once where the
        // segments meet. The plot holds a few points a pixel column however long the count.
        p.setPen(QPen(kCurveColour, 1));
        QPolygonF run;
        const SaturationLine* before = nullptr;
        for (const SaturationLine& l : plot.curve) {
            if (!before || before->x2 != l.x1 || before->y2 != l.y1) {
                if (run.size() > 1)
                    p.drawPolyline(run);
                run = { pixel(l.x1, l.y1) };
            }
            run << pixel(l.x2, l.y2);
            before = &l;
        }
        if (run.size() > 1)
            p.drawPolyline(run);
        p.setPen(QPen(kAxisColour, 1));
        for (const SaturationLine& l : plot.axes)
            line(l);
        QFont font = p.font();
        font.setPointSize(kLabelPointSize);
        p.setFont(font);
        // A label that would run over an edge of the picture is moved in, so a total of five or
        // more digits is read whole whatever the width of the face the system gives.
        for (const SaturationLabel& label : plot.labels) {
            QPointF at = pixel(label.x, label.y);
            const double room = size.width() - labels.Advance(label.text, p.font()) - 1;
            at.setX(std::max(0.0, std::min(at.x(), room)));
            labels.Draw(p, at, label.text);
        }
    }

} // namespace

SaturationPanel::SaturationPanel(CountingWindow& window)
    : w(window)
{
}

void SaturationPanel::Connect()
{
    QLabel* picture = w.saturationPicture;
    const QSize size = picture->contentsRect().size();
    // Until the first curve the picture's scale is its own size in twips, y downwards.
    SaturationScaleNow = { 0, 0, double(Twips(size.width())), double(Twips(size.height())) };
    SaturationPicture = QImage(size, QImage::Format_RGB32);
    SaturationPicture.fill(Qt::white);
    picture->setAccessibleName(QStringLiteral("Diversity curve"));
    picture->setMouseTracking(true);
    picture->installEventFilter(new SaturationMouse(w));
    QObject::connect(w.copySaturationAction, &QAction::triggered, &w,
        [this] { w.platform.setClipboardImage(SaturationPicture); });
    for (QAction* save : { w.saveSaturationDataAction, w.saveSaturationAction })
        QObject::connect(save, &QAction::triggered, &w, [this] { SaveDiversity(); });
}

void SaturationPanel::DrawSaturation()
{
    // A total of 0 or below has no points: the axes are drawn alone.
    SatCurve.Record(w.st);
    QLabel* picture = w.saturationPicture;
    const QSize size = picture->contentsRect().size();
    const SaturationPlot plot = PlotSaturation(SatCurve, SaturationScaleNow, size.width());
    SaturationScaleNow = plot.scale;
    // The picture is drawn into the image the picture before last was drawn in: the label has
    // let go of it since, so it is drawn over where it lies, not copied away first.
    canvas_ ^= 1;
    QImage& image = canvases_[canvas_];
    if (image.size() != size)
        image = QImage(size, QImage::Format_RGB32);
    PaintPlot(plot, image, labels_);
    SaturationPicture = image;
    picture->setPixmap(QPixmap::fromImage(image));
}

void SaturationPanel::RestartSaturation()
{
    SatCurve.Clear();
    DrawSaturation();
}

void SaturationPanel::ClearSaturation()
{
    SatCurve.Clear();
    SaturationPicture.fill(Qt::white);
    w.saturationPicture->clear();
}

void SaturationPanel::picturePressed(Qt::MouseButton button, const QPoint& globalPos)
{
    if (button != Qt::RightButton)
        return;
    const bool any = SatCurve.TotalCount() != 0;
    w.copySaturationAction->setEnabled(any);
    w.saveSaturationDataAction->setEnabled(any);
    w.saturationPopup->popup(globalPos);
}

void SaturationPanel::pictureMouseMoved()
{
    w.saturationPicture->setToolTip(QStringLiteral("Taxa diversity vs. total count"));
}

// The first line names the shown sample as the sample selector does.
void SaturationPanel::SaveDiversity()
{
    w.fileDisplay.BusyStart(int(std::clamp<int64_t>(SatCurve.TotalCount(), 0, INT_MAX)));
    FileRequest request;
    request.overwritePrompt = true;
    request.proposedName = w.host.ProgramPath(QStringLiteral("References/Saturation.csv"));
    const std::optional<QString> path = w.platform.saveFileName(request);
    FileFailure failure;
    if (path) {
        const SheetState& st = w.st;
        failure = SaveSaturationFile(*path, st.SampleHead[st.CurSample][kSampleNameField], SatCurve,
            [bar = w.progressBar](
                int64_t total) { bar->setValue(int(std::min<int64_t>(total, bar->maximum()))); });
    }
    w.fileDisplay.BusyEnd();
    w.FocusBackUnlessEditing();
    if (failure.failed())
        w.platform.messageBox(FailureMessage(kNotWrittenMessage, failure), QStringLiteral("Error"),
            MsgIcon::Exclamation, MsgButtons::Ok);
}

} // namespace bf
