// The note on key settings, opened by the key settings window's "Notice" button.
#include "NoteWindow.h"

#include "dialogs/DialogHost.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bf {

namespace {

    // Each paragraph line by line; the blanks at the line ends belong to the text.
    const char* const kParagraphs[4][4] = {
        { "Brackenfold accepts assignments of any keys for Shift-1 and ",
            "Shift-2. However, combinations of more than two functional keys",
            "are sometimes refused by (or may have special meaning for)", "your desktop.  " },
        { "This may potentially prevents Brackenfold from counting or ",
            "reverse counting of taxa No. 91 to 135 (i.e. [Shift-1] + [Shift-2] + ",
            "[Counter key], or [Shift-1] + [Shift-2] + [Undo] + [Counter key]). ", nullptr },
        { "This problem is most likely to be avoided by assigning non-",
            "functional keys to Shift-1 and Shift-2. However, it cannot be ",
            "generalised because what may happen is specific to your ",
            "hardware and also to the versions of your desktop. " },
        { "For safety, Brackenfold strongly recommends you to check the ",
            "functions of counting and reverse counting for all taxa, before ",
            "use and every time after changing key settings. ", nullptr },
    };

    // Joins the lines of paragraph i that are not null, each followed by a newline, so paragraph 1
    // (three lines, then nullptr) gives three lines ending in '\n'. The blanks at the line ends
    // are kept as they stand.
    QString Paragraph(int i)
    {
        QString text;
        for (const char* line : kParagraphs[i])
            if (line)
                text += QLatin1String(line) + QLatin1Char('\n');
        return text;
    }

} // namespace

NoteWindow::NoteWindow(DialogHost& programHost)
    : DialogWindow(programHost, HandBack::Nothing)
{
    setWindowTitle(QStringLiteral("Message from Brackenfold"));
    // Closing, through OK or the close box, deletes the note, so each showing needs a fresh
    // NoteWindow.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    headingLabel = new QLabel(QStringLiteral("Useful information:"));
    QFont bold = headingLabel->font();
    bold.setBold(true);
    headingLabel->setFont(bold);
    layout->addWidget(headingLabel);
    for (int i = 0; i < 4; ++i) {
        paragraphBoxes[i] = new QPlainTextEdit(Paragraph(i));
        paragraphBoxes[i]->setReadOnly(true);
        // Without wrapping and without a vertical scroll bar, each box shows the lines exactly as
        // kParagraphs breaks them, one screen line each.
        paragraphBoxes[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
        paragraphBoxes[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QFontMetrics metrics(paragraphBoxes[i]->font());
        // The minimum width is that of 72 'n' characters in the box's own font, so it follows the
        // desktop's font rather than a fixed twips width.
        paragraphBoxes[i]->setMinimumWidth(
            metrics.horizontalAdvance(QString(72, QLatin1Char('n'))));
        // Paragraph(i) puts a '\n' after every line, so count('\n') equals the number of lines.
        // The +1 adds one spare line spacing: paragraph 0 has 4 lines and gets 5 line spacings.
        paragraphBoxes[i]->setFixedHeight(metrics.lineSpacing() * (Paragraph(i).count('\n') + 1));
        layout->addWidget(paragraphBoxes[i]);
    }
    okButton = new QPushButton(QStringLiteral("OK"));
    okButton->setMinimumWidth(Px(1215));
    // OK stays centred below the paragraphs and is at least 1215 twips wide.
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    connect(okButton, &QPushButton::clicked, this, &NoteWindow::onOkClicked);
}

void NoteWindow::onOkClicked() { close(); }

} // namespace bf
