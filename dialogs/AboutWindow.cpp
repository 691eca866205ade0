// The about windows: texts and pictures of the program's own.
#include "AboutWindow.h"

#include "DrawnPictures.h"
#include "dialogs/DialogHost.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace bf {

namespace {

    // One size for every about picture; FrondPicture and KeyPadPicture draw at the size they are
    // given, so each picture comes out 300 by 150 pixels.
    const QSize kPictureSize { 300, 150 };

    // Changes only the WindowText role, on a copy of the label's palette that is then set back, so
    // the label's other colours and its font stay as they were.
    void Colour(QLabel* label, const QColor& colour)
    {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colour);
        label->setPalette(pal);
    }

} // namespace

// Closing hands the counting window back shown (HandBack::Shown), and WA_DeleteOnClose frees the
// window once it is closed, so a closed about window is never reopened and the next use needs a
// new one.
AboutWindow::AboutWindow(const QString& title, DialogHost& programHost)
    : DialogWindow(programHost, HandBack::Shown)
{
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    // Made with the window as parent, the layout becomes the window's layout; AddText and
    // AddPicture then stack their labels top to bottom in call order.
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(18, 14, 18, 14);
    layout_->setSpacing(6);
}

// Makes a wrapping label no wider than 420 pixels and appends it to the layout, which reparents it
// to the window. A heading is bold at 1.3 times the label's point size, so a 9-point font becomes
// 11.7 points.
QLabel* AboutWindow::AddText(const QString& text, bool heading)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setMaximumWidth(420);
    if (heading) {
        QFont f = label->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.3);
        label->setFont(f);
    }
    layout_->addWidget(label);
    return label;
}

// The image is turned into a pixmap once, here, and shown centred in its own label.
QLabel* AboutWindow::AddPicture(const QImage& picture)
{
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(picture));
    label->setAlignment(Qt::AlignCenter);
    layout_->addWidget(label);
    return label;
}

// The labels kept in fields are the ones onLoad colours; onLoad runs last because it dereferences
// them, and they stay null until they are assigned here.
ProgramAboutWindow::ProgramAboutWindow(DialogHost& host)
    : AboutWindow(QStringLiteral("Brackenfold 3.2"), host)
{
    titleLabel = AddText(QStringLiteral("Brackenfold 3.2"), true);
    AddPicture(FrondPicture(kPictureSize));
    AddText(QStringLiteral("Counting microfossils with the keyboard."));
    producedByLabel = AddText(QStringLiteral("Produced by:"));
    AddText(QStringLiteral("Brackenfold developers"));
    contactLabels[0] = AddText(
        QStringLiteral("The latest version is available from the Brackenfold developers."));
    contactLabels[1] = AddText(QStringLiteral(
        "Questions and reports of faults are welcome: please contact the Brackenfold "
        "developers."));
    onLoad();
}

void ProgramAboutWindow::onLoad()
{
    Colour(titleLabel, QColor(0, 0, 128));
    Colour(producedByLabel, QColor(150, 0, 0));
    // The constructor fills both entries of contactLabels, so neither is null when it is coloured
    // here.
    for (QLabel* line : contactLabels)
        Colour(line, QColor(0, 100, 0));
}

QuillpadAboutWindow::QuillpadAboutWindow(DialogHost& host)
    : AboutWindow(QStringLiteral(" History (Quillpad QP-1)"), host)
{
    AddText(QStringLiteral("History 1: counting with the Quillpad QP-1"), true);
    // Four rows of six keys: of the indices 0 to 23, only 3, 10 and 17 leave remainder 3 when
    // divided by 7, so three keys take the accent.
    AddPicture(KeyPadPicture(kPictureSize, 4, 6, 0x505860, 0xE0A030));
    AddText(QStringLiteral(
        "Brackenfold was first written for the Quillpad QP-1, a programmable key pad whose "
        "keys can be given any key code. The QP-1 works with older versions of the operating "
        "system, but not with more recent ones."));
    AddText(QStringLiteral("Older versions of Brackenfold that support the QP-1 are still "
                           "available from the Brackenfold developers."));
    // AddText returns the new label, so this heading is coloured at once without keeping it in a
    // field.
    Colour(AddText(QStringLiteral("Caution!!"), true), QColor(150, 0, 0));
    AddText(QStringLiteral(
        "On a recent system the QP-1 may send no key at all, or keys that Brackenfold does not "
        "count. Check every key before you count with it."));
    AddText(QStringLiteral("Solution"), true);
    AddText(QStringLiteral(
        "Use the Brackenfold special counting keyboard (About > \"Special Keyboard\"). It is "
        "available from the Brackenfold developers."));
}

DravlinAboutWindow::DravlinAboutWindow(DialogHost& host)
    : AboutWindow(QStringLiteral("History (Dravlin R-47)"), host)
{
    AddText(QStringLiteral("History 2: the Dravlin R-47"), true);
    // Five rows of nine keys give the 45 keys the text names; indices 3, 10, 17, 24, 31 and 38
    // take the accent.
    AddPicture(KeyPadPicture(kPictureSize, 5, 9, 0x303030, 0x4080D0));
    AddText(QStringLiteral(
        "The Dravlin R-47 was a counting keyboard that an outside firm built for Brackenfold. "
        "Its 45 counter keys sat in the same blocks as the counting pad on the screen."));
    AddText(QStringLiteral(
        "The Brackenfold special keyboard has replaced it. The newer keyboard is available "
        "from the Brackenfold developers."));
}

SpecialKeyboardAboutWindow::SpecialKeyboardAboutWindow(DialogHost& host)
    : AboutWindow(QStringLiteral("Brackenfold special keyboard"), host)
{
    AddText(QStringLiteral("Brackenfold special keyboard"), true);
    // Uses the same 5 by 9 grid as the previous history picture, with its own body and accent
    // colours.
    AddPicture(KeyPadPicture(kPictureSize, 5, 9, 0x2E5E3A, 0xF0C040));
    AddText(QStringLiteral(
        "The special keyboard gives an ideal counting environment with Brackenfold: 45 counter "
        "keys laid out like the counting pad on the screen, with Shift-1, Shift-2, Undo and "
        "Save keys beside them."));
    AddText(
        QStringLiteral("The keyboard, and a kit version to build yourself, are available from the "
                       "Brackenfold developers, as is a video that shows the keyboard at work."));
    AddText(QStringLiteral("Contact: the Brackenfold developers."));
}

} // namespace bf
