// The counting window's side of its helper windows: Edit > "Find", the summary, the pictures of
// "Are you tired?", the diagnostic window and the about windows.
#include "CountingWindow.h"

#include "datasheet/SheetState.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace bf {

namespace {

    // summaryImage: a small picture of a ranked list; a click opens the summary.
    class SummaryImage : public QLabel {
    public:
        // Draws a 22×22 picture of four rows. Each row has a dot at x 3 and a line from x 7 to x
        // 19−3i at y 4+5i. So row 0 runs to x 19 at y 4, and row 3 runs to x 10 at y 19. The
        // shrinking lines give the ranked-list look.
        explicit SummaryImage(CountingWindow& window)
            : w(window)
        {
            // The transparent fill leaves every pixel outside the dots and lines see-through on
            // the window.
            QImage picture(22, 22, QImage::Format_ARGB32);
            picture.fill(Qt::transparent);
            QPainter p(&picture);
            p.setPen(QPen(QColor(60, 60, 60), 2));
            for (int i = 0; i < 4; ++i) {
                p.drawPoint(3, 4 + 5 * i);
                p.drawLine(7, 4 + 5 * i, 19 - 3 * i, 4 + 5 * i);
            }
            setPixmap(QPixmap::fromImage(picture));
            setCursor(Qt::PointingHandCursor);
            setAccessibleName(QStringLiteral("Summary"));
        }

    protected:
        // Only a left press opens the summary; other buttons do nothing, and the QLabel handler is
        // not called.
        void mousePressEvent(QMouseEvent* event) override
        {
            if (event->button() == Qt::LeftButton)
                w.summaryImageClicked();
        }

    private:
        // A reference, not a pointer, so the window it calls must outlive this label.
        CountingWindow& w;
    };

} // namespace

// Keeps the label in summaryImage and hands it to the caller to place; the label calls back
// summaryImageClicked on a left press.
QLabel* CountingWindow::MakeSummaryImage()
{
    summaryImage = new SummaryImage(*this);
    return summaryImage;
}

void CountingWindow::ConnectHelpers()
{
    // Each pair joins a menu action to its handler. The actions are made in BuildMenus, so that
    // must run before this, or connect gets null senders.
    const std::pair<QAction*, void (CountingWindow::*)()> items[] = {
        { findAction, &CountingWindow::onFindTriggered },
        { summaryAction, &CountingWindow::onSummaryTriggered },
        { coffeeAction, &CountingWindow::onCoffeeTriggered },
        { beachAction, &CountingWindow::onBeachTriggered },
        { diagnoseAction, &CountingWindow::onDiagnoseTriggered },
        { aboutProgramAction, &CountingWindow::onAboutProgramTriggered },
        { aboutSpecialKeyboardAction, &CountingWindow::onAboutSpecialKeyboardTriggered },
        { aboutQuillpadAction, &CountingWindow::onAboutQuillpadTriggered },
        { aboutDravlinAction, &CountingWindow::onAboutDravlinTriggered },
    };
    for (const auto& [action, handler] : items)
        connect(action, &QAction::triggered, this, handler);
}

// ---- Find ------------------------------------------------------------------------------------

void CountingWindow::onFindTriggered()
{
    // The window stays disabled while the find window shows; FindCount turns it back on.
    setEnabled(false);
    host.ShowFind();
}

// Counts key k as if it were pressed, then returns the view to the first page and tab 0. It
// enables the window before focusing back, since a disabled window cannot take focus.
void CountingWindow::FindCount(int k)
{
    CountFoundTaxon(k);
    st.Page = 0;
    st.View.Tab = 0;
    ShowPage(0);
    setEnabled(true);
    FocusBackUnlessEditing();
}

// ---- Summary ---------------------------------------------------------------------------------

void CountingWindow::LaunchSummary()
{
    // The menu item and the summary picture both come here, so both disable the window while the
    // summary shows.
    setEnabled(false);
    host.ShowSummary();
}

void CountingWindow::onSummaryTriggered() { LaunchSummary(); }
void CountingWindow::summaryImageClicked() { LaunchSummary(); }

// ---- Pictures, diagnostic and about windows -----------------------------------------------------

void CountingWindow::onCoffeeTriggered() { host.ShowCoffee(); }
// Unlike Find, Summary and the about windows, the pictures and the diagnostic window leave the
// counting window enabled.
void CountingWindow::onBeachTriggered() { host.ShowBeach(); }
void CountingWindow::onDiagnoseTriggered() { host.ShowDiagnose(); }

// Shows the chosen about window, then disables this one; nothing in this file enables it again.
void CountingWindow::ShowAboutWindow(CountingWindowHost::About which)
{
    host.ShowAbout(which);
    setEnabled(false);
}

void CountingWindow::onAboutProgramTriggered()
{
    ShowAboutWindow(CountingWindowHost::About::Brackenfold);
}

void CountingWindow::onAboutSpecialKeyboardTriggered()
{
    ShowAboutWindow(CountingWindowHost::About::SpecialKeyboard);
}

void CountingWindow::onAboutQuillpadTriggered()
{
    ShowAboutWindow(CountingWindowHost::About::QuillpadQP1);
    // Diagnose starts disabled in the Tools menu; opening this about window is what enables it
    // here.
    diagnoseAction->setEnabled(true);
}

void CountingWindow::onAboutDravlinTriggered()
{
    ShowAboutWindow(CountingWindowHost::About::DravlinR47);
}

} // namespace bf
