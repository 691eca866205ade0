// The find window: search, the pad picture, and counting the found taxon.
#include "frmFind.h"

#include "datasheet/Numbers.h"
#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "platform/Controls.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace bf {

namespace {

    constexpr int kWhite = 0xFFFFFF;
    constexpr int kPadKey = 255; // twips, each button of the pad picture

    // Left and top (twips, within the frame) of each button of the pad picture: the counter
    // keys in three blocks of three columns, the functional keys around them.
    std::array<QPoint, 52> PadPositions()
    {
        std::array<QPoint, 52> at {};
        const int lefts[3][3] = { { 480, 720, 960 }, { 1320, 1560, 1800 }, { 2160, 2400, 2640 } };
        for (int g = 0; g < 3; ++g) {
            for (int c = 0; c < 3; ++c) {
                at[28 + 6 * g + c] = { lefts[g][c], 240 };
                at[31 + 6 * g + c] = { lefts[g][c], 480 };
                for (int r = 0; r < 3; ++r)
                    at[1 + 9 * g + 3 * r + c] = { lefts[g][c], 840 + 240 * r };
            }
        }
        at[50] = { 120, 240 };
        at[49] = { 3000, 240 };
        at[48] = { 300, 1680 };
        at[47] = { 1140, 1680 };
        at[46] = { 1980, 1680 };
        at[51] = { 5220, 1920 }; // beyond the frame's edge: never seen
        at[0] = { 5280, 3120 }; // the neutral colour every reset copies
        return at;
    }

} // namespace

frmFind::frmFind(SheetState& state, DialogHost& programHost)
    : st(state)
    , host(programHost)
{
    setWindowTitle(QStringLiteral("Find"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Px(6015), Px(2895));
    BuildControls();
    Form_Load();
}

void frmFind::BuildControls()
{
    Label1[0] = new QLabel(QStringLiteral("Find what:"), this);
    Label1[0]->move(Px(120), Px(120));
    Text1 = MakeBox(this, QString());
    Text1->setGeometry(PxRect(120, 360, 2055, 330));
    Label1[1] = new QLabel(QStringLiteral("Items found:"), this);
    Label1[1]->move(Px(120), Px(840));
    List1 = new QListWidget(this);
    List1->setGeometry(PxRect(120, 1080, 2055, 1635));
    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(PxRect(2400, 240, 3435, 2055));
    BuildPad();
    Command3 = new QPushButton(QStringLiteral("Count"), this);
    Command3->setGeometry(PxRect(2400, 2400, 1665, 335));
    Command2 = new QPushButton(QStringLiteral("Close"), this);
    Command2->setGeometry(PxRect(4200, 2400, 1665, 335));

    connect(Text1, &QLineEdit::textChanged, this, &frmFind::Text1_Change);
    // A selection made by the search or by the user shows the taxon, as a click does.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List1_Click();
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmFind::List1_DblClick);
    connect(Command3, &QPushButton::clicked, this, &frmFind::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFind::Command2_Click);
}

void frmFind::BuildPad()
{
    const std::array<QPoint, 52> at = PadPositions();
    for (int i = 0; i <= 51; ++i) {
        Command1[i] = new QPushButton(Frame1);
        Command1[i]->setGeometry(Px(at[i].x()), Px(at[i].y()), Px(kPadKey), Px(kPadKey));
        Command1[i]->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::NoFocus);
        connect(Command1[i], &QPushButton::clicked, this, &frmFind::Command1_Click);
    }
}

void frmFind::Form_Load()
{
    for (int k = 1; k <= kTaxa; ++k)
        SavedColor[k] = host.TaxonColour(k);
    Text1->clear();
    List1->clear();
    Command3->setEnabled(false);
    Text1->setFocus(); // typing starts the search at once
}

QString frmFind::Capitalise(const QString& s)
{
    if (s.isEmpty() || s[0] < u'a' || s[0] > u'z')
        return s;
    return s[0].toUpper() + s.mid(1);
}

void frmFind::SetButtonColour(int i, const QColor& colour)
{
    QPalette pal = Command1[i]->palette();
    pal.setColor(QPalette::Button, colour);
    Command1[i]->setPalette(pal);
}

void frmFind::ResetPictures()
{
    const QColor neutral = Command1[0]->palette().color(QPalette::Button);
    for (int i = 1; i <= 51; ++i)
        SetButtonColour(i, neutral);
    for (int k = 1; k <= kTaxa; ++k)
        host.PaintTaxon(k, kWhite);
}

// Exact names first, then longer names that begin with the text, each pass in key-index order.
// A lower-case first letter also finds the names that begin with it in upper case.
void frmFind::Text1_Change()
{
    ResetPictures();
    const QString t = Text1->text();
    List1->clear();
    if (t.isEmpty())
        return; // "Count" keeps its state and counts the taxon shown last
    const QString T = Capitalise(t);
    QStringList found;
    for (int k = 1; k <= kTaxa; ++k) {
        const QString& name = st.KeyTable[4][k];
        if (name == t || name == T)
            found << name;
    }
    for (int k = 1; k <= kTaxa; ++k) {
        const QString& name = st.KeyTable[4][k];
        const QString head = name.left(t.size());
        if ((head == t || head == T) && name.size() > t.size())
            found << name;
    }
    List1->addItems(found);
    Command3->setEnabled(!found.isEmpty() && !st.AmendMode);
    if (!found.isEmpty())
        List1->setCurrentRow(0); // shows it
}

void frmFind::Display()
{
    ResetPictures();
    const QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    const QString chosen = item->text();
    for (int k = 1; k <= kTaxa; ++k) {
        if (st.KeyTable[4][k] != chosen)
            continue;
        host.PaintTaxon(k, kFoundColour);
        host.ShowCountingPage(PageOfKey(k));
        FoundTaxon = k;
        LightModifiers(k);
    }
    if (FoundTaxon != 0)
        LightPlaceOf(FoundTaxon);
}

// The pad place that shows the taxon's counter key number: the last one, when several do.
void frmFind::LightPlaceOf(int keyIndex)
{
    const int n = CounterKeyOf(keyIndex);
    int place = 0;
    for (int p = 1; p <= kPageKeys; ++p)
        if (Val(st.KeyRow[2][p]) == n)
            place = p;
    if (place != 0)
        SetButtonColour(place, QColor::fromRgb(kPlaceColour));
}

// The modifier keys to hold for the second and third pages, on the side of the pad nearest the
// key's block.
void frmFind::LightModifiers(int keyIndex)
{
    const int page = PageOfKey(keyIndex);
    if (page == 0)
        return;
    const int n = CounterKeyOf(keyIndex);
    int first = 46, second = 51;
    if ((n >= 1 && n <= 9) || (n >= 28 && n <= 33))
        first = 48, second = 47;
    else if ((n >= 10 && n <= 18) || (n >= 34 && n <= 39))
        first = 47, second = 46;
    SetButtonColour(first, QColor::fromRgb(kModifierColour));
    if (page == 2)
        SetButtonColour(second, QColor::fromRgb(kModifierColour));
}

void frmFind::List1_DblClick()
{
    if (!Text1->text().isEmpty())
        SelectTaxon();
}

// Counts only while "Count" is enabled: never in edit mode, never before a taxon was shown.
void frmFind::SelectTaxon()
{
    if (!Command3->isEnabled() || FoundTaxon == 0)
        return;
    const int k = FoundTaxon;
    close(); // puts the counting window's colours back
    host.CountTaxon(k);
}

void frmFind::Command1_Click() { Command1[0]->setFocus(); }

void frmFind::Command2_Click() { close(); }

void frmFind::closeEvent(QCloseEvent* event)
{
    host.ShowCountingPage(0);
    host.EnableCountingWindow();
    for (int k = 1; k <= kTaxa; ++k)
        host.PaintTaxon(k, SavedColor[k]);
    host.DialogClosed(this);
    QWidget::closeEvent(event);
}

} // namespace bf
