// Drawing the diagram window's pictures: the columns, the target line, the taxon names and the
// dendrogram.
#include "diagram/window/frmDiagram.h"

#include "datasheet/SampleOrder.h"
#include "datasheet/SheetState.h"
#include "diagram/Dendrogram.h"
#include "diagram/window/DiagramHost.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <cmath>

namespace bf {

namespace {

    // DiagramColour holds a colour as the program always stored it: red + 256 green + 65536 blue.
    QColor ColourOf(float stored)
    {
        // The float is cut to a whole number and each channel is one byte of it; a stored 255
        // gives pure red, and 32768 (128 × 256) gives red 0, green 128, blue 0.
        const auto v = quint32(stored);
        return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    }

    // True for a family name: the last two characters are "ae" or "AE".
    bool IsFamilyName(const QString& name)
    {
        // The test is case-sensitive and reads only the end of the name, so "Poaceae" and
        // "POACEAE" count but "PoaceAe" does not.
        return name.endsWith(QLatin1String("ae")) || name.endsWith(QLatin1String("AE"));
    }

    // Lines of the scale mapped to pixels in one pass, for one drawLines call.
    void MapLines(const ScaledPicture& pic, const std::vector<QLineF>& in, QVector<QLineF>& out)
    {
        // The output buffer is resized to match the input and then filled in place, so one vector
        // can be reused for every set of lines drawn.
        out.resize(qsizetype(in.size()));
        for (std::size_t i = 0; i < in.size(); ++i)
            out[qsizetype(i)] = QLineF(
                pic.PxX(in[i].x1()), pic.PxY(in[i].y1()), pic.PxX(in[i].x2()), pic.PxY(in[i].y2()));
    }

} // namespace

// A slider below 1 is read as 1, so the zoom is never zero and the division by Zoom() in ColumnAt
// stays finite.
int frmDiagram::ZoomValue() const { return std::max(Slider2->value(), 1); }

// Five slider steps make one unit of zoom: 5 gives 1.0, 1 gives 0.2 and 10 gives 2.0.
double frmDiagram::Zoom() const { return float(ZoomValue()) / 5.0f; }

// The first ticked item wins, in the order shown. The "Bar and curve" item is never read here; it
// is the result when none of the other four is ticked.
DiagramStyle frmDiagram::Style() const
{
    if (mnuBar->isChecked())
        return DiagramStyle::Bar;
    if (mnuArea->isChecked())
        return DiagramStyle::Curve;
    if (mnuDot->isChecked())
        return DiagramStyle::Dot;
    if (mnuDotCurve->isChecked())
        return DiagramStyle::DotAndCurve;
    return DiagramStyle::BarAndCurve;
}

// Samples outside 1..numSamples sit 10 units apart, so sample 0 is at 0 and sample 3 at 30.
// RoundedRow in the mouse code turns such a y back into a row.
float frmDiagram::LineY(int sample) const
{
    if (sample < 1 || sample > diagram.numSamples)
        return 10.0f * float(sample);
    return diagram.SampleY(sample);
}

// The scroll range depends on the freshly computed diagram, so it must be set after the diagram is
// recomputed.
void frmDiagram::CalcDiagramPercent()
{
    diagram = bf::CalcDiagramPercent(st, ZoomValue());
    const ScrollRange range = ScrollRangeFor(diagram, ZoomValue());
    // A new range can clamp the scroll value; the blocker keeps that change from being signalled
    // while the three settings are applied.
    const QSignalBlocker quiet(HScroll1);
    HScroll1->setRange(0, range.maximum);
    HScroll1->setPageStep(range.largeStep);
    HScroll1->setSingleStep(range.smallStep);
}

void frmDiagram::DrawDiagram()
{
    // A diagram computed for a different sample count is stale, so nothing is drawn until
    // CalcDiagramPercent has run again.
    if (st.NumSamples <= 1 || !st.DiagramOpen || diagram.numSamples != st.NumSamples)
        return;
    QProgressBar* bar = host.CountingProgressBar();
    bar->setRange(0, kTaxa);
    bar->setValue(0);
    // This is read before the hourglass replaces the pointer, so the resize pointer can come back
    // at the end if the mouse was over the target line.
    const bool overLine = pointer == Pointer::SizeNS;
    SetPointer(Pointer::Hourglass);
    CheckSampleNamesNumeric(st);
    Picture1->Clear();
    QImage& image = Picture1->NewBackground(Qt::white);
    DiagramView view;
    view.zoom = Zoom();
    view.scroll = HScroll1->value();
    view.scaleWidth = Picture1->ScaleWidth();
    view.scale = plot;
    DiagramShapesOf(shapes_, diagram, Style(), view);
    bar->setValue(shapes_.columns.empty() ? 0 : shapes_.columns.back());

    QPainter p(&image);
    const QColor colour = ColourOf(st.DiagramColour);
    QVector<QLineF>& px = pixelLines_;
    // The drawing order is coloured shapes, then black baselines, then dots, then ticks, so each
    // later layer lies on top of the earlier ones.
    MapLines(*Picture1, shapes_.colourLines, px);
    p.setPen(QPen(colour, 0));
    p.drawLines(px);
    p.setPen(QPen(Qt::black, 0));
    MapLines(*Picture1, shapes_.baselines, px);
    p.drawLines(px);
    if (!shapes_.dots.empty()) {
        // kDotRadius is given in scale units; multiplying by pixels per scale unit turns it into a
        // pixel radius.
        const double r = kDotRadius * Picture1->width() / Picture1->ScaleWidth();
        p.setPen(QPen(colour, 0));
        p.setBrush(Qt::white);
        for (const QPointF& d : shapes_.dots)
            p.drawEllipse(Picture1->ToPixel(d.x(), d.y()), r, r);
    }
    p.setPen(QPen(Qt::black, 0));
    MapLines(*Picture1, shapes_.ticks, px);
    p.drawLines(px);
    p.end();

    // The finished picture is stored as the background before the target line is added.
    // DrawSampleLine can then clear and redraw the line without redrawing the columns.
    Picture1->StoreBackground();
    DrawSampleLine();
    bar->hide();
    bar->setValue(0);
    SetPointer(overLine ? Pointer::SizeNS : Pointer::Default);
}

void frmDiagram::DrawSampleLine()
{
    if (!st.DiagramOpen)
        return;
    // The line is red while a sample is being moved with the right button and blue otherwise.
    const QColor colour = RangeDrag ? QColor(255, 0, 0) : QColor(0, 0, 255);
    Picture1->Clear();
    Picture2->Clear();
    // Both pictures are cleared before this check. With the pointer off the line and Check1
    // unticked, no line is shown at all.
    if (pointer != Pointer::SizeNS && !Check1->isChecked())
        return;
    const double y = LineY(Slider1->value());
    Picture1->AddLine(QLineF(0, y, Picture1->ScaleWidth(), y), colour);
    // The dendrogram picture gets the same line only while it is shown, since its rows line up
    // with the diagram's rows.
    if (Picture2->isVisibleTo(this))
        Picture2->AddLine(QLineF(0, y, Picture2->ScaleWidth(), y), colour);
}

void frmDiagram::DrawTaxaNames()
{
    // The strip is filled with stripColour_ and stored even when there are too few samples, so an
    // empty strip is still repainted.
    QImage& image = Picture4->NewBackground(stripColour_);
    if (diagram.numSamples < 2) {
        Picture4->StoreBackground();
        return;
    }
    const double z = Zoom(), h = HScroll1->value();
    // Italics are used only if at least one name is a family name. In that case every other
    // non-blank name is set in italics; otherwise all names stay upright.
    bool anyFamily = false;
    for (int c = 1; c <= kTaxa && !anyFamily; ++c)
        anyFamily = IsFamilyName(diagram.taxonName[c]);
    const int yPix = int(std::nearbyint(Twips(Picture4->height()) * 0.0667 - 8));
    QPainter p(&image);
    p.setPen(Qt::black);
    const int ascent = QFontMetrics(nameFont_).ascent();
    for (int c = 1; c <= kTaxa; ++c) {
        // This is the column's left edge at the current scroll and zoom. For example, columnX 30,
        // scroll 10 and zoom 2 give 40; names that fall left of 0 or past the right edge are
        // skipped.
        const double left = (diagram.columnX[c] - h) * z;
        if (left < 0 || left >= Picture1->ScaleWidth())
            continue;
        QString text = diagram.taxonName[c];
        // An empty name and "---" are both drawn as "---", and neither is ever italic.
        const bool blank = text.isEmpty() || text == QLatin1String("---");
        if (blank)
            text = QStringLiteral("---");
        const bool italic = anyFamily && !blank && !IsFamilyName(text);
        p.setFont(italic ? nameFontItalic_ : nameFont_);
        // Through the diagram's own scale, so a name stays above its column at any size.
        const double x = std::nearbyint(Picture1->PxX((diagram.columnX[c] - h) * 0.99 * z));
        // Saving and restoring keeps each name's translate and rotate from adding to the next
        // name's. After turning -90°, the text reads bottom to top, and the ascent offset puts its
        // top at x.
        p.save();
        p.translate(x, yPix);
        p.rotate(-90);
        p.drawText(QPointF(0, ascent), text);
        p.restore();
    }
    p.end();
    Picture4->StoreBackground();
}

void frmDiagram::CalcConiss()
{
    QProgressBar* bar = host.CountingProgressBar();
    // The range is at least 1, so an empty sheet still gives a real 0..1 range rather than a 0..0
    // busy bar. The bar is left full and shown.
    bar->setRange(0, std::max<int>(st.NumSamples, 1));
    bar->setValue(0);
    bar->show();
    SetPointer(Pointer::Hourglass);
    coniss = bf::CalcConiss(st, diagram);
    bar->setValue(bar->maximum());
}

// The clustering is recomputed first, so the dendrogram always belongs to the samples and
// counts the diagram shows.
void frmDiagram::DrawConiss()
{
    if (diagram.numSamples != st.NumSamples || st.NumSamples < 2)
        CalcDiagramPercent();
    CalcConiss();
    // The dendrogram is laid out on the diagram's plot scale, and Picture2 takes the plot's top
    // and height. This keeps each merge level at the same height as the diagram's rows.
    const Dendrogram g = DendrogramOf(coniss, plot);
    Picture2->SetScale(0, plot.top, g.scaleWidth, plot.height);
    Picture2->Clear();
    QImage& image = Picture2->NewBackground(Qt::white);
    QPainter p(&image);
    const ScaledPicture& pic = *Picture2;
    auto line = [&](const DendrogramLine& l) {
        p.drawLine(QLineF(pic.PxX(l.x1), pic.PxY(l.y1), pic.PxX(l.x2), pic.PxY(l.y2)));
    };
    const QPen black(Qt::black, 0);
    p.setPen(black);
    // The stem is drawn only when there is at least one merge to hang from it.
    if (!g.brackets.empty())
        line(g.stem);
    for (const DendrogramBracket& b : g.brackets) {
        // Each bracket's box is blanked before its lines are drawn, so a later bracket covers any
        // earlier line inside its box. The two corners may come in either order, which is why the
        // box is normalized.
        const QRectF box(pic.ToPixel(0, b.from), pic.ToPixel(b.height, b.to));
        p.fillRect(box.normalized(), Qt::white);
        for (const DendrogramLine& l : b.lines)
            line(l);
    }
    // Each tick value gives two short vertical marks, one at the top tick's y range and one at the
    // bottom tick's.
    for (float t : g.ticks) {
        line({ t, g.topTick.y1, t, g.topTick.y2 });
        line({ t, g.bottomTick.y1, t, g.bottomTick.y2 });
    }
    p.end();
    Picture2->StoreBackground();
    // The target line is redrawn last so it also appears on the newly shown dendrogram.
    DrawSampleLine();
}

} // namespace bf
