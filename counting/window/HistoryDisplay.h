// The two displays of the history log: the drop-down's list and the history box. Both read the
// log itself (a copy of the log shares its storage), so a long day keeps each entry once.
#pragma once

#include "datasheet/HistoryColumns.h"

#include <QAbstractListModel>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <vector>

namespace bf {

// The drop-down's list: for every sheet of the run, "(Start)" and that sheet's entries. A new
// sheet starts a new part and keeps the earlier ones (the list is cleared by nothing).
class HistoryListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // A new sheet: its "(Start)" line follows the earlier sheets' lines.
    void StartSheet(const HistoryTexts& log);
    // Shows the entries 1..count of the shown sheet's log that are not shown yet.
    void Sync(const HistoryTexts& log, qsizetype count);

    // The shown sheet's lines: "(Start)" and its entries.
    int SheetLines() const;
    QString SheetLine(int line) const;

private:
    struct Part {
        HistoryTexts log; // shares the log's storage
        qsizetype shown = 0; // entries 1..shown are lines
        int firstRow = 0;
    };
    static QString Line(const Part& part, qsizetype line);
    std::vector<Part> parts_;
    int rows_ = 0;
};

// The history box: the shown sheet's lines, one per entry, the newest line kept in view. Only
// the lines that change are repainted, and a new line costs the same at any length of the log.
class HistoryBox : public QAbstractScrollArea {
public:
    HistoryBox(const HistoryListModel& lines, QWidget* parent = nullptr);

    // Takes in the lines the model gained and shows the newest.
    void Sync();
    // The box's text: the lines joined by line breaks.
    QString toPlainText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    QSize sizeHint() const override;

private:
    int LineHeight() const;
    int VisibleLines() const;
    void UpdateRanges();
    const HistoryListModel& lines_;
    int shownLines_ = 0; // lines taken in by the last Sync
    int widest_ = 0; // the widest line's width in pixels
};

} // namespace bf
