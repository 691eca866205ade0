// The keyboard recognition window: one box per typing key; a key pressed in a box writes its
// code there and opens the next box. OK stores the twelve codes in the key settings file.
#include "RecognitionWindow.h"

#include "datasheet/KeySettings.h"
#include "datasheet/Numbers.h"
#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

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
    // The keys as a screen reader names their boxes.
    const char* const kKeyNames[12] = { "Shift", "Ctrl", "Delete", "Backspace", "Esc", "Enter",
        "Space", "F1", "Left arrow", "Up arrow", "Right arrow", "Down arrow" };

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

RecognitionWindow::RecognitionWindow(
    SheetState& state, Platform& platformServices, DialogHost& programHost)
    : DialogWindow(programHost, HandBack::Shown)
    , st(state)
    , platform(platformServices)
{
    setWindowTitle(QStringLiteral("Initialize"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Px(5070), Px(5040));
    QFont small = font(); // the window is laid out for an 8-point dialog font
    small.setPointSize(8);
    setFont(small);
    BuildControls();
    CentreOnScreen(this, platform.screenSize());
    onLoad();
}

void RecognitionWindow::BuildControls()
{
    auto label = [this](const QString& text, int left, int top, int width = 4500) {
        auto* l = new QLabel(text, this);
        l->setGeometry(PxRect(left, top, width, 255));
        return l;
    };
    welcomeLabel = label(QStringLiteral("Welcome to Brackenfold."), 960, 480, 3975);
    welcomeLabel->setGeometry(PxRect(960, 480, 3975, 375));
    QFont heading = welcomeLabel->font();
    heading.setBold(true);
    heading.setPointSize(16);
    welcomeLabel->setFont(heading);
    FitCaption(welcomeLabel); // the heading was sized for a narrower face than most desktops have
    introLine1 = label(
        QStringLiteral("Before starting, please help Brackenfold to recognize "), 360, 1080);
    introLine2 = label(QStringLiteral("the type of your key board. "), 360, 1320);
    instructionLine1 = label(
        QStringLiteral("Please place your cursor in the text box and press the "), 360, 1680);
    instructionLine2 = label(QStringLiteral("requested key on your key board"), 360, 1920, 2700);
    instructionLine2End = label(QStringLiteral("(NOT the Quillpad "), 3080, 1920, 1900);
    instructionLine3
        = label(QStringLiteral("QP-1 but the one you normally use for typing texts)."), 360, 2160);
    // The two parts of the second instruction line read as one line: where the font sets the
    // first part wider than the layout allows for, the second moves right by what it needs.
    const QFontMetrics metrics(instructionLine2->font());
    const int afterInstructionLine2 = instructionLine2->x()
        + metrics.horizontalAdvance(instructionLine2->text() + QLatin1Char(' '));
    instructionLine2End->move(
        std::max(instructionLine2End->x(), afterInstructionLine2), instructionLine2End->y());
    keyCodeCaptions[0] = label(QStringLiteral("Key code"), 1440, 2520, 900);
    keyCodeCaptions[1] = label(QStringLiteral("Key code"), 3480, 2520, 900);
    for (int i = 0; i < 12; ++i) {
        const int col = i < 6 ? 0 : 1, row = i % 6;
        keyCaptions[i]
            = label(QLatin1String(kCaptions[i]), col ? 2880 : 840, 2760 + 240 * row, 840);
        keyCodeBoxes[i] = MakeBox(this, QString());
        keyCodeBoxes[i]->setGeometry(PxRect(col ? 3720 : 1680, 2760 + 240 * row, 495, 285));
        keyCodeBoxes[i]->setAlignment(Qt::AlignCenter);
        keyCodeBoxes[i]->setTextMargins(0, 0, 0, 0);
        keyCodeBoxes[i]->installEventFilter(this);
        keyCodeBoxes[i]->setAccessibleName(
            QStringLiteral("Key code: ") + QLatin1String(kKeyNames[i]));
    }
    keyboardImage = new QLabel(this);
    keyboardImage->setGeometry(PxRect(240, 360, 600, 600));
    keyboardImage->setPixmap(KeyboardPicture(keyboardImage->size()));
    keyboardImage->setAccessibleName(QStringLiteral("Keyboard"));
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setGeometry(PxRect(240, 4440, 4575, 375));
    connect(okButton, &QPushButton::clicked, this, &RecognitionWindow::onOkClicked);
}

void RecognitionWindow::onLoad()
{
    KeysRecognized = ComputeKeyboardKnown(st);
    for (int i = 0; i < 12; ++i) {
        const bool open = KeysRecognized || i == 0;
        keyCodeBoxes[i]->setText(
            KeysRecognized ? st.KeyRow[kKeyCodeField][kFirstRecord + i] : QString());
        keyCodeBoxes[i]->setEnabled(open);
        keyCaptions[i]->setEnabled(open);
    }
    okButton->setEnabled(KeysRecognized);
}

void RecognitionWindow::keyCodeBoxFocused(int i) { keyCodeBoxes[i]->clear(); }

// The code goes into the box; a character the key types lands in front of it, as the caret
// stands at the start of the text just written. Then the next box opens, or OK.
void RecognitionWindow::keyCodeBoxKeyPressed(int i, int keyCode, const QString& typed)
{
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    keyCodeBoxes[i]->setText((printable ? typed : QString()) + QString::number(keyCode));
    keyCodeBoxes[i]->setCursorPosition(0);
    if (i == 11) {
        okButton->setEnabled(true);
        okButton->setFocus();
    } else if (!keyCodeBoxes[i + 1]->text().isEmpty()) {
        if (okButton->isEnabled())
            okButton->setFocus();
    } else {
        keyCodeBoxes[i + 1]->setEnabled(true);
        keyCaptions[i + 1]->setEnabled(true);
        keyCodeBoxes[i + 1]->setFocus();
    }
}

bool RecognitionWindow::BoxesValid()
{
    bool valid = true;
    for (QLineEdit* box : keyCodeBoxes) {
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
void RecognitionWindow::FillUnreadRecords()
{
    for (int r = 0; r < kKeyRows; ++r) {
        int16_t code = 0;
        const bool keyRecord = r == kShift1Record || r == kShift2Record || r == kUndoRecord;
        if (r < st.KeyRowsRead && !(keyRecord && !StrictKeyCode(st.KeyRow[kKeyCodeField][r], code)))
            continue;
        for (int f = 0; f < 3; ++f)
            st.KeyRow[f][r] = ShippedKeyField(f, r);
    }
}

void RecognitionWindow::onOkClicked()
{
    if (!BoxesValid()) {
        platform.messageBox(QStringLiteral("Please fill all boxes."), QStringLiteral("Error"),
            MsgIcon::None, MsgButtons::Ok);
        return;
    }
    FillUnreadRecords();
    for (int i = 0; i < 12; ++i)
        st.KeyRow[kKeyCodeField][kFirstRecord + i] = NumberText(Val(keyCodeBoxes[i]->text()));
    TakeKeyCodes(st);
    const FileFailure failure = SaveKeySettings(st, KeySettingsPath(platform.programFolder()));
    if (failure.failed())
        platform.messageBox(FailureMessage(kNotWrittenMessage, failure), QStringLiteral("Error"),
            MsgIcon::Exclamation, MsgButtons::Ok);
    else
        PlayIfSoundOn(platform, st.SoundOn, st.SndSave);
    const bool firstRun = !KeysRecognized;
    KeysRecognized = true;
    close(); // unloads this window
    if (firstRun)
        host.ContinueFirstRun();
}

bool RecognitionWindow::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 12; ++i) {
        if (watched != keyCodeBoxes[i])
            continue;
        if (event->type() == QEvent::FocusIn) {
            // Coming back from another window or a message box is no new visit of the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                keyCodeBoxFocused(i);
        } else if (event->type() == QEvent::KeyPress) {
            // A held key repeats its key-down; once the focus has moved on, the repeats would
            // write the held key's code into the following boxes as well.
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                keyCodeBoxKeyPressed(i, VirtualKeyCode(*key), key->text());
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
void RecognitionWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (okButton->isEnabled())
        okButton->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace bf
