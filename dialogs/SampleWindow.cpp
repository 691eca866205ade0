#include "SampleWindow.h"

#include "datasheet/AddSample.h"
#include "datasheet/ParameterNames.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"
#include "widgets/Controls.h"
#include "widgets/QuoteGuard.h"
#include "widgets/Twips.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace bf {

namespace {

    constexpr int kParameterNamesEnd = 2775; // twips: where the value boxes start

} // namespace

void PlaceInFrame(QGroupBox* frame, QWidget* control, int left, int top, int width, int height)
{
    control->setParent(frame);
    control->setGeometry(PxRect(left, top, width, height));
}

SampleWindow::SampleWindow(SheetState& state, Platform& platformServices, SheetNotifier& notifier,
    DialogHost& programHost, HandBack handBack)
    : DialogWindow(programHost, handBack)
    , st(state)
    , platform(platformServices)
    , sheetEvents(notifier)
{
    setWindowTitle(QStringLiteral("Brackenfold"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
}

void SampleWindow::BuildForm(const QString& nameCaption)
{
    sampleNameLabel = new QLabel(nameCaption);
    PlaceInFrame(formFrame, sampleNameLabel, 240, 480, 2160, 255); // ends where the box starts
    FitCaption(sampleNameLabel);
    sampleNameBox = MakeBox(formFrame, QString());
    sampleNameBox->setAccessibleName(WithoutColon(nameCaption.trimmed()));
    noteLabel = new QLabel(QStringLiteral("Note: "));
    PlaceInFrame(formFrame, noteLabel, 240, 840, 495, 255);
    noteBox = new QPlainTextEdit(formFrame);
    noteBox->setAccessibleName(QStringLiteral("Note"));
    noteBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    noteBox->installEventFilter(this);
    for (int k = 1; k <= 6; ++k) {
        parameterNameLabels[k] = new QLabel(formFrame);
        parameterNameLabels[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        parameterBoxes[k] = MakeBox(formFrame, QString());
        parameterBoxes[k]->installEventFilter(this);
    }
    // Every box of the form goes into the sheet file: none may take a double quotation mark.
    QuoteGuard::Fit(sampleNameBox, platform);
    QuoteGuard::Fit(noteBox, platform);
    for (int k = 1; k <= 6; ++k)
        QuoteGuard::Fit(parameterBoxes[k], platform);
}

NewSampleEntry SampleWindow::Entry() const
{
    NewSampleEntry entry;
    entry.name = sampleNameBox->text();
    entry.note = noteBox->toPlainText();
    for (int k = 1; k <= 6; ++k) {
        entry.values[k] = parameterBoxes[k]->text();
        entry.parNames[k] = parameterNameLabels[k]->text();
    }
    return entry;
}

// The value boxes move right as the names' column widens and the name and note boxes widen to
// the form's right edge. A name that still does not fit (the screen is too narrow) shows its
// start, and the whole name in its tooltip. Each value box is named by its parameter for a
// screen reader, as the counting window's names stand whole before its boxes.
int SampleWindow::PlaceForm(int namesLeft, int designed)
{
    int widest = 0;
    for (int k = 1; k <= 6; ++k)
        widest = std::max(widest, parameterNameLabels[k]->sizeHint().width());
    const int most = std::max(platform.screenSize().width() - designed, 0);
    const int wider = std::clamp(widest - (Px(kParameterNamesEnd) - Px(namesLeft)), 0, most);
    sampleNameBox->setGeometry(PxRect(2400, 480, 1455, 285).adjusted(0, 0, wider, 0));
    noteBox->setGeometry(PxRect(240, 1080, 3615, 855).adjusted(0, 0, wider, 0));
    for (int k = 1; k <= 6; ++k) {
        const int top = 2040 + 240 * (k - 1);
        QLabel* name = parameterNameLabels[k];
        name->setGeometry(
            QRect(Px(namesLeft), Px(top), Px(kParameterNamesEnd) - Px(namesLeft) + wider, Px(255)));
        const bool whole = name->sizeHint().width() <= name->width();
        name->setAlignment((whole ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        name->setToolTip(whole ? QString() : name->text());
        parameterBoxes[k]->setGeometry(PxRect(2880, top, 975, 285).translated(wider, 0));
        parameterBoxes[k]->setAccessibleName(WithoutColon(name->text()));
    }
    return wider;
}

void SampleWindow::parameterBoxFocused(int k)
{
    if (parameterBoxes[k]->text() == kEmptyCell)
        parameterBoxes[k]->clear();
}

bool SampleWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == noteBox && event->type() == QEvent::FocusIn)
        noteBox->moveCursor(QTextCursor::End);
    for (int k = 1; k <= 6; ++k) {
        if (watched != parameterBoxes[k])
            continue;
        if (event->type() == QEvent::FocusIn)
            parameterBoxFocused(k);
        else if (event->type() == QEvent::FocusOut && parameterBoxes[k]->text().isEmpty())
            parameterBoxes[k]->setText(kEmptyCell);
    }
    return DialogWindow::eventFilter(watched, event);
}

} // namespace bf
