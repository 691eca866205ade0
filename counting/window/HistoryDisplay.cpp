// The history displays over the log: the drop-down's list model and the history box.
#include "HistoryDisplay.h"

#include "widgets/QuietScrollBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace bf {

// Shows the log's history as a flat list model and as a scrolling box that paints its own lines.
// The model keeps one part per sheet: StartSheet adds a part with only its "(Start)" row, and Sync
// grows the newest part's rows as the log lengthens; rows never shrink. A part's row 0 is
// "(Start)" and row n is log entry n. HistoryBox reads only the newest part through SheetLines and
// SheetLine, keeping its own shown count and widest line, and repaints only lines that are new or
// scrolled into view.
int HistoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

QVariant HistoryListModel::data(const QModelIndex& index, int role) const
{
    // Only the display and edit roles carry text.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const int row = index.row();
    const auto part = std::upper_bound(parts_.begin(), parts_.end(), row, [](int r, const Part& p) {
        return r < p.firstRow;
    }) - 1;
    return Line(*part, row - part->firstRow);
}

QString HistoryListModel::Line(const Part& part, qsizetype line)
{
    return line == 0 ? QStringLiteral("(Start)") : part.log.value(line);
}

void HistoryListModel::StartSheet(const HistoryTexts& log)
{
    // The new part's one row is its "(Start)" line, so it begins with no log lines shown.
    beginInsertRows(QModelIndex(), rows_, rows_);
    parts_.push_back(Part { log, 0, rows_ });
    ++rows_;
    endInsertRows();
}

void HistoryListModel::Sync(const HistoryTexts& log, qsizetype count)
{
    if (parts_.empty())
        return;
    Part& part = parts_.back();
    part.log = log;
    count = std::min(count, log.size() - 1);
    if (count <= part.shown)
        return;
    beginInsertRows(QModelIndex(), rows_, rows_ + int(count - part.shown) - 1);
    rows_ += int(count - part.shown);
    part.shown = count;
    endInsertRows();
}

int HistoryListModel::SheetLines() const
{
    // The extra line is "(Start)".
    return parts_.empty() ? 0 : int(parts_.back().shown) + 1;
}

// Needs at least one sheet started.
QString HistoryListModel::SheetLine(int line) const { return Line(parts_.back(), line); }

HistoryBox::HistoryBox(const HistoryListModel& lines, QWidget* parent)
    : QAbstractScrollArea(parent)
    , lines_(lines)
{
    setVerticalScrollBar(new QuietScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new QuietScrollBar(Qt::Horizontal, this));
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
}

int HistoryBox::LineHeight() const { return fontMetrics().height(); }

// Never below 1, so the page step and range stay sensible in a tiny viewport.
int HistoryBox::VisibleLines() const { return std::max(1, viewport()->height() / LineHeight()); }

QSize HistoryBox::sizeHint() const { return QSize(256, 192); }

void HistoryBox::Sync()
{
    const int total = lines_.SheetLines();
    int first = shownLines_;
    if (total < shownLines_) { // a new sheet: its lines replace the box's text
        first = 0;
        widest_ = 0;
        viewport()->update();
    }
    // widest_ only grows over the lines added since the last sync.
    for (int i = first; i < total; ++i)
        widest_ = std::max(widest_, fontMetrics().horizontalAdvance(lines_.SheetLine(i)));
    shownLines_ = total;
    UpdateRanges();
    // Scrolling to the newest line moves the lines drawn already; the new ones are painted.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    const int lh = LineHeight();
    const int top = verticalScrollBar()->value();
    // Only new lines inside the viewport need painting; those above the top are scrolled out.
    for (int i = std::max(first, top); i < total; ++i) {
        const int y = (i - top) * lh;
        if (y >= viewport()->height())
            break;
        viewport()->update(0, y, viewport()->width(), lh);
    }
}

QString HistoryBox::toPlainText() const
{
    QStringList text;
    for (int i = 0; i < shownLines_; ++i)
        text.append(lines_.SheetLine(i));
    return text.join(QLatin1Char('\n'));
}

void HistoryBox::UpdateRanges()
{
    const int visible = VisibleLines();
    verticalScrollBar()->setPageStep(visible);
    // The range counts lines: 30 lines with 10 visible give 0 to 20.
    verticalScrollBar()->setRange(0, std::max(0, shownLines_ - visible));
    const int margin = 2 * fontMetrics().averageCharWidth();
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth());
    // Horizontal scrolling is in pixels, leaving two average characters past the widest line.
    horizontalScrollBar()->setRange(0, std::max(0, widest_ + margin - viewport()->width()));
}

void HistoryBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateRanges();
}

// A scroll by whole lines moves what is drawn and paints only the strip that came into view.
void HistoryBox::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy * LineHeight()); }

void HistoryBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const int lh = LineHeight();
    const int top = verticalScrollBar()->value();
    const int margin = fontMetrics().averageCharWidth() / 2 + 2;
    const QRect area = event->rect();
    // Lines touched by the dirty rectangle, clamped to the last shown line.
    const int first = top + area.top() / lh;
    const int last = std::min(shownLines_ - 1, top + area.bottom() / lh);
    painter.setPen(palette().color(QPalette::Text));
    const int ascent = fontMetrics().ascent();
    for (int i = first; i <= last; ++i)
        painter.drawText(
            margin - horizontalScrollBar()->value(), (i - top) * lh + ascent, lines_.SheetLine(i));
}

} // namespace bf
