// The counting window's side of its helper windows: Edit > "Find", the summary, the pictures of
// "Are you tired?", the diagnostic window and the about windows.
#include "frmMain.h"

#include "datasheet/SheetState.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace bf {

namespace {

    // Image1: a small picture of a ranked list; a click opens the summary.
    class SummaryImage : public QLabel {
    public:
        // Keeps a reference to the counting window, so a left click on the picture goes straight
        // to Image1_Click without a signal connection.
        explicit SummaryImage(frmMain& window)
            : w(window)
        {
            // The picture is drawn once, when the label is made: four rows 5 px apart (y = 4, 9,
            // 14, 19), each a dot at x = 3 and a line from x = 7 whose end moves 3 px left per row
            // (19, 16, 13, 10), which gives the ranked-list look. The transparent fill leaves only
            // the strokes visible.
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
        // Only the left button opens the summary; a press of any other button does nothing here.
        void mousePressEvent(QMouseEvent* event) override
        {
            if (event->button() == Qt::LeftButton)
                w.Image1_Click();
        }

    private:
        frmMain& w;
    };

} // namespace

// Stores the new label in Image1 before returning it, so the window can reach the picture through
// that member wherever the caller places it.
QLabel* frmMain::MakeImage1()
{
    Image1 = new SummaryImage(*this);
    return Image1;
}

// The saturation curve is wired first. Each helper menu item then gets its handler from one table
// of action and member-function pairs.
void frmMain::ConnectHelpers()
{
    ConnectSaturation();
    const std::pair<QAction*, void (frmMain::*)()> items[] = {
        { mnuFind, &frmMain::mnuFind_Click },
        { mnuSummary, &frmMain::mnuSummary_Click },
        { mnuCoffee, &frmMain::mnuCoffee_Click },
        { mnuBeach, &frmMain::mnuBeach_Click },
        { mnuDiagnose, &frmMain::mnuDiagnose_Click },
        { mnuAboutBF1, &frmMain::mnuAboutBF1_Click },
        { mnuAboutDravlin, &frmMain::mnuAboutDravlin_Click },
        { mnuAboutQP1, &frmMain::mnuAboutQP1_Click },
        { mnuAboutR47, &frmMain::mnuAboutR47_Click },
    };
    for (const auto& [action, handler] : items)
        connect(action, &QAction::triggered, this, handler);
}

// ---- Find ------------------------------------------------------------------------------------

void frmMain::mnuFind_Click()
{
    // The window stays disabled while the find window is up; FindCount enables it again after a
    // count.
    setEnabled(false);
    host.ShowFind();
}

// Counts taxon k through the key road (CountFoundTaxon runs the engine even while this window is
// disabled), then goes back to page 0 and tab 0, enables the window and returns the focus to the
// sink.
void frmMain::FindCount(int k)
{
    CountFoundTaxon(k);
    st.Page = 0;
    st.View.Tab = 0;
    ShowPage(0);
    setEnabled(true);
    FocusBackUnlessEditing();
}

// Reading the Active group gives the painted colour even while the window is disabled, for example
// during Find. The mask drops alpha, so opaque red 0xFFFF0000 comes back as 0xFF0000.
quint32 frmMain::TaxonColour(int k) const
{
    // The colour it is painted in, whether or not the window is disabled just now.
    return Text1[k]->palette().color(QPalette::Active, QPalette::Base).rgb() & 0xFFFFFF;
}

// The reverse of TaxonColour: QColor::fromRgb ignores the alpha byte, so a 24-bit value such as
// 0xFF0000 paints opaque red into both the name box and the count box.
void frmMain::PaintTaxon(int k, quint32 colour)
{
    const QColor c = QColor::fromRgb(QRgb(colour));
    SetBoxColour(Text1[k], c);
    SetBoxColour(Text2[k], c);
}

// ---- Summary ---------------------------------------------------------------------------------

void frmMain::LaunchSummary()
{
    // As with Find, the window is disabled before the summary is shown.
    setEnabled(false);
    host.ShowSummary();
}

// The File menu item and the picture (Image1) both open the summary the same way.
void frmMain::mnuSummary_Click() { LaunchSummary(); }
void frmMain::Image1_Click() { LaunchSummary(); }

// ---- Pictures, diagnostic and about windows -----------------------------------------------------

void frmMain::mnuCoffee_Click() { host.ShowCoffee(); }
void frmMain::mnuBeach_Click() { host.ShowBeach(); }
// This item is built disabled and becomes enabled only after "History 1" has been shown.
void frmMain::mnuDiagnose_Click() { host.ShowDiagnose(); }

// Shows the chosen about window first, then disables this one.
void frmMain::ShowAboutWindow(CountingWindowHost::About which)
{
    host.ShowAbout(which);
    setEnabled(false);
}

void frmMain::mnuAboutBF1_Click() { ShowAboutWindow(CountingWindowHost::About::Brackenfold); }

void frmMain::mnuAboutDravlin_Click()
{
    ShowAboutWindow(CountingWindowHost::About::SpecialKeyboard);
}

void frmMain::mnuAboutQP1_Click()
{
    ShowAboutWindow(CountingWindowHost::About::QuillpadQP1);
    // Once enabled here, Diagnose stays enabled; nothing in these files disables it again.
    mnuDiagnose->setEnabled(true);
}

void frmMain::mnuAboutR47_Click() { ShowAboutWindow(CountingWindowHost::About::DravlinR47); }

} // namespace bf
