// The counting window's mouse and focus events in one table: control, event type, handler.
#include "counting/window/PointerAndFocus.h"

#include "datasheet/SheetState.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace bf {

namespace {

    // Ctrl with a letter never runs an editing command (copy, paste, undo, select all) in a box of
    // the counting window. The key still reaches every filter installed before this one, so the
    // key preview sees it and Ctrl can act as a page modifier; the box itself never gets it.
    class CtrlLetterGuard : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            const QEvent::Type t = event->type();
            if (t != QEvent::ShortcutOverride && t != QEvent::KeyPress)
                return QObject::eventFilter(watched, event);
            auto* key = static_cast<QKeyEvent*>(event);
            const bool ctrlLetter = (key->modifiers() & Qt::ControlModifier)
                && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
            if (!ctrlLetter)
                return false;
            event->accept(); // as a shortcut override: the box "wants" it, so no shortcut eats it
            return true;
        }
    };

    // A handler that lets the event go on.
    std::function<bool(QEvent*)> Then(std::function<void()> handler)
    {
        return [handler = std::move(handler)](QEvent*) {
            handler();
            return false;
        };
    }

    // A handler run once the event is done with (the tab turned, the focus settled); nothing runs
    // once `context` is gone.
    std::function<bool(QEvent*)> Later(QObject* context, std::function<void()> handler)
    {
        return [context, handler = std::move(handler)](QEvent*) {
            QMetaObject::invokeMethod(context, handler, Qt::QueuedConnection);
            return false;
        };
    }

    bool Swallow(QEvent*) { return true; }

} // namespace

PointerAndFocus::PointerAndFocus(CountingWindow& window)
    : CountingWindowWatcher(window)
{
    RouteBoards();
    RouteBoxes();
    GuardBoxes();
}

void PointerAndFocus::Route(
    QObject* watched, QEvent::Type type, std::function<bool(QEvent*)> handler)
{
    const bool watching = std::any_of(eventRoutes_.cbegin(), eventRoutes_.cend(),
        [watched](const EventRoute& r) { return r.watched == watched; });
    if (!watching)
        watched->installEventFilter(this);
    eventRoutes_.push_back({ watched, type, std::move(handler) });
}

bool PointerAndFocus::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    for (const EventRoute& r : eventRoutes_) {
        if (r.watched == watched && r.type == t && r.handler(event))
            return true;
    }
    return false;
}

void PointerAndFocus::RouteBoards()
{
    const auto arrow = Then([this] { ArrowAndFocusBack(); });
    const auto focusBack = Then([this] { w.FocusBackUnlessEditing(); });
    TaxonBoard& board = w.board;
    QTabBar* tabs = board.pageTabs->tabBar();
    for (QWidget* watched :
        { static_cast<QWidget*>(board.pageBoards[0]), static_cast<QWidget*>(board.pageBoards[1]),
            static_cast<QWidget*>(board.pageBoards[2]), static_cast<QWidget*>(w.fileBox),
            static_cast<QWidget*>(w.parameterBox), w.boardPicture, static_cast<QWidget*>(tabs) })
        watched->setMouseTracking(true);
    Route(tabs, QEvent::MouseButtonPress, Then([this] { pageTabsPressed(); }));
    Route(tabs, QEvent::MouseMove, Then([this] { w.platform.setPointer(Pointer::Arrow); }));
    // Handled once Qt has turned the tab, so the old tab comes back.
    Route(tabs, QEvent::MouseButtonRelease, Later(this, [this] { pageTabsReleased(); }));
    // The wheel never turns the page or the shown sample: strokes would land elsewhere.
    Route(tabs, QEvent::Wheel, Swallow);
    Route(w.sampleSelector, QEvent::Wheel, Swallow);
    Route(w.fileBox, QEvent::MouseMove, arrow);
    Route(w.fileBox, QEvent::MouseButtonPress, focusBack);
    Route(w.parameterBox, QEvent::MouseMove, arrow);
    Route(w.parameterBox, QEvent::MouseButtonPress, focusBack);
    Route(w.boardPicture, QEvent::MouseMove, Then([this] { FocusBackWhenAllowed(); }));
    Route(w.boardPicture, QEvent::MouseButtonPress, focusBack);
    for (QFrame* frame : board.pageBoards)
        Route(frame, QEvent::MouseMove, arrow);
}

void PointerAndFocus::RouteBoxes()
{
    const auto focusBack = Then([this] { w.FocusBack(); });
    // Opening the drop-down list takes the focus for a moment: that is no leaving.
    Route(w.historyList, QEvent::FocusOut, [this](QEvent* e) {
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            w.history.listLeft();
        return false;
    });
    Route(w.fileLocationBox, QEvent::FocusIn, Later(this, [this] { w.FocusBack(); }));
    Route(w.historyBox->viewport(), QEvent::MouseButtonRelease, focusBack);
    const auto percentDown = Then([this] { w.countingControls.percentButtonPressed(); });
    Route(w.percentButton, QEvent::MouseButtonPress, percentDown);
    Route(w.percentButton, QEvent::MouseButtonDblClick, percentDown);
    Route(w.percentButton, QEvent::MouseButtonRelease,
        Then([this] { w.countingControls.percentButtonReleased(); }));
    for (QLineEdit* total : w.totalBoxes) {
        Route(total, QEvent::MouseButtonRelease, Then([this] { w.FocusBackUnlessEditing(); }));
        Route(total, QEvent::FocusIn, focusBack);
    }
}

// Ctrl+letter never reaches a box of the window (see CtrlLetterGuard).
void PointerAndFocus::GuardBoxes()
{
    ctrlLetterGuard_ = new CtrlLetterGuard(this);
    QList<QWidget*> boxes = { w.noteBox, w.fileLocationBox, w.historyBox, w.focusSinkBox,
        w.historyList, w.sampleSelector, w.sampleNameBox };
    for (int i = 0; i < 3; ++i)
        boxes << w.totalBoxes[i];
    for (int i = 1; i <= kParams; ++i)
        boxes << w.parameterBoxes[i];
    for (QWidget* box : boxes)
        box->installEventFilter(ctrlLetterGuard_);
    for (int k = 1; k <= w.board.BuiltTaxa(); ++k)
        GuardTaxonBoxes(k);
    w.historyList->lineEdit()->installEventFilter(ctrlLetterGuard_);
}

void PointerAndFocus::GuardTaxonBoxes(int k)
{
    w.board.NameBox(k)->installEventFilter(ctrlLetterGuard_);
    w.board.CountBox(k)->installEventFilter(ctrlLetterGuard_);
}

void PointerAndFocus::onActivated()
{
    // Back from a message box (a refused count, a refused quote) in edit mode, the caret stays
    // in the box being edited.
    QWidget* editing = w.focusWidget();
    if (w.st.AmendMode && editing && editing != w.focusSinkBox && w.isAncestorOf(editing))
        return;
    if (w.st.AmendMode || w.st.DiagramOpen) {
        w.FocusBack();
        w.ShowPage(0);
    }
}

void PointerAndFocus::FocusBackWhenAllowed()
{
    if (w.FocusBackAllowed())
        w.FocusBack();
}

void PointerAndFocus::ArrowAndFocusBack()
{
    w.platform.setPointer(Pointer::Arrow);
    FocusBackWhenAllowed();
}

void PointerAndFocus::pageTabsPressed() { TabAtMouseDown = w.board.pageTabs->currentIndex(); }

void PointerAndFocus::pageTabsReleased()
{
    if (w.st.AmendMode)
        return;
    w.FocusBack();
    w.ShowPage(TabAtMouseDown);
}

} // namespace bf
