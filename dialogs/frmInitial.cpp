// The keyboard recognition window: one box per typing key; a key pressed in a box writes its
// code there and opens the next box. OK stores the twelve codes in the key settings file.
#include "frmInitial.h"

#include "datasheet/KeySettings.h"
#include "datasheet/Numbers.h"
#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "platform/Controls.h"
#include "platform/Platform.h"
#include "platform/Twips.h"
#include "platform/VirtualKeys.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

namespace bf {

namespace {

    constexpr int kFirstRecord = kFirstTypingRecord;
    const char* const kCaptions[12] = { "[Shift]:", "[Ctrl]:", "[Delete]:", "[BkSp]:", "[Esc]:",
        "[Enter]:", "[Space]:", "[F1]:", "[Left]:", "[Up]:", "[Right]:", "[Down]:" };

    // The window's small picture: a keyboard, drawn here so the program needs no file for it.
    QPixmap KeyboardPicture(const QSize& size)
    {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF body(1, size.height() * 0.25, size.width() - 2, size.height() * 0.5);
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(QColor(230, 230, 230));
        p.drawRoundedRect(body, 3, 3);
        p.setBrush(Qt::white);
        const int columns = 6, rows = 3;
        const qreal kw = (body.width() - 4) / columns, kh = (body.height() - 4) / rows;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                p.drawRect(
                    QRectF(body.left() + 2 + c * kw, body.top() + 2 + r * kh, kw - 1.5, kh - 1.5));
        }
        return picture;
    }

} // namespace

frmInitial::frmInitial(SheetState& state, Platform& platformServices, DialogHost& programHost)
    : st(state)
    , platform(platformServices)
    , host(programHost)
{
    setWindowTitle(QStringLiteral("Initialize"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Px(5070), Px(5040));
    QFont small = font(); // the window is laid out for an 8-point dialog font
    small.setPointSize(8);
    setFont(small);
    BuildControls();
    CentreOnScreen(this, platform.screenSize());
    Form_Load();
}

void frmInitial::BuildControls()
{
    auto label = [this](const QString& text, int left, int top, int width = 4500) {
        auto* l = new QLabel(text, this);
        l->setGeometry(PxRect(left, top, width, 255));
        return l;
    };
    Label1 = label(QStringLiteral("Welcome to Brackenfold."), 960, 480, 3975);
    Label1->setGeometry(PxRect(960, 480, 3975, 375));
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSize(16);
    Label1->setFont(heading);
    FitCaption(Label1); // the heading was sized for a narrower face than most desktops have
    Label2 = label(
        QStringLiteral("Before starting, please help Brackenfold to recognize "), 360, 1080);
    Label3 = label(QStringLiteral("the type of your key board. "), 360, 1320);
    Label5 = label(
        QStringLiteral("Please place your cursor in the text box and press the "), 360, 1680);
    Label6 = label(QStringLiteral("requested key on your key board"), 360, 1920, 2700);
    Label8 = label(QStringLiteral("(NOT the Quillpad "), 3080, 1920, 1900);
    Label7
        = label(QStringLiteral("QP-1 but the one you normally use for typing texts)."), 360, 2160);
    // The two parts of the second instruction line read as one line: where the font sets the
    // first part wider than the layout allows for, the second moves right by what it needs.
    const QFontMetrics metrics(Label6->font());
    const int afterLabel6
        = Label6->x() + metrics.horizontalAdvance(Label6->text() + QLatin1Char(' '));
    Label8->move(std::max(Label8->x(), afterLabel6), Label8->y());
    Label9[0] = label(QStringLiteral("Key code"), 1440, 2520, 900);
    Label9[1] = label(QStringLiteral("Key code"), 3480, 2520, 900);
    for (int i = 0; i < 12; ++i) {
        const int col = i < 6 ? 0 : 1, row = i % 6;
        Label4[i] = label(QLatin1String(kCaptions[i]), col ? 2880 : 840, 2760 + 240 * row, 840);
        Text1[i] = MakeBox(this, QString());
        Text1[i]->setGeometry(PxRect(col ? 3720 : 1680, 2760 + 240 * row, 495, 285));
        Text1[i]->setAlignment(Qt::AlignCenter);
        Text1[i]->setTextMargins(0, 0, 0, 0);
        Text1[i]->installEventFilter(this);
    }
    Image1 = new QLabel(this);
    Image1->setGeometry(PxRect(240, 360, 600, 600));
    Image1->setPixmap(KeyboardPicture(Image1->size()));
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setGeometry(PxRect(240, 4440, 4575, 375));
    connect(Command1, &QPushButton::clicked, this, &frmInitial::Command1_Click);
}

void frmInitial::Form_Load()
{
    KeysRecognized = ComputeKeyboardKnown(st);
    for (int i = 0; i < 12; ++i) {
        const bool open = KeysRecognized == 1 || i == 0;
        Text1[i]->setText(KeysRecognized == 1 ? st.KeyRow[1][kFirstRecord + i] : QString());
        Text1[i]->setEnabled(open);
        Label4[i]->setEnabled(open);
    }
    Command1->setEnabled(KeysRecognized == 1);
}

void frmInitial::Text1_GotFocus(int i) { Text1[i]->clear(); }

// The code goes into the box; a character the key types lands in front of it, as the caret
// stands at the start of the text just written. Then the next box opens, or OK.
void frmInitial::Text1_KeyDown(int i, int keyCode, const QString& typed)
{
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    Text1[i]->setText((printable ? typed : QString()) + QString::number(keyCode));
    Text1[i]->setCursorPosition(0);
    if (i == 11) {
        Command1->setEnabled(true);
        Command1->setFocus();
    } else if (!Text1[i + 1]->text().isEmpty()) {
        if (Command1->isEnabled())
            Command1->setFocus();
    } else {
        Text1[i + 1]->setEnabled(true);
        Label4[i + 1]->setEnabled(true);
        Text1[i + 1]->setFocus();
    }
}

bool frmInitial::BoxesValid()
{
    bool valid = true;
    for (QLineEdit* box : Text1) {
        if (box->text().startsWith(QLatin1Char(' ')))
            box->setText(box->text().mid(1));
        const QString t = box->text();
        if (t.isEmpty() || Val(t) == 0 || t != NumberText(Val(t)))
            valid = false;
    }
    return valid;
}

// After a failed read of the key settings file, the records it could not give (and a page
// modifier or Undo record whose code is no number) are written as the program is installed
// with them, so the file written here reads back at the next start.
void frmInitial::FillUnreadRecords()
{
    for (int r = 0; r < kKeyRows; ++r) {
        int16_t code = 0;
        const bool keyRecord = r == kShift1Record || r == kShift2Record || r == kUndoRecord;
        if (r < st.KeyRowsRead && !(keyRecord && !StrictKeyCode(st.KeyRow[1][r], code)))
            continue;
        for (int f = 0; f < 3; ++f)
            st.KeyRow[f][r] = ShippedKeyField(f, r);
    }
}

void frmInitial::Command1_Click()
{
    if (!BoxesValid()) {
        platform.messageBox(QStringLiteral("Please fill all boxes."), QStringLiteral("Error"),
            MsgIcon::None, MsgButtons::Ok);
        return;
    }
    FillUnreadRecords();
    for (int i = 0; i < 12; ++i)
        st.KeyRow[1][kFirstRecord + i] = NumberText(Val(Text1[i]->text()));
    const FileFailure failure = SaveKeySettings(st, KeySettingsPath(platform.programFolder()));
    if (failure.failed())
        platform.messageBox(FailureMessage(kNotWrittenMessage, failure), QStringLiteral("Error"),
            MsgIcon::Exclamation, MsgButtons::Ok);
    else
        PlayIfSoundOn(platform, st.SoundOn, st.SndSave);
    const bool firstRun = KeysRecognized == 0;
    KeysRecognized = 1;
    close(); // unloads this window
    if (firstRun)
        host.ContinueFirstRun();
}

bool frmInitial::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 12; ++i) {
        if (watched != Text1[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            // Coming back from another window or a message box is no new visit of the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                Text1_GotFocus(i);
        } else if (event->type() == QEvent::KeyPress) {
            // A held key repeats its key-down; once the focus has moved on, the repeats would
            // write the held key's code into the following boxes as well.
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                Text1_KeyDown(i, VirtualKeyCode(*key), key->text());
            return true;
        } else if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // every key is captured, none runs a shortcut
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// With every code known the window opens on OK: a box that took the focus first would empty
// itself before the user pressed anything, and OK would then refuse.
void frmInitial::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (Command1->isEnabled())
        Command1->setFocus(Qt::ActiveWindowFocusReason);
}

// However the window goes, the counting window comes back usable, unless the program closes.
void frmInitial::closeEvent(QCloseEvent* event)
{
    host.GiveBackCountingWindow(false);
    host.DialogClosed(this);
    QWidget::closeEvent(event);
}

} // namespace bf
