// The next-sample window: gathers the new sample's entries, adds it, gives the counting window
// back. On the first run it names the new sheet's placeholder and offers Rename buttons.
#include "frmNext.h"

#include "datasheet/AddSample.h"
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

frmNext::frmNext(SheetState& state, Platform& platformServices, DialogHost& programHost)
    : st(state)
    , platform(platformServices)
    , host(programHost)
{
    setWindowTitle(QStringLiteral("Brackenfold"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();
    Form_Load();
}

void frmNext::BuildControls()
{
    Frame1 = new QGroupBox(this);
    const auto at = [this](QWidget* w, int left, int top, int width, int height) {
        PlaceInFrame(Frame1, w, left, top, width, height);
    };
    const SampleForm form
        = BuildSampleForm(Frame1, QStringLiteral("Name of the next sample: "), this);
    form.GiveTo(*this);
    form.FitQuoteGuards(platform);
    Text2->viewport()->installEventFilter(this); // the note's double-click
    for (int k = 1; k <= 6; ++k) {
        Command5[k] = new QPushButton(QStringLiteral("Rename"));
        at(Command5[k], 240, 2040 + 240 * (k - 1), 735, 225);
        QFont small = Command5[k]->font();
        small.setPointSizeF(8.25);
        Command5[k]->setFont(small);
        connect(Command5[k], &QPushButton::clicked, this, [this, k] { Command5_Click(k); });
    }
    Command1 = new QPushButton(QStringLiteral("OK"));
    at(Command1, 240, 3720, 1815, 375);
    Command3 = new QPushButton(QStringLiteral("Cancel"));
    at(Command3, 2040, 3720, 1815, 375);
    Command2 = new QPushButton(this);
    Command4 = new QPushButton(this);
    Frame2 = new QGroupBox(QStringLiteral(" Sponsored by: "), this);
    for (QWidget* w : { static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command4),
             static_cast<QWidget*>(Frame2) })
        w->hide();
    connect(Command1, &QPushButton::clicked, this, &frmNext::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmNext::Command3_Click);
}

void frmNext::Form_Load()
{
    st.NextSampleMode = true;
    Text2->clear();
    Frame1->setGeometry(PxRect(0, -240, 4095, 4335));
    setFixedSize(Px(4095 + 120), Px(4335 - 240 + 120)); // the frame, its caption line cut off
    Command2->hide();
    Command3->show();
    for (int k = 1; k <= 6; ++k) {
        Label3[k]->setText(st.ParName[k]);
        Text3[k]->setText(kEmptyCell);
    }
    if (st.KeyboardKnown != 0) {
        host.HoldCountingWindow(true);
    } else {
        // The first run: only this window is seen until the placeholder is named.
        host.HoldCountingWindow(false);
        st.KeyboardKnown = 1;
    }
}

void frmNext::Form_Activate()
{
    host.DisableCountingWindow();
    if (st.NumSamples > 1)
        Text1->setFocus(Qt::OtherFocusReason);
}

void frmNext::PrepareNextSampleLayout()
{
    Command1->setFixedWidth(Px(1815));
    Command3->show();
    Command4->hide();
    Frame2->hide();
    for (int k = 1; k <= 6; ++k)
        Command5[k]->hide();
}

bool frmNext::AddSample()
{
    NewSampleEntry entry;
    entry.name = Text1->text();
    entry.note = Text2->toPlainText();
    for (int k = 1; k <= 6; ++k) {
        entry.values[k] = Text3[k]->text();
        entry.parNames[k] = Label3[k]->text();
    }
    const AddSampleOutcome out = bf::AddSample(st, entry, platform.now());
    if (!out.added) {
        platform.messageBox(kNameUsedText, kNameUsedTitle, MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    Text1->setText(out.name);
    host.ShowNewSample(out);
    return true;
}

void frmNext::Command1_Click()
{
    if (!AddSample())
        return;
    st.NextSampleMode = false;
    close(); // the close handling gives the counting window back
}

void frmNext::Command3_Click()
{
    close(); // the close handling gives the counting window back
}

void frmNext::Command5_Click(int k)
{
    setEnabled(false);
    if (OpenParaName)
        OpenParaName(k, WithoutColon(Label3[k]->text()));
    else
        setEnabled(true);
}

void frmNext::SetParameterName(int k, const QString& caption)
{
    Label3[k]->setText(caption);
    show();
    setEnabled(true);
}

void frmNext::Text3_GotFocus(int k) { ValueBoxGotFocus(Text3[k]); }

bool frmNext::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text2->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        Text2_DblClick();
        return true;
    }
    if (watched == Text2 && event->type() == QEvent::FocusIn)
        Text2->moveCursor(QTextCursor::End);
    ValueBoxEvent(Text3, watched, event);
    return QWidget::eventFilter(watched, event);
}

bool frmNext::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

// However the window goes (OK, Cancel, close box), the counting window comes back usable and
// is shown before this window closes, so the program never runs without a visible window.
void frmNext::closeEvent(QCloseEvent* event)
{
    if (!st.UnloadingAll)
        st.NextSampleMode = false;
    host.GiveBackCountingWindow(false);
    host.DialogClosed(this);
    QWidget::closeEvent(event);
}

} // namespace bf
