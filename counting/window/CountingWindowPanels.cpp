// The boxes around the counting board: sample, file location, saturation, buttons on the left;
// totals, note, parameters and history on the right.
#include "CountingWindow.h"

#include "datasheet/Basis.h"
#include "datasheet/ParameterNames.h"
#include "datasheet/SheetState.h"
#include "widgets/Controls.h"
#include "widgets/QuietGroupBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace bf {

namespace {

    // Writes the accessible name only when it differs, so NameControls, NameTotals and
    // ShowParameterCaption can run again with the same texts and leave the controls untouched.
    void Name(QWidget* control, const QString& name)
    {
        if (control->accessibleName() != name)
            control->setAccessibleName(name);
    }

} // namespace

// The page tabs sit left-aligned above everything else, so they keep their own width. Below them,
// the sample and file boxes share any extra width 3 to 4, while the saturation box (stretch 0)
// keeps its size. The final stretch pushes the whole column up.
QLayout* CountingWindow::BuildLeftColumn()
{
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(board.pageTabs, 0, Qt::AlignLeft);
    auto* row = new QHBoxLayout;
    row->addWidget(BuildSampleBox(), 3);
    row->addWidget(BuildFileBox(), 4);
    row->addWidget(BuildSaturationBox(), 0);
    column->addLayout(row);
    column->addWidget(BuildCommandBar());
    column->addStretch(1);
    return column;
}

// Only the note (stretch 1) and the history (stretch 2) take extra height. For example, 90 spare
// pixels give the note 30 and the history 60, while the totals and parameters keep their size.
QLayout* CountingWindow::BuildRightColumn()
{
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(BuildTotalsBox());
    column->addWidget(BuildNoteBox(), 1);
    column->addWidget(BuildParameterBox());
    column->addWidget(BuildHistoryBox(), 2);
    return column;
}

// Row 0 holds only the basis caption, above the column of options. Rows 1 to 3 hold total i as
// caption, box and option, with i = 0 for the all total and 1 and 2 for the subtotals. ShowTotals
// and NameTotals use these same indices.
QWidget* CountingWindow::BuildTotalsBox()
{
    auto* box = new QuietGroupBox(tr("Totals"));
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    const QStringList captions
        = { kAllTotalCaption, QStringLiteral("Subtotal-1:"), QStringLiteral("Subtotal-2:") };
    basisCaption = Caption(QStringLiteral("Alarm and % basis"));
    grid->addWidget(basisCaption, 0, 2);
    for (int i = 0; i < 3; ++i) {
        totalLabels[i] = Caption(captions[i]);
        // The boxes start at "0" until ShowTotals writes the sample's totals. With no focus, a
        // click on them leaves the keyboard where it was.
        totalBoxes[i] = MakeBox(nullptr, QStringLiteral("0"));
        totalBoxes[i]->setReadOnly(true);
        totalBoxes[i]->setAlignment(Qt::AlignRight);
        totalBoxes[i]->setFocusPolicy(Qt::NoFocus);
        // The three radio buttons share one parent, so Qt makes them exclusive: checking one
        // unchecks the others. Below, the all total starts as the checked basis.
        basisOptions[i] = new QRadioButton(QStringLiteral("Set alarm"));
        basisOptions[i]->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(totalLabels[i], i + 1, 0);
        grid->addWidget(totalBoxes[i], i + 1, 1);
        grid->addWidget(basisOptions[i], i + 1, 2);
    }
    basisOptions[0]->setChecked(true);
    grid->setColumnStretch(1, 1);
    return box;
}

// The starting text lasts only until ShowSample writes the shown sample's note into the box. The
// caption goes into panelCaptions[0].
QWidget* CountingWindow::BuildNoteBox()
{
    auto* box = new QuietGroupBox;
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(2);
    panelCaptions[0] = Caption(QStringLiteral("Note:"));
    noteBox = new QPlainTextEdit(QStringLiteral("Note: \r\n"));
    noteBox->setMinimumHeight(44);
    layout->addWidget(panelCaptions[0]);
    layout->addWidget(noteBox, 1);
    return box;
}

// Parameters are numbered from 1 to kParams, so parameter k sits in grid row k - 1. The captions
// read "Additional info-k:" until ShowParameters finds a non-empty name. Edit mode shows and hides
// the Rename buttons.
QWidget* CountingWindow::BuildParameterBox()
{
    parameterBox = new QuietGroupBox;
    auto* grid = new QGridLayout(parameterBox);
    grid->setVerticalSpacing(3);
    for (int i = 1; i <= kParams; ++i) {
        parameterNameLabels[i] = Caption(QStringLiteral("Additional info-%1:").arg(i));
        parameterBoxes[i] = MakeBox(nullptr, QString());
        renameParameterButtons[i] = new QPushButton(QStringLiteral("Rename"));
        renameParameterButtons[i]->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(parameterNameLabels[i], i - 1, 0);
        grid->addWidget(parameterBoxes[i], i - 1, 1);
        grid->addWidget(renameParameterButtons[i], i - 1, 2);
    }
    grid->setColumnStretch(1, 1);
    return parameterBox;
}

// The name box spans both columns. The bold "888/888" is replaced by ShowSerial. Date row i shows
// dateLabels[i]: created, count start, last saved. ShowDates fills label j from Dates[s][j + 1],
// so the count start (label 1) is Dates[s][2], as in countStartStamped.
QWidget* CountingWindow::BuildSampleBox()
{
    auto* box = new QuietGroupBox(tr("Sample"));
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(4);
    sampleNameBox = MakeBox(nullptr, QString());
    serialCaption = Caption(QStringLiteral("Serial No.:"));
    serialLabel = Caption(QStringLiteral("888/888"));
    QFont bold = serialLabel->font();
    bold.setBold(true);
    serialLabel->setFont(bold);
    grid->addWidget(sampleNameBox, 0, 0, 1, 2);
    grid->addWidget(serialCaption, 1, 0);
    grid->addWidget(serialLabel, 1, 1);
    createdCaption = Caption(QStringLiteral("Sheet created:"));
    countStartCaption = Caption(QStringLiteral("Count start:"));
    lastSavedCaption = Caption(QStringLiteral("Last saved: "));
    const std::array<QLabel*, 3> captions = { createdCaption, countStartCaption, lastSavedCaption };
    for (int i = 0; i < 3; ++i) {
        dateLabels[i] = Caption(kEmptyCell);
        grid->addWidget(captions[i], 2 + i, 0);
        grid->addWidget(dateLabels[i], 2 + i, 1);
    }
    grid->setColumnStretch(1, 1);
    return box;
}

// The Go button takes no focus, so a box being edited keeps it while onGoClicked ends its edit.
// The location box spans all three columns and does not wrap; WrapPathDisplayInBox breaks the path
// itself.
QWidget* CountingWindow::BuildFileBox()
{
    fileBox = new QuietGroupBox(tr("Sheet"));
    auto* grid = new QGridLayout(fileBox);
    latestSampleCaption = Caption(QStringLiteral("Latest sample:"));
    sampleSelector = new QComboBox;
    sampleSelector->setMinimumWidth(110);
    goButton = new QPushButton(QStringLiteral("Go"));
    goButton->setFocusPolicy(Qt::NoFocus);
    fileLocationBox = new QPlainTextEdit;
    fileLocationBox->setReadOnly(true);
    // The box is three lines tall plus 12 pixels of margin: with a line spacing of 16 this gives
    // 60 pixels.
    fileLocationBox->setFixedHeight(3 * fontMetrics().lineSpacing() + 12);
    fileLocationBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    grid->addWidget(latestSampleCaption, 0, 0);
    grid->addWidget(sampleSelector, 0, 1);
    grid->addWidget(goButton, 0, 2);
    grid->addWidget(fileLocationBox, 1, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return fileBox;
}

QWidget* CountingWindow::BuildSaturationBox()
{
    auto* box = new QuietGroupBox;
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(2);
    panelCaptions[2] = Caption(QStringLiteral("Saturation:"));
    diversityCaption = Caption(QStringLiteral("Diversity"));
    // The picture stands in a frame of its own: a new picture on every stroke repaints the
    // picture alone, not the frame around it.
    auto* pictureFrame = new QFrame;
    // The frame shape must be set before contentsRect is read below; for example, a 1-pixel frame
    // leaves the picture 148 by 98.
    pictureFrame->setFixedSize(150, 100);
    pictureFrame->setFrameShape(QFrame::StyledPanel);
    pictureFrame->setAutoFillBackground(true);
    pictureFrame->setBackgroundRole(QPalette::Base);
    auto* inFrame = new QVBoxLayout(pictureFrame);
    inFrame->setContentsMargins(0, 0, 0, 0);
    saturationPicture = new QLabel;
    saturationPicture->setFixedSize(pictureFrame->contentsRect().size());
    saturationPicture->setAutoFillBackground(true);
    saturationPicture->setBackgroundRole(QPalette::Base);
    inFrame->addWidget(saturationPicture);
    layout->addWidget(panelCaptions[2]);
    layout->addWidget(pictureFrame);
    layout->addWidget(diversityCaption, 0, Qt::AlignHCenter);
    layout->addWidget(helperWindows.MakeSummaryImage(), 0, Qt::AlignHCenter);
    return box;
}

// Clicking any button leaves the keyboard focus where it is. The buttons show in the loop's order,
// not in the order they are made. Only Alignment is connected here; the other buttons are wired
// with the samples and in edit mode.
QWidget* CountingWindow::BuildCommandBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    resetButton = new QPushButton(QStringLiteral("Reset"));
    modifyButton = new QPushButton(QStringLiteral("Modify"));
    resumeButton = new QPushButton(QStringLiteral("Resume"));
    openButton = new QPushButton(QStringLiteral("Open"));
    saveButton = new QPushButton(QStringLiteral("Save"));
    nextSampleButton = new QPushButton(QStringLiteral("Next sample"));
    percentButton = new QPushButton(QStringLiteral("%"));
    alignmentButton = new QPushButton(QStringLiteral("Alignment"));
    for (QPushButton* b : { openButton, saveButton, nextSampleButton, resetButton, modifyButton,
             resumeButton, percentButton, alignmentButton }) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(86);
        row->addWidget(b);
    }
    row->addStretch();
    connect(alignmentButton, &QPushButton::clicked, this, &CountingWindow::onAlignmentClicked);
    return bar;
}

// The drop-down and the history box are both built over history.Lines(), so a line added to the
// log shows in both. The two "History:" captions are separate labels: historyCaption is the
// drop-down's buddy, and panelCaptions[1] stands beside the box.
QWidget* CountingWindow::BuildHistoryBox()
{
    auto* box = new QuietGroupBox;
    auto* grid = new QGridLayout(box);
    historyCaption = Caption(QStringLiteral("History:"));
    panelCaptions[1] = Caption(QStringLiteral("History:"));
    historyList = new QComboBox;
    historyList->setEditable(true);
    // Its line shows the start of the newest entry, however long, as every box the program fills.
    FollowBoxRules(historyList->lineEdit());
    historyList->setCompleter(nullptr); // what is typed there is not completed from the log
    historyList->setInsertPolicy(QComboBox::NoInsert); // items are the log's entries only
    historyList->setMaxVisibleItems(20);
    historyList->setModel(&history.Lines());
    historyBox = new HistoryBox(history.Lines());
    historyBox->setMinimumHeight(60);
    grid->addWidget(historyCaption, 0, 0);
    grid->addWidget(historyList, 0, 1);
    grid->addWidget(panelCaptions[1], 1, 0, Qt::AlignTop);
    grid->addWidget(historyBox, 1, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

// ---- Names for screen readers ------------------------------------------------------------------

// Controls whose caption, or the caption beside them, does not say what they are for (three
// "Set alarm" options, a "%" button, boxes without a caption) are named here.
void CountingWindow::NameControls()
{
    Name(sampleNameBox, QStringLiteral("Sample name"));
    // A drop-down reads as its text on Linux: it is named by the caption beside it.
    latestSampleCaption->setBuddy(sampleSelector);
    // As a buddy, the caption names the history drop-down the same way the latest-sample caption
    // names the selector.
    historyCaption->setBuddy(historyList);
    Name(sampleSelector, QStringLiteral("Sample list"));
    Name(goButton, QStringLiteral("Go to the latest sample"));
    Name(fileLocationBox, QStringLiteral("File location"));
    Name(noteBox, QStringLiteral("Note"));
    Name(historyList, QStringLiteral("History list"));
    Name(historyList->lineEdit(), QStringLiteral("History list entry"));
    Name(historyBox, QStringLiteral("History"));
    Name(percentButton, QStringLiteral("% (hold to show percentages)"));
    // The clear button, the focus sink and the progress bar are built outside this file, so
    // NameControls must run after all of them exist.
    Name(clearBoardButton, QStringLiteral("Clear the board's drawing"));
    Name(focusSinkBox, QStringLiteral("Counting keys"));
    Name(progressBar, QStringLiteral("Progress"));
    Name(board.pageTabs, QStringLiteral("Pages"));
    // The totals and parameter names depend on the sheet's captions, so they are written through
    // the same methods that run again when those captions change.
    NameTotals();
    // Passing each label's own text changes no caption; it only names the parameter boxes and
    // their Rename buttons.
    for (int k = 1; k <= kParams; ++k)
        ShowParameterCaption(k, parameterNameLabels[k]->text());
}

// "Subtotal-1", or "Subtotal-1 (Trees)" once the subtotal has a name of its own: two subtotals
// of the same name still read apart.
void CountingWindow::NameTotals()
{
    // Each name starts from the fixed group, so two subtotals with the same caption still differ.
    // For example, a subtotal-1 caption "Trees:" gives "Subtotal-1 (Trees)" and the option "Set
    // alarm: Subtotal-1 (Trees)". An empty caption, or one equal to its group, gives the group
    // alone.
    const QString groups[3] = { QStringLiteral("All total"), QStringLiteral("Subtotal-1"),
        QStringLiteral("Subtotal-2") };
    for (int i = 0; i < 3; ++i) {
        const QString shown = WithoutColon(TotalCaption(st, i));
        const QString name = shown.isEmpty() || shown == groups[i]
            ? groups[i]
            : groups[i] + QStringLiteral(" (") + shown + QLatin1Char(')');
        Name(totalBoxes[i], name);
        Name(basisOptions[i], QStringLiteral("Set alarm: ") + name);
    }
}

// ShowParameters, parameterNameClicked, edit mode's ShowParameterName and NameControls all call
// this. With k = 2 and "Depth:", the box becomes "Parameter 2: Depth" and the button "Rename
// parameter 2: Depth".
void CountingWindow::ShowParameterCaption(int k, const QString& caption)
{
    if (parameterNameLabels[k]->text() != caption)
        parameterNameLabels[k]->setText(caption);
    const QString number = QString::number(k), name = WithoutColon(caption);
    Name(parameterBoxes[k], QStringLiteral("Parameter %1: %2").arg(number, name));
    Name(renameParameterButtons[k], QStringLiteral("Rename parameter %1: %2").arg(number, name));
}

} // namespace bf
