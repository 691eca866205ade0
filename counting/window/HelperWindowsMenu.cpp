// Edit > "Find", the summary, the pictures of "Are you tired?", the diagnostic window and the
// about windows, as the counting window opens them.
#include "counting/window/HelperWindowsMenu.h"

#include "counting/window/CountingWindow.h"
#include "datasheet/SheetState.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace bf {

namespace {

    // summaryImage: a small picture of a ranked list; a click opens the summary.
    class SummaryImage : public QLabel {
    public:
        explicit SummaryImage(HelperWindowsMenu& helpers)
            : helpers_(helpers)
        {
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
        void mousePressEvent(QMouseEvent* event) override
        {
            if (event->button() == Qt::LeftButton)
                helpers_.LaunchSummary();
        }

    private:
        HelperWindowsMenu& helpers_;
    };

} // namespace

HelperWindowsMenu::HelperWindowsMenu(CountingWindow& window)
    : w(window)
{
}

QLabel* HelperWindowsMenu::MakeSummaryImage()
{
    summaryImage = new SummaryImage(*this);
    return summaryImage;
}

// The window is the connections' receiver, so its destruction cuts them as it does its own.
// An about window has the counting window disabled while it shows.
void HelperWindowsMenu::Wire()
{
    using About = CountingWindowHost::About;
    const auto item = [this](QAction* action, auto handler) {
        QObject::connect(action, &QAction::triggered, &w, handler);
    };
    item(w.findAction, [this] {
        w.setEnabled(false);
        w.host.ShowFind();
    });
    item(w.summaryAction, [this] { LaunchSummary(); });
    item(w.coffeeAction, [this] { w.host.ShowCoffee(); });
    item(w.beachAction, [this] { w.host.ShowBeach(); });
    item(w.diagnoseAction, [this] { w.host.ShowDiagnose(); });
    const std::pair<QAction*, About> abouts[] = {
        { w.aboutProgramAction, About::Brackenfold },
        { w.aboutSpecialKeyboardAction, About::SpecialKeyboard },
        { w.aboutQuillpadAction, About::QuillpadQP1 },
        { w.aboutDravlinAction, About::DravlinR47 },
    };
    for (const auto& [action, which] : abouts) {
        item(action, [this, which] {
            w.host.ShowAbout(which);
            w.setEnabled(false);
            if (which == About::QuillpadQP1)
                w.diagnoseAction->setEnabled(true); // its story makes Tools > "Diagnose" usable
        });
    }
}

void HelperWindowsMenu::FindCount(int k)
{
    w.keys.CountFoundTaxon(k);
    w.st.Page = 0;
    w.st.View.Tab = 0;
    w.ShowPage(0);
    w.setEnabled(true);
    w.FocusBackUnlessEditing();
}

void HelperWindowsMenu::LaunchSummary()
{
    w.setEnabled(false);
    w.host.ShowSummary();
}

} // namespace bf
