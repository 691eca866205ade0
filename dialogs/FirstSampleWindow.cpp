// The first-sample window: name, note and parameter values of sample 1 of a template.
#include "FirstSampleWindow.h"

#include "datasheet/AddSample.h"
#include "datasheet/ParameterNames.h"
#include "datasheet/SheetNotifier.h"
#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "platform/Platform.h"
#include "widgets/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bf {

FirstSampleWindow::FirstSampleWindow(
    SheetState& state, Platform& platformServices, SheetNotifier& notifier, DialogHost& programHost)
    : SampleWindow(state, platformServices, notifier, programHost, HandBack::ShownWithFocus)
{
    BuildControls();
    onLoad();
}

void FirstSampleWindow::BuildControls()
{
    formFrame = new QGroupBox(QStringLiteral(" Create a new data file"), this);
    BuildForm(QStringLiteral("Name of the first sample: "));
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
    const int wider = PlaceForm(kParameterNamesLeft, designed);
    formFrame->setGeometry(PxRect(120, 120, 4095, 4335).adjusted(0, 0, wider, 0));
    okButton->setGeometry(PxRect(240, 3720, 3615, 375).adjusted(0, 0, wider, 0));
    setFixedSize(designed + wider, Px(4590));
}

void FirstSampleWindow::sampleNameEdited()
{
    st.SampleHead[st.CurSample][kSampleNameField] = sampleNameBox->text();
}

void FirstSampleWindow::NameSample()
{
    if (named_)
        return;
    named_ = true;
    host.ShowFileTitle();
    const AddSampleOutcome out = NameFirstSample(st, Entry(), platform.now());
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

// The close box names the sample as OK would: the sheet must not stay with a nameless sample
// and the counting window must not stay disabled.
void FirstSampleWindow::Closing()
{
    if (!st.UnloadingAll)
        NameSample();
}

} // namespace bf
