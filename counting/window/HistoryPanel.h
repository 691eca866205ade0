// The counting window's history display: an entry recorded in the log and shown in the
// drop-down and the history box, the drop-down's handlers and File > "Save history".
#pragma once

class QString;

namespace bf {

class CountingWindow;
class HistoryListModel;

// It owns the list of lines that historyList and historyBox show (the log itself); the window
// makes those two controls over Lines() and the panel connects them (Connect).
class HistoryPanel {
public:
    explicit HistoryPanel(CountingWindow& window);

    HistoryListModel& Lines() { return *lines_; }

    // The drop-down's choice and edits, and File > "Save history".
    void Connect();
    // One entry: the log, then the displays that show it.
    void Record(const QString& text);
    // The displays catch up with the log (whose newest entry is text): historyList item + text,
    // historyBox line. They show the log itself, so an entry is added to the log first.
    void CatchUp(const QString& text);
    void StartSheet(); // historyBox "(Start)", "(Start)" added to historyList

    void listEdited(); // the drop-down's text changed
    void lineChosen(); // a line chosen in the drop-down
    void listLeft(); // the drop-down lost the focus
    void onSaveHistoryTriggered();

private:
    CountingWindow& w;
    HistoryListModel* lines_; // a child of the window, as the controls that show it
};

} // namespace bf
