// The first-sample window: name, note and parameter values of sample 1 of a template.
#include "frmSiteName.h"

#include "datasheet/AddSample.h"
#include "datasheet/History.h"
#include "datasheet/ParameterNames.h"
#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "dialogs/frmValueBoxes.h"
#include "platform/Platform.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace bf {

frmSiteName::frmSiteName(SheetState& state, Platform& platformServices, DialogHost& programHost)
    : st(state)
    , platform(platformServices)
    , host(programHost)
{
    setWindowTitle(QStringLiteral("Brackenfold"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Closing deletes the window, so the named_ flag guards only this window's single naming of
    // the sample.
    setAttribute(Qt::WA_DeleteOnClose);
    // Sizes are given in twips and turned into pixels by Px, as for every placement below.
    setFixedSize(Px(4350), Px(4590));
    BuildControls();
    Form_Load();
}

void frmSiteName::BuildControls()
{
    Frame1 = new QGroupBox(QStringLiteral(" Create a new data file"), this);
    Frame1->setGeometry(PxRect(120, 120, 4095, 4335));
    const SampleForm form
        = BuildSampleForm(Frame1, QStringLiteral("Name of the first sample: "), this);
    // GiveTo has to come before the connect calls below, because Text1 and the other members stay
    // null until the built controls are handed over.
    form.GiveTo(*this);
    form.FitQuoteGuards(platform);
    Command1 = new QPushButton(QStringLiteral("OK"));
    PlaceInFrame(Frame1, Command1, 240, 3720, 3615, 375);
    // Cancel sits exactly over OK and stays hidden, so only OK can be clicked.
    Command3 = new QPushButton(QStringLiteral("Cancel"));
    PlaceInFrame(Frame1, Command3, 240, 3720, 3615, 375);
    Command3->hide();
    connect(Command1, &QPushButton::clicked, this, &frmSiteName::Command1_Click);
    connect(Text1, &QLineEdit::textChanged, this, &frmSiteName::Text1_Change);
}

void frmSiteName::Form_Load()
{
    // Every label and box starts as kEmptyCell; a label keeps it where ParName holds no name for
    // that parameter.
    for (int k = 1; k <= 6; ++k) {
        Label3[k]->setText(kEmptyCell);
        Text3[k]->setText(kEmptyCell);
    }
    ShowParameterNames();
}

void frmSiteName::ShowParameterNames()
{
    for (int k = 1; k <= 6; ++k) {
        const QString& name = st.ParName[k];
        if (!name.isEmpty())
            Label3[k]->setText(WithoutColon(name));
    }
}

// Each keystroke writes the name straight into column 2 of the current sample's SampleHead row, so
// the table always follows the box.
void frmSiteName::Text1_Change() { st.SampleHead[st.CurSample][2] = Text1->text(); }

void frmSiteName::Text3_GotFocus(int k) { ValueBoxGotFocus(Text3[k]); }

void frmSiteName::NameSample()
{
    // OK calls this and then close(), whose closeEvent calls it again; the flag makes that second
    // call return at once.
    if (named_)
        return;
    named_ = true;
    host.ShowFileTitle();
    NewSampleEntry entry;
    entry.name = Text1->text();
    entry.note = Text2->toPlainText();
    for (int k = 1; k <= 6; ++k) {
        // A value box still showing kEmptyCell is passed on as an empty value, not as the
        // placeholder text.
        entry.values[k] = Text3[k]->text() == kEmptyCell ? QString() : Text3[k]->text();
        entry.parNames[k] = Label3[k]->text();
    }
    // NameFirstSample may return a name other than the one typed; the box then shows that name.
    const AddSampleOutcome out = NameFirstSample(st, entry, platform.now());
    if (Text1->text() != out.name) {
        const QSignalBlocker quiet(Text1); // the table already holds the name
        Text1->setText(out.name);
    }
    host.ShowNewSample(out);
}

void frmSiteName::Command1_Click()
{
    NameSample();
    close();
}

bool frmSiteName::eventFilter(QObject* watched, QEvent* event)
{
    // Focus on the note puts the cursor after its last character.
    if (watched == Text2 && event->type() == QEvent::FocusIn)
        Text2->moveCursor(QTextCursor::End);
    // This clears a value box's kEmptyCell on focus in and puts it back on focus out if the box
    // was left empty.
    ValueBoxEvent(Text3, watched, event);
    return QWidget::eventFilter(watched, event);
}

// The close box names the sample as OK would: the sheet must not stay with a nameless sample
// and the counting window must not stay disabled.
void frmSiteName::closeEvent(QCloseEvent* event)
{
    // While everything is unloading the sample is not named, but the counting window is still
    // given back.
    if (!st.UnloadingAll)
        NameSample();
    host.GiveBackCountingWindow(true);
    host.DialogClosed(this);
    QWidget::closeEvent(event);
}

} // namespace bf
