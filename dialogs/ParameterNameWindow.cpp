// The parameter-name window: old name, new name, OK and Cancel.
#include "ParameterNameWindow.h"

#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "platform/Platform.h"
#include "widgets/Controls.h"
#include "widgets/QuoteGuard.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bf {

// The window keeps references to the state, platform and host, so these must outlive it. It is a
// tool window with only a title and a close box, and its size is fixed in twips.
ParameterNameWindow::ParameterNameWindow(
    SheetState& state, Platform& platformServices, DialogHost& programHost)
    : st(state)
    , platform(platformServices)
    , host(programHost)
{
    setWindowTitle(QStringLiteral("Parameter name"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(3135), Px(1455));
    BuildControls();
}

void ParameterNameWindow::BuildControls()
{
    // Reparents each control to this window and places it at its twips position.
    const auto at = [this](QWidget* w, int left, int top, int width, int height) {
        w->setParent(this);
        w->setGeometry(PxRect(left, top, width, height));
    };
    oldNameCaption = new QLabel(QStringLiteral("Old name:"));
    at(oldNameCaption, 120, 120, 735, 255);
    oldNameLabel = new QLabel;
    at(oldNameLabel, 960, 120, 2175, 255);
    newNameCaption = new QLabel(QStringLiteral("New name: "));
    at(newNameCaption, 120, 480, 975, 255);
    FitCaption(oldNameCaption);
    FitCaption(newNameCaption);
    newNameBox = MakeBox(nullptr, QString());
    at(newNameBox, 960, 480, 2055, 285);
    QuoteGuard::Fit(newNameBox, platform);
    okButton = new QPushButton(QStringLiteral("OK"));
    at(okButton, 120, 960, 1455, 375);
    cancelButton = new QPushButton(QStringLiteral("Cancel"));
    at(cancelButton, 1560, 960, 1455, 375);
    connect(okButton, &QPushButton::clicked, this, &ParameterNameWindow::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &ParameterNameWindow::onCancelClicked);
    // Pressing Enter in the new-name box does the same as OK.
    connect(newNameBox, &QLineEdit::returnPressed, this, &ParameterNameWindow::onOkClicked);
}

// The caller and k are stored here so that OK, Cancel and the close box can report back to the
// opener. Each Open overwrites the ones stored by the last Open.
void ParameterNameWindow::Open(ParameterNameCaller caller, int k, const QString& name)
{
    CentreOnScreen(this, platform.screenSize());
    show();
    parameter_ = k;
    oldNameLabel->setText(name);
    newNameBox->setText(name);
    caller_ = caller;
    raise();
    activateWindow();
    // The whole old name is selected, so typing replaces it.
    newNameBox->setFocus(Qt::OtherFocusReason);
    newNameBox->selectAll();
}

// For the counting window the name reaches the sheet at once; the next-sample window only
// shows it until it adds its sample.
void ParameterNameWindow::onOkClicked()
{
    // Only a rename for the counting window writes the sheet: the name "Depth" gives ParHead[4][k]
    // = "Depth" and ParName[k] = "Depth:". Either caller gets "Depth:" from the host call below.
    const int k = parameter_;
    const QString name = newNameBox->text();
    if (caller_ == ParameterNameCaller::CountingWindow) {
        st.ParHead[4][k] = name;
        st.ParName[k] = name + QLatin1Char(':');
    }
    // The window is hidden before the host is told, so it is gone by the time the opener is given
    // back.
    hide();
    host.ParameterNameClosed(caller_, k, name + QLatin1Char(':'));
}

void ParameterNameWindow::onCancelClicked()
{
    hide();
    // nullopt tells the host that nothing was renamed.
    host.ParameterNameClosed(caller_, parameter_, std::nullopt);
}

void ParameterNameWindow::closeEvent(QCloseEvent* event)
{
    // The close is always refused, so the window survives and is only hidden. A close box on a
    // visible window counts as Cancel. While everything unloads, the window just hides without
    // calling the host.
    event->ignore(); // hidden, never unloaded
    if (isVisible() && !st.UnloadingAll)
        onCancelClicked();
    else
        hide();
}

} // namespace bf
