// The first-sample window: name, note and parameter values of sample 1 of a template.
#include "FirstSampleWindow.h"

#include "datasheet/AddSample.h"
#include "datasheet/History.h"
#include "datasheet/ParameterNames.h"
#include "datasheet/SheetNotifier.h"
#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "dialogs/SampleForm.h"
#include "platform/Platform.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace bf {

FirstSampleWindow::FirstSampleWindow(
    SheetState& state, Platform& platformServices, SheetNotifier& notifier, DialogHost& programHost)
    : st(state)
    , platform(platformServices)
    , sheetEvents(notifier)
    , host(programHost)
{
    setWindowTitle(QStringLiteral("Brackenfold"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();
    onLoad();
}

void FirstSampleWindow::BuildControls()
{
    formFrame = new QGroupBox(QStringLiteral(" Create a new data file"), this);
    const SampleForm form
        = BuildSampleForm(formFrame, QStringLiteral("Name of the first sample: "), this);
    form.GiveTo(*this);
    form.FitQuoteGuards(platform);
    okButton = new QPushButton(QStringLiteral("OK"), formFrame);
    cancelButton = new QPushButton(QStringLiteral("Cancel"));
    PlaceInFrame(formFrame, cancelButton, 240, 3720, 3615, 375);
    cancelButton->hide();
    connect(okButton, &QPushButton::clicked, this, &FirstSampleWindow::onOkClicked);
    connect(sampleNameBox, &QLineEdit::textChanged, this, &FirstSampleWindow::sampleNameEdited);
}

void FirstSampleWindow::onLoad()
{
    for (int k = 1; k <= 6; ++k) {
        parameterNameLabels[k]->setText(kEmptyCell);
        parameterBoxes[k]->setText(kEmptyCell);
    }
    ShowParameterNames();
}

void FirstSampleWindow::ShowParameterNames()
{
    for (int k = 1; k <= 6; ++k) {
        const QString& name = st.ParName[k];
        if (!name.isEmpty())
            parameterNameLabels[k]->setText(WithoutColon(name));
    }
    FitParameterNames();
}

// The window widens for parameter names longer than their places, as far as the screen allows.
void FirstSampleWindow::FitParameterNames()
{
    const int designed = Px(4350);
    const int wider = ParameterNamesOverflow(
        parameterNameLabels, kParameterNamesLeft, platform.screenSize().width() - designed);
    PlaceSampleForm(*this, wider);
    formFrame->setGeometry(PxRect(120, 120, 4095, 4335).adjusted(0, 0, wider, 0));
    okButton->setGeometry(PxRect(240, 3720, 3615, 375).adjusted(0, 0, wider, 0));
    setFixedSize(designed + wider, Px(4590));
}

void FirstSampleWindow::sampleNameEdited()
{
    st.SampleHead[st.CurSample][kSampleNameField] = sampleNameBox->text();
}

void FirstSampleWindow::parameterBoxFocused(int k) { ValueBoxGotFocus(parameterBoxes[k]); }

void FirstSampleWindow::NameSample()
{
    if (named_)
        return;
    named_ = true;
    host.ShowFileTitle();
    NewSampleEntry entry;
    entry.name = sampleNameBox->text();
    entry.note = noteBox->toPlainText();
    for (int k = 1; k <= 6; ++k) {
        entry.values[k]
            = parameterBoxes[k]->text() == kEmptyCell ? QString() : parameterBoxes[k]->text();
        entry.parNames[k] = parameterNameLabels[k]->text();
    }
    const AddSampleOutcome out = NameFirstSample(st, entry, platform.now());
    if (sampleNameBox->text() != out.name) {
        const QSignalBlocker quiet(sampleNameBox); // the table already holds the name
        sampleNameBox->setText(out.name);
    }
    sheetEvents.SampleAdded(out);
}

void FirstSampleWindow::onOkClicked()
{
    NameSample();
    close();
}

bool FirstSampleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == noteBox && event->type() == QEvent::FocusIn)
        noteBox->moveCursor(QTextCursor::End);
    ValueBoxEvent(parameterBoxes, watched, event);
    return QWidget::eventFilter(watched, event);
}

// The close box names the sample as OK would: the sheet must not stay with a nameless sample
// and the counting window must not stay disabled.
void FirstSampleWindow::closeEvent(QCloseEvent* event)
{
    if (!st.UnloadingAll)
        NameSample();
    host.GiveBackCountingWindow(true);
    host.DialogClosed(this);
    QWidget::closeEvent(event);
}

} // namespace bf
