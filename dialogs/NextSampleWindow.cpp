// The next-sample window: gathers the new sample's entries, adds it, gives the counting window
// back. On the first run it names the new sheet's placeholder and offers Rename buttons.
#include "NextSampleWindow.h"

#include "datasheet/AddSample.h"
#include "datasheet/ParameterNames.h"
#include "datasheet/SheetNotifier.h"
#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "platform/Platform.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace bf {

NextSampleWindow::NextSampleWindow(
    SheetState& state, Platform& platformServices, SheetNotifier& notifier, DialogHost& programHost)
    : SampleWindow(state, platformServices, notifier, programHost, HandBack::Shown)
{
    BuildControls();
    onLoad();
}

void NextSampleWindow::BuildControls()
{
    formFrame = new QGroupBox(this);
    formFrame->setAccessibleName(QStringLiteral("Next sample")); // its caption line is cut off
    const auto at = [this](QWidget* w, int left, int top, int width, int height) {
        PlaceInFrame(formFrame, w, left, top, width, height);
    };
    BuildForm(QStringLiteral("Name of the next sample: "));
    noteBox->viewport()->installEventFilter(this); // the note's double-click
    for (int k = 1; k <= 6; ++k) {
        renameButtons[k] = new QPushButton(QStringLiteral("Rename"));
        at(renameButtons[k], 240, 2040 + 240 * (k - 1), 735, 225);
        QFont small = renameButtons[k]->font();
        small.setPointSizeF(8.25);
        renameButtons[k]->setFont(small);
        connect(renameButtons[k], &QPushButton::clicked, this, [this, k] { onRenameClicked(k); });
    }
    okButton = new QPushButton(QStringLiteral("OK"));
    at(okButton, 240, 3720, 1815, 375);
    cancelButton = new QPushButton(QStringLiteral("Cancel"));
    at(cancelButton, 2040, 3720, 1815, 375);
    connect(okButton, &QPushButton::clicked, this, &NextSampleWindow::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &NextSampleWindow::onCancelClicked);
}

void NextSampleWindow::onLoad()
{
    st.NextSampleMode = true;
    noteBox->clear();
    cancelButton->show();
    for (int k = 1; k <= 6; ++k) {
        parameterNameLabels[k]->setText(st.ParName[k]);
        parameterBoxes[k]->setText(kEmptyCell);
    }
    FitParameterNames();
    if (st.KeyboardKnown) {
        host.HoldCountingWindow(true);
    } else {
        // The first run: only this window is seen until the placeholder is named.
        host.HoldCountingWindow(false);
        st.KeyboardKnown = true;
    }
}

// The window widens for parameter names longer than their places, as far as the screen allows;
// OK and Cancel stay in the middle below the form. The names stand clear of the Rename buttons.
void NextSampleWindow::FitParameterNames()
{
    const int designed = Px(4095 + 120);
    const int namesLeft = renameButtons[1]->isHidden() ? kParameterNamesLeft : 975 + 60;
    const int wider = PlaceForm(namesLeft, designed);
    formFrame->setGeometry(PxRect(0, -240, 4095, 4335).adjusted(0, 0, wider, 0));
    okButton->move(Px(240) + wider / 2, okButton->y());
    cancelButton->move(Px(2040) + wider / 2, cancelButton->y());
    setFixedSize(designed + wider, Px(4335 - 240 + 120)); // the frame, its caption line cut off
}

void NextSampleWindow::onActivated()
{
    host.DisableCountingWindow();
    if (st.NumSamples > 1)
        sampleNameBox->setFocus(Qt::OtherFocusReason);
}

void NextSampleWindow::PrepareNextSampleLayout()
{
    okButton->setFixedWidth(Px(1815));
    cancelButton->show();
    for (int k = 1; k <= 6; ++k)
        renameButtons[k]->hide();
    FitParameterNames();
}

bool NextSampleWindow::AddSample()
{
    const AddSampleOutcome out = bf::AddSample(st, Entry(), platform.now());
    if (!out.added) {
        platform.messageBox(kNameUsedText, kNameUsedTitle, MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    sampleNameBox->setText(out.name);
    sheetEvents.SampleAdded(out);
    return true;
}

void NextSampleWindow::onOkClicked()
{
    if (!AddSample())
        return;
    st.NextSampleMode = false;
    close(); // the close handling gives the counting window back
}

void NextSampleWindow::onCancelClicked()
{
    close(); // the close handling gives the counting window back
}

void NextSampleWindow::onRenameClicked(int k)
{
    setEnabled(false);
    if (OpenParameterName)
        OpenParameterName(k, WithoutColon(parameterNameLabels[k]->text()));
    else
        setEnabled(true);
}

void NextSampleWindow::SetParameterName(int k, const QString& caption)
{
    parameterNameLabels[k]->setText(caption);
    FitParameterNames();
    show();
    setEnabled(true);
}

bool NextSampleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == noteBox->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        noteBoxDoubleClicked();
        return true;
    }
    return SampleWindow::eventFilter(watched, event);
}

bool NextSampleWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        onActivated();
    return SampleWindow::event(event);
}

// However the window goes (OK, Cancel, close box), the counting window comes back usable and
// is shown before this window closes, so the program never runs without a visible window.
void NextSampleWindow::Closing()
{
    if (!st.UnloadingAll)
        st.NextSampleMode = false;
}

} // namespace bf
