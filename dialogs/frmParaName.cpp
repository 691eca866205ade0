// The parameter-name window: old name, new name, OK and Cancel.
#include "frmParaName.h"

#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "platform/Controls.h"
#include "platform/Platform.h"
#include "platform/QuoteGuard.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace bf {

frmParaName::frmParaName(SheetState& state, Platform& platformServices, DialogHost& programHost)
    : st(state)
    , platform(platformServices)
    , host(programHost)
{
    setWindowTitle(QStringLiteral("Parameter name"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(3135), Px(1455));
    BuildControls();
}

void frmParaName::BuildControls()
{
    // Each control is parented to this window and placed by twip coordinates, which PxRect turns
    // into pixels.
    const auto at = [this](QWidget* w, int left, int top, int width, int height) {
        w->setParent(this);
        w->setGeometry(PxRect(left, top, width, height));
    };
    Label1 = new QLabel(QStringLiteral("Old name:"));
    at(Label1, 120, 120, 735, 255);
    Label2 = new QLabel;
    at(Label2, 960, 120, 2175, 255);
    Label3 = new QLabel(QStringLiteral("New name: "));
    at(Label3, 120, 480, 975, 255);
    FitCaption(Label1);
    FitCaption(Label3);
    Text1 = MakeBox(nullptr, QString());
    at(Text1, 960, 480, 2055, 285);
    QuoteGuard::Fit(Text1, platform);
    Command1 = new QPushButton(QStringLiteral("OK"));
    at(Command1, 120, 960, 1455, 375);
    Command2 = new QPushButton(QStringLiteral("Cancel"));
    at(Command2, 1560, 960, 1455, 375);
    // Label4 and Slider1 stay hidden and serve as storage: Label4 keeps which window asked and
    // Slider1 keeps the parameter number. OK and Cancel read both back.
    Label4 = new QLabel;
    at(Label4, 0, 1200, 1575, 255);
    Label4->hide();
    Slider1 = new QSlider(Qt::Horizontal);
    at(Slider1, 1680, 1320, 1215, 135);
    Slider1->setRange(1, kParams);
    Slider1->hide();
    connect(Command1, &QPushButton::clicked, this, &frmParaName::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmParaName::Command2_Click);
    // Enter in the new-name box acts as OK.
    connect(Text1, &QLineEdit::returnPressed, this, &frmParaName::Command1_Click);
}

void frmParaName::Open(const QString& caller, int k, const QString& name)
{
    // The window is reused for every request, so each field is refilled here.
    CentreOnScreen(this, platform.screenSize());
    show();
    // QSlider clamps a value outside 1..kParams, so the stored k always stays within range.
    Slider1->setValue(k);
    Label2->setText(name);
    Text1->setText(name);
    Label4->setText(caller);
    raise();
    activateWindow();
    Text1->setFocus(Qt::OtherFocusReason);
    // Selecting the whole old name lets typing replace it at once.
    Text1->selectAll();
}

// For the counting window the name reaches the sheet at once; the next-sample window only
// shows it until it adds its sample.
void frmParaName::Command1_Click()
{
    const int k = Slider1->value();
    const QString name = Text1->text();
    // Only the counting window's request writes the sheet. ParHead[4][k] gets the bare name and
    // ParName[k] gets it with a colon, e.g. "Depth" and "Depth:".
    if (Label4->text() == kFromMain) {
        st.ParHead[4][k] = name;
        st.ParName[k] = name + QLatin1Char(':');
    }
    // The window hides before the host is told. The answer always carries the trailing colon, the
    // form the next-sample window's parameter captions use.
    hide();
    host.ParameterNameClosed(Label4->text(), k, name + QLatin1Char(':'));
}

void frmParaName::Command2_Click()
{
    hide();
    // std::nullopt tells the host that no new name was given.
    host.ParameterNameClosed(Label4->text(), Slider1->value(), std::nullopt);
}

void frmParaName::closeEvent(QCloseEvent* event)
{
    // While the window is shown, the close box counts as Cancel, so the asking window always gets
    // an answer. During a full unload it only hides.
    event->ignore(); // hidden, never unloaded
    if (isVisible() && !st.UnloadingAll)
        Command2_Click();
    else
        hide();
}

} // namespace bf
