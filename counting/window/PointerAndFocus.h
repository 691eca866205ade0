// The counting window's minor mouse and focus events: the pointer, the focus sent back to the
// focus sink, the page tabs that a click does not turn while counting, the wheel kept from the
// page and the sample, and Ctrl+letter kept from the boxes.
#pragma once

#include "counting/window/CountingWindow.h"

#include <QEvent>
#include <functional>
#include <vector>

namespace bf {

// Made by the counting window (a watcher: the window deletes it as its destruction starts). Its
// one table routes each watched control's event to a handler.
class PointerAndFocus : public CountingWindowWatcher {
public:
    // Fills the table and watches its controls; Ctrl+letter is kept from every box made so far.
    explicit PointerAndFocus(CountingWindow& window);

    // Ctrl+letter kept from the boxes of taxon k (also the Shift pages' as the board makes them).
    void GuardTaxonBoxes(int k);
    void onActivated(); // the window became the active window

    // The page tabs: while counting the page follows the modifier keys only, so the tab shown
    // when a button went down comes back as it is let go.
    void pageTabsPressed();
    void pageTabsReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct EventRoute {
        QObject* watched;
        QEvent::Type type;
        std::function<bool(QEvent*)> handler; // true: the event goes no further
    };
    void Route(QObject* watched, QEvent::Type type, std::function<bool(QEvent*)> handler);
    void RouteBoards(); // the board, its pages and tabs, the file and parameter boxes
    void RouteBoxes(); // history, file location, "%" button and totals
    void GuardBoxes();
    void ArrowAndFocusBack(); // the arrow pointer, and the focus back unless it stays
    void FocusBackWhenAllowed();

    std::vector<EventRoute> eventRoutes_;
    QObject* ctrlLetterGuard_ = nullptr;
    int TabAtMouseDown = 0; // tab shown when a mouse button went down on the tabs
};

} // namespace bf
