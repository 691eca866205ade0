// Drawing the diagram window's pictures: the columns, the target line, the taxon names and the
// dendrogram.
#include "diagram/window/DiagramWindow.h"

#include "datasheet/SampleOrder.h"
#include "datasheet/SheetState.h"
#include "diagram/Dendrogram.h"
#include "diagram/window/DiagramHost.h"
#include "diagram/window/PixelLines.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace bf {

namespace {

    QColor ColourOf(RgbColour colour) { return QColor(QRgb(colour.rgb)); }

    // True for a family name: the last two characters are "ae" or "AE".
    bool IsFamilyName(const QString& name)
    {
        return name.endsWith(QLatin1String("ae")) || name.endsWith(QLatin1String("AE"));
    }

    // Paints the columns' shapes (already in pixels) in the order that holds inside a column:
    // colour lines, baselines, dots (white discs over the lines), ticks. A whole redraw and a
    // redraw of some rows paint through here, so each pixel comes out the same. Lines go straight
    // into a plain image.
    void PaintShapes(
        QImage& image, const ScaledPicture& pic, const DiagramShapes& shapes, const QColor& colour)
    {
        const bool straight = CanDrawPixelLines(image);
        auto lines = [&](const std::vector<QLineF>& px, const QColor& c) {
            if (straight) {
                DrawPixelLines(image, px, c);
                return;
            }
            QPainter p(&image);
            p.setPen(QPen(c, 0));
            p.drawLines(px.data(), int(px.size()));
        };
        lines(shapes.colourLines, colour);
        lines(shapes.baselines, Qt::black);
        if (!shapes.dots.empty()) {
            const double r = kDotRadius * pic.width() / pic.ScaleWidth();
            QPainter p(&image);
            p.setPen(QPen(colour, 0));
            p.setBrush(Qt::white);
            for (const QPointF& d : shapes.dots)
                p.drawEllipse(d, r, r);
        }
        lines(shapes.ticks, Qt::black);
    }

    // At most this many changed samples are drawn by their rows; more are drawn whole.
    constexpr std::size_t kMostBands = 8;

} // namespace

// ---- Long operations ----------------------------------------------------------------------------

DiagramWindow::Busy::Busy(DiagramWindow& w, bool hourglass)
    : w_(w)
{
    if (w_.busyDepth_++ > 0)
        return;
    w_.pointerAfterBusy_ = w_.pointer == Pointer::SizeNS ? Pointer::SizeNS : Pointer::Default;
    if (hourglass)
        w_.SetPointer(Pointer::Hourglass);
}

DiagramWindow::Busy::~Busy()
{
    if (--w_.busyDepth_ > 0)
        return;
    w_.progress.Hide();
    w_.progress.Set(0);
    w_.SetPointer(w_.pointerAfterBusy_);
}

int DiagramWindow::ZoomValue() const { return std::max(scaleSlider->value(), 1); }

double DiagramWindow::Zoom() const { return float(ZoomValue()) / 5.0f; }

float DiagramWindow::LineY(int sample) const
{
    if (sample < 1 || sample > diagram.numSamples)
        return 10.0f * float(sample);
    return diagram.SampleY(sample);
}

void DiagramWindow::CalcDiagramPercent()
{
    diagram = bf::CalcDiagramPercent(st, ZoomValue());
    ApplyScrollRange();
}

void DiagramWindow::ApplyScrollRange()
{
    const ScrollRange range = ScrollRangeFor(diagram, ZoomValue());
    const QSignalBlocker quiet(horizontalScroll);
    horizontalScroll->setRange(0, range.maximum);
    horizontalScroll->setPageStep(range.largeStep);
    horizontalScroll->setSingleStep(range.smallStep);
}

DiagramWindow::DrawnView DiagramWindow::ViewNow() const
{
    DrawnView v;
    v.valid = true;
    v.view.zoom = Zoom();
    v.view.scroll = horizontalScroll->value();
    v.view.scaleWidth = diagramPicture->ScaleWidth();
    v.view.scale = plot;
    v.style = Style();
    v.colour = st.DiagramColour;
    v.size = diagramPicture->size();
    return v;
}

void DiagramWindow::DrawDiagram(bool afterStroke)
{
    drawn_ = {};
    if (st.NumSamples <= 1 || !st.DiagramOpen || diagram.numSamples != st.NumSamples)
        return;
    const Busy busy(*this, !afterStroke);
    progress.Restart(kTaxa);
    if (!afterStroke)
        CheckSampleNamesNumeric(st);
    diagramPicture->Clear();
    // After a stroke the columns move by a fraction of a pixel, and most of the picture may
    // come out as it was: only the rows that changed are repainted.
    QImage& image = afterStroke ? diagramPicture->RedrawBackground(Qt::white)
                                : diagramPicture->NewBackground(Qt::white);
    const DrawnView view = ViewNow();
    DiagramShapesOf(shapes_, diagram, view.style, view.view, {}, diagramPicture->Mapping());
    progress.Set(shapes_.columns.empty() ? 0 : shapes_.columns.back());
    PaintShapes(image, *diagramPicture, shapes_, ColourOf(st.DiagramColour));
    if (afterStroke)
        diagramPicture->StoreChanges();
    else
        diagramPicture->StoreBackground();
    drawn_ = view;
    DrawSampleLine();
}

// Only the fractions of `ranks` changed since the picture was drawn, with the columns where they
// were: the rows around each of them are drawn again across the whole picture. False when the
// picture must be drawn whole (another view, or too many rows).
bool DiagramWindow::RedrawRanks(const std::vector<int>& ranks)
{
    if (ranks.empty())
        return true;
    const QImage& image = diagramPicture->Background();
    if (!drawn_.valid || !(ViewNow() == drawn_) || ranks.size() > kMostBands
        || image.format() != QImage::Format_RGB32)
        return false;
    // Every shape of a changed rank lies between the rows beside it, and reaches at most a dot's
    // radius and a pixel or two beyond them.
    const double reach = kDotRadius * diagramPicture->width() / diagramPicture->ScaleWidth() + 3;
    const int n = diagram.numSamples;
    std::vector<std::pair<double, double>> bands; // in the picture's pixels
    for (int r : ranks) {
        double top = diagram.rowY[r], bottom = top;
        for (int beside : { std::max(r - 1, 1), std::min(r + 1, n) }) {
            top = std::min(top, double(diagram.rowY[beside]));
            bottom = std::max(bottom, double(diagram.rowY[beside]));
        }
        bands.emplace_back(diagramPicture->PxY(top) - reach, diagramPicture->PxY(bottom) + reach);
    }
    std::sort(bands.begin(), bands.end());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        auto [top, bottom] = bands[i];
        while (i + 1 < bands.size() && bands[i + 1].first <= bottom)
            bottom = std::max(bottom, bands[++i].second);
        RedrawBand(top, bottom, reach);
    }
    ++bandRedraws;
    return true;
}

// The picture's rows from `top` to `bottom` (pixels) drawn again: every shape that comes within
// `reach` of them is painted, in the order of a whole redraw, on a scratch image whose rows are
// then copied in, so each pixel comes out as a whole redraw paints it.
void DiagramWindow::RedrawBand(double top, double bottom, double reach)
{
    QImage& image = diagramPicture->Background();
    const qreal ratio = image.devicePixelRatio();
    const int from = std::max(0, int(std::floor(top * ratio)));
    const int to = std::min(image.height() - 1, int(std::ceil(bottom * ratio)));
    if (from > to)
        return;
    if (bandImage_.size() != image.size() || bandImage_.format() != image.format()) {
        bandImage_ = QImage(image.size(), image.format());
        bandImage_.setDevicePixelRatio(ratio);
    }
    const RowBand band { diagramPicture->ToScale(QPointF(0, top - reach)).y(),
        diagramPicture->ToScale(QPointF(0, bottom + reach)).y() };
    DiagramShapesOf(shapes_, diagram, drawn_.style, drawn_.view, band, diagramPicture->Mapping());
    for (int y = from; y <= to; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(bandImage_.scanLine(y)), bandImage_.width(),
            QColor(Qt::white).rgb());
    PaintShapes(bandImage_, *diagramPicture, shapes_, ColourOf(st.DiagramColour));
    for (int y = from; y <= to; ++y)
        std::memcpy(
            image.scanLine(y), bandImage_.constScanLine(y), std::size_t(image.bytesPerLine()));
    const int pxFrom = int(std::floor(from / ratio)), pxTo = int(std::ceil((to + 1) / ratio));
    diagramPicture->StoreBackground(QRect(0, pxFrom, diagramPicture->width(), pxTo - pxFrom));
}

void DiagramWindow::DrawSampleLine()
{
    if (!st.DiagramOpen)
        return;
    const QColor colour = RangeDrag ? QColor(255, 0, 0) : QColor(0, 0, 255);
    diagramPicture->Clear();
    dendrogramPicture->Clear();
    if (pointer != Pointer::SizeNS && !targetLineCheck->isChecked())
        return;
    const double y = LineY(targetSlider->value());
    diagramPicture->AddLine(QLineF(0, y, diagramPicture->ScaleWidth(), y), colour);
    if (dendrogramPicture->isVisibleTo(this))
        dendrogramPicture->AddLine(QLineF(0, y, dendrogramPicture->ScaleWidth(), y), colour);
}

void DiagramWindow::DrawTaxaNames()
{
    // What the strip shows: its size and colour, and each name where it stands. Columns that
    // widen by less than a pixel leave every name where it was, and the strip is not drawn again.
    NamesDrawn names;
    names.size = taxonNamesPicture->size() * taxonNamesPicture->devicePixelRatioF();
    names.colour = stripColour_.rgb();
    names.y = int(std::nearbyint(Twips(taxonNamesPicture->height()) * 0.0667 - 8));
    if (diagram.numSamples >= 2) {
        const double z = Zoom(), h = horizontalScroll->value();
        bool anyFamily = false;
        for (int c = 1; c <= kTaxa && !anyFamily; ++c)
            anyFamily = IsFamilyName(diagram.taxonName[c]);
        for (int c = 1; c <= kTaxa; ++c) {
            const double left = (diagram.columnX[c] - h) * z;
            if (left < 0 || left >= diagramPicture->ScaleWidth())
                continue;
            QString text = diagram.taxonName[c];
            const bool blank = text.isEmpty() || text == QLatin1String("---");
            if (blank)
                text = QStringLiteral("---");
            const bool italic = anyFamily && !blank && !IsFamilyName(text);
            // Through the diagram's own scale, so a name stays above its column at any size.
            const double x
                = std::nearbyint(diagramPicture->PxX((diagram.columnX[c] - h) * 0.99 * z));
            names.names.push_back({ x, text, italic });
        }
    }
    const bool drawn = !taxonNamesPicture->Background().isNull();
    if (drawn && names == namesDrawn_)
        return;
    if (drawn && OnlyPlacesDiffer(names, namesDrawn_)) {
        RedrawMovedNames(names);
        namesDrawn_ = names;
        return;
    }
    namesDrawn_ = names;

    QImage& image = taxonNamesPicture->NewBackground(stripColour_);
    QPainter p(&image);
    p.setPen(Qt::black);
    const int ascent = QFontMetrics(nameFont_).ascent();
    for (const NamesDrawn::Name& name : names.names)
        DrawName(p, name, names.y, ascent);
    p.end();
    taxonNamesPicture->StoreBackground();
}

// One name on its side, its foot at y; ascent is the upright name font's. A name is laid out once
// and kept: a stroke that moves a column draws its name again.
void DiagramWindow::DrawName(QPainter& p, const NamesDrawn::Name& name, int y, int ascent)
{
    const QTextLayout& layout = nameLayouts_[name.italic ? 1 : 0].Line(
        name.text, name.italic ? nameFontItalic_ : nameFont_);
    p.save();
    p.translate(name.x, y);
    p.rotate(-90);
    layout.draw(&p, QPointF(0, ascent - layout.lineAt(0).ascent()));
    p.restore();
}

bool DiagramWindow::OnlyPlacesDiffer(const NamesDrawn& now, const NamesDrawn& before)
{
    if (now.size != before.size || now.colour != before.colour || now.y != before.y
        || now.names.size() != before.names.size())
        return false;
    for (std::size_t i = 0; i < now.names.size(); ++i) {
        if (now.names[i].text != before.names[i].text
            || now.names[i].italic != before.names[i].italic)
            return false;
    }
    return true;
}

// Some names moved by a pixel or more: the strips of the strip they leave and take are filled
// again and every name that reaches into them is drawn again there, in order, clipped to them, so
// each pixel comes out as a whole redraw paints it.
void DiagramWindow::RedrawMovedNames(const NamesDrawn& names)
{
    // A name drawn at x lies on its side between x and x + its height; a height either side
    // holds what a glyph may reach beyond the font's ascent and descent.
    const double h
        = std::max(QFontMetrics(nameFont_).height(), QFontMetrics(nameFontItalic_).height());
    auto reach = [&](double x) { return std::pair(x - h, x + 2 * h); };
    std::vector<std::pair<double, double>> bands;
    for (std::size_t i = 0; i < names.names.size(); ++i) {
        if (names.names[i].x == namesDrawn_.names[i].x)
            continue;
        bands.push_back(reach(namesDrawn_.names[i].x));
        bands.push_back(reach(names.names[i].x));
    }
    std::sort(bands.begin(), bands.end());
    QImage& image = taxonNamesPicture->Background();
    QPainter p(&image);
    p.setPen(Qt::black);
    const int ascent = QFontMetrics(nameFont_).ascent();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        auto [left, right] = bands[i];
        while (i + 1 < bands.size() && bands[i + 1].first <= right)
            right = std::max(right, bands[++i].second);
        const int from = int(std::floor(left)), to = int(std::ceil(right));
        const QRect area(from, 0, to - from, taxonNamesPicture->height());
        p.setClipRect(area);
        p.fillRect(area, stripColour_);
        for (const NamesDrawn::Name& name : names.names) {
            const auto [l, r] = reach(name.x);
            if (r >= left && l <= right)
                DrawName(p, name, names.y, ascent);
        }
        taxonNamesPicture->StoreBackground(area);
    }
}

void DiagramWindow::CalcConiss()
{
    const Busy busy(*this);
    const int steps = std::max<int>(st.NumSamples, 1);
    progress.Restart(steps);
    progress.Show();
    SetPointer(Pointer::Hourglass);
    coniss = bf::CalcConiss(st, diagram);
    progress.Set(steps);
}

// The clustering is recomputed first, so the dendrogram always belongs to the samples and
// counts the diagram shows.
void DiagramWindow::DrawConiss()
{
    const Busy busy(*this);
    if (diagram.numSamples != st.NumSamples || st.NumSamples < 2)
        CalcDiagramPercent();
    CalcConiss();
    const Dendrogram g = DendrogramOf(coniss, plot);
    dendrogramPicture->SetScale(0, plot.top, g.scaleWidth, plot.height);
    dendrogramPicture->Clear();
    QImage& image = dendrogramPicture->NewBackground(Qt::white);
    QPainter p(&image);
    const ScaledPicture& pic = *dendrogramPicture;
    auto line = [&](const DendrogramLine& l) {
        p.drawLine(QLineF(pic.PxX(l.x1), pic.PxY(l.y1), pic.PxX(l.x2), pic.PxY(l.y2)));
    };
    const QPen black(Qt::black, 0);
    p.setPen(black);
    if (!g.brackets.empty())
        line(g.stem);
    for (const DendrogramBracket& b : g.brackets) {
        const QRectF box(pic.ToPixel(0, b.from), pic.ToPixel(b.height, b.to));
        p.fillRect(box.normalized(), Qt::white);
        for (const DendrogramLine& l : b.lines)
            line(l);
    }
    for (float t : g.ticks) {
        line({ t, g.topTick.y1, t, g.topTick.y2 });
        line({ t, g.bottomTick.y1, t, g.bottomTick.y2 });
    }
    p.end();
    dendrogramPicture->StoreBackground();
    DrawSampleLine();
}

} // namespace bf
