// The boxes around the counting board: sample, file location, saturation, buttons on the left;
// totals, note, parameters and history on the right.
#include "frmMain.h"

#include "datasheet/SheetState.h"
#include "platform/Controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace bf {

QLayout* frmMain::BuildLeftColumn()
{
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(SSTab1, 0, Qt::AlignLeft);
    auto* row = new QHBoxLayout;
    // The stretch factors 3:4:0 share any spare width between the sample and sheet boxes only. For
    // example, 70 spare pixels give 30 to the sample box and 40 to the sheet box, while the
    // saturation box keeps its natural width around its fixed 150×100 picture.
    row->addWidget(BuildSampleBox(), 3);
    row->addWidget(BuildFileBox(), 4);
    row->addWidget(BuildSaturationBox(), 0);
    column->addLayout(row);
    column->addWidget(BuildCommandBar());
    // The trailing stretch takes any leftover height, so the tab widget, box row and command bar
    // stay packed at the top.
    column->addStretch(1);
    return column;
}

QLayout* frmMain::BuildRightColumn()
{
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(BuildTotalsBox());
    // The note box (stretch 1) and the history box (stretch 2, below) split spare height 1:2. The
    // totals and parameter boxes keep their natural height.
    column->addWidget(BuildNoteBox(), 1);
    column->addWidget(BuildParameterBox());
    column->addWidget(BuildHistoryBox(), 2);
    return column;
}

QWidget* frmMain::BuildTotalsBox()
{
    auto* box = new QGroupBox(tr("Totals"));
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    // Grid row 0 holds only the "Alarm and % basis" header above the radio column, so the loop
    // places total i in row i + 1.
    const QStringList captions = { QStringLiteral("All total:"), QStringLiteral("Subtotal-1:"),
        QStringLiteral("Subtotal-2:") };
    Label6 = Caption(QStringLiteral("Alarm and % basis"));
    grid->addWidget(Label6, 0, 2);
    for (int i = 0; i < 3; ++i) {
        Label2[i] = Caption(captions[i]);
        Text3[i] = MakeBox(nullptr, QStringLiteral("0"));
        Text3[i]->setReadOnly(true);
        Text3[i]->setAlignment(Qt::AlignRight);
        // With NoFocus, clicking a total box or its radio button never moves keyboard focus away
        // from the box being typed in.
        Text3[i]->setFocusPolicy(Qt::NoFocus);
        Option1[i] = new QRadioButton(QStringLiteral("Set alarm"));
        Option1[i]->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(Label2[i], i + 1, 0);
        grid->addWidget(Text3[i], i + 1, 1);
        grid->addWidget(Option1[i], i + 1, 2);
    }
    // The three radio buttons share the group box as parent, so Qt makes them mutually exclusive.
    // Checking the first makes "All total" the starting choice.
    Option1[0]->setChecked(true);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* frmMain::BuildNoteBox()
{
    auto* box = new QGroupBox;
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(2);
    Label7[0] = Caption(QStringLiteral("Note:"));
    // ShowSample replaces this starting text with the stored note of the shown sample.
    Text4 = new QPlainTextEdit(QStringLiteral("Note: \r\n"));
    Text4->setMinimumHeight(44);
    layout->addWidget(Label7[0]);
    layout->addWidget(Text4, 1);
    return box;
}

QWidget* frmMain::BuildParameterBox()
{
    Frame5 = new QGroupBox;
    auto* grid = new QGridLayout(Frame5);
    grid->setVerticalSpacing(3);
    // Indices run 1..kParams to match ShowParameters, which reads Label10[i], Text5[i] and
    // ParVal[sample][i] with the same index. Grid rows are i - 1, so parameter 1 sits in row 0.
    for (int i = 1; i <= kParams; ++i) {
        Label10[i] = Caption(QStringLiteral("Additional info-%1:").arg(i));
        Text5[i] = MakeBox(nullptr, QString());
        Command7[i] = new QPushButton(QStringLiteral("Rename"));
        Command7[i]->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(Label10[i], i - 1, 0);
        grid->addWidget(Text5[i], i - 1, 1);
        grid->addWidget(Command7[i], i - 1, 2);
    }
    grid->setColumnStretch(1, 1);
    return Frame5;
}

QWidget* frmMain::BuildSampleBox()
{
    auto* box = new QGroupBox(tr("Sample"));
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(4);
    Text1[0] = MakeBox(nullptr, QString());
    Label3 = Caption(QStringLiteral("Serial No.:"));
    // ShowSerial writes "serial/MaxSerial" here in bold. It compares against this text and calls
    // Label4_Change only when the text differs.
    Label4 = Caption(QStringLiteral("888/888"));
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    grid->addWidget(Text1[0], 0, 0, 1, 2);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Label4, 1, 1);
    Label11 = Caption(QStringLiteral("Sheet created:"));
    Label12 = Caption(QStringLiteral("Count start:"));
    Label13 = Caption(QStringLiteral("Last saved: "));
    // Each caption pairs with Label14[i] in rows 2..4. ShowDates fills these from
    // Dates[current][1..3] and shows kEmptyCell for an empty date.
    const std::array<QLabel*, 3> captions = { Label11, Label12, Label13 };
    for (int i = 0; i < 3; ++i) {
        Label14[i] = Caption(kEmptyCell);
        grid->addWidget(captions[i], 2 + i, 0);
        grid->addWidget(Label14[i], 2 + i, 1);
    }
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* frmMain::BuildFileBox()
{
    Frame4 = new QGroupBox(tr("Sheet"));
    auto* grid = new QGridLayout(Frame4);
    Label15 = Caption(QStringLiteral("Latest sample:"));
    Combo2 = new QComboBox;
    Combo2->setMinimumWidth(110);
    Command9 = new QPushButton(QStringLiteral("Go"));
    Command9->setFocusPolicy(Qt::NoFocus);
    Text6 = new QPlainTextEdit;
    Text6->setReadOnly(true);
    // The height fits three text lines plus 12 pixels. For example, a line spacing of 16 gives 3 ×
    // 16 + 12 = 60 pixels. Wrapping is off; WrapPathDisplayInBox breaks the text itself.
    Text6->setFixedHeight(3 * fontMetrics().lineSpacing() + 12);
    Text6->setLineWrapMode(QPlainTextEdit::NoWrap);
    grid->addWidget(Label15, 0, 0);
    grid->addWidget(Combo2, 0, 1);
    grid->addWidget(Command9, 0, 2);
    grid->addWidget(Text6, 1, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return Frame4;
}

QWidget* frmMain::BuildSaturationBox()
{
    auto* box = new QGroupBox;
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(2);
    Label7[2] = Caption(QStringLiteral("Saturation:"));
    Label9 = Caption(QStringLiteral("Diversity"));
    Picture2 = new QLabel;
    // Fixed size and a Base-role background fill keep the saturation picture area a constant,
    // visible panel even while empty.
    Picture2->setFixedSize(150, 100);
    Picture2->setFrameShape(QFrame::StyledPanel);
    Picture2->setAutoFillBackground(true);
    Picture2->setBackgroundRole(QPalette::Base);
    layout->addWidget(Label7[2]);
    layout->addWidget(Picture2);
    layout->addWidget(Label9, 0, Qt::AlignHCenter);
    layout->addWidget(MakeImage1(), 0, Qt::AlignHCenter);
    return box;
}

QWidget* frmMain::BuildCommandBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    Command2[0] = new QPushButton(QStringLiteral("Reset"));
    Command3[0] = new QPushButton(QStringLiteral("Modify"));
    Command3[1] = new QPushButton(QStringLiteral("Resume"));
    Command4 = new QPushButton(QStringLiteral("Open"));
    Command5[0] = new QPushButton(QStringLiteral("Save"));
    Command5[1] = new QPushButton(QStringLiteral("Next sample"));
    Command6 = new QPushButton(QStringLiteral("%"));
    Command8 = new QPushButton(QStringLiteral("Alignment"));
    // The order of this list sets the left-to-right button order, which differs from creation
    // order: Open, Save, Next sample, Reset, Modify, Resume, %, Alignment. Only Alignment is
    // connected here; Next sample is connected in WireSampleControls.
    for (QPushButton* b : { Command4, Command5[0], Command5[1], Command2[0], Command3[0],
             Command3[1], Command6, Command8 }) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(86);
        row->addWidget(b);
    }
    row->addStretch();
    connect(Command8, &QPushButton::clicked, this, &frmMain::Command8_Click);
    return bar;
}

QWidget* frmMain::BuildHistoryBox()
{
    auto* box = new QGroupBox;
    auto* grid = new QGridLayout(box);
    Label5 = Caption(QStringLiteral("History:"));
    Label7[1] = Caption(QStringLiteral("History:"));
    Combo1 = new QComboBox;
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert); // items are the log's entries only
    Combo1->setMaxVisibleItems(20);
    // The model is parented to the window. Combo1 and Text7 both use this one model, so the
    // drop-down and the history box show the same lines.
    historyLines_ = new HistoryListModel(this);
    Combo1->setModel(historyLines_);
    Text7 = new HistoryBox(*historyLines_);
    Text7->setMinimumHeight(60);
    grid->addWidget(Label5, 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(Label7[1], 1, 0, Qt::AlignTop);
    grid->addWidget(Text7, 1, 1);
    grid->setColumnStretch(1, 1);
    // currentIndexChanged also fires when code changes the index, not only when the user picks an
    // item. Because the combo is editable, editTextChanged fires on each keystroke. The lambdas
    // drop the signal arguments.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { Combo1_Change(); });
    return box;
}

} // namespace bf
