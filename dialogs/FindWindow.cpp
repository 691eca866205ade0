// The find window: search, the pad picture, and counting the found taxon.
#include "FindWindow.h"

#include "datasheet/Numbers.h"
#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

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

FindWindow::FindWindow(SheetState& state, DialogHost& programHost)
    : DialogWindow(programHost, HandBack::Nothing)
    , st(state)
{
    setWindowTitle(QStringLiteral("Find"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Px(6015), Px(2895));
    BuildControls();
    onLoad();
}

void FindWindow::BuildControls()
{
    searchCaptions[0] = new QLabel(QStringLiteral("Find what:"), this);
    searchCaptions[0]->move(Px(120), Px(120));
    searchBox = MakeBox(this, QString());
    searchBox->setGeometry(PxRect(120, 360, 2055, 330));
    searchCaptions[1] = new QLabel(QStringLiteral("Items found:"), this);
    searchCaptions[1]->move(Px(120), Px(840));
    matchList = new QListWidget(this);
    matchList->setGeometry(PxRect(120, 1080, 2055, 1635));
    padFrame = new QGroupBox(this);
    padFrame->setGeometry(PxRect(2400, 240, 3435, 2055));
    BuildPad();
    countButton = new QPushButton(QStringLiteral("Count"), this);
    countButton->setGeometry(PxRect(2400, 2400, 1665, 335));
    closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setGeometry(PxRect(4200, 2400, 1665, 335));

    connect(searchBox, &QLineEdit::textChanged, this, &FindWindow::searchEdited);
    // A selection made by the search or by the user shows the taxon, as a click does.
    connect(matchList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            matchChosen();
    });
    connect(matchList, &QListWidget::itemDoubleClicked, this, &FindWindow::matchDoubleClicked);
    connect(countButton, &QPushButton::clicked, this, &FindWindow::onCountClicked);
    connect(closeButton, &QPushButton::clicked, this, &FindWindow::onCloseClicked);
}

void FindWindow::BuildPad()
{
    const std::array<QPoint, 52> at = PadPositions();
    for (int i = 0; i <= 51; ++i) {
        padKeys[i] = new QPushButton(padFrame);
        padKeys[i]->setGeometry(Px(at[i].x()), Px(at[i].y()), Px(kPadKey), Px(kPadKey));
        padKeys[i]->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::NoFocus);
        connect(padKeys[i], &QPushButton::clicked, this, &FindWindow::onPadKeyClicked);
    }
}

void FindWindow::onLoad()
{
    for (int k = 1; k <= kTaxa; ++k)
        SavedColor[k] = host.TaxonColour(k);
    searchBox->clear();
    matchList->clear();
    countButton->setEnabled(false);
    searchBox->setFocus(); // typing starts the search at once
}

QString FindWindow::Capitalise(const QString& s)
{
    if (s.isEmpty() || s[0] < u'a' || s[0] > u'z')
        return s;
    return s[0].toUpper() + s.mid(1);
}

void FindWindow::SetButtonColour(int i, const QColor& colour)
{
    QPalette pal = padKeys[i]->palette();
    pal.setColor(QPalette::Button, colour);
    padKeys[i]->setPalette(pal);
}

void FindWindow::ResetPictures()
{
    const QColor neutral = padKeys[0]->palette().color(QPalette::Button);
    for (int i = 1; i <= 51; ++i)
        SetButtonColour(i, neutral);
    for (int k = 1; k <= kTaxa; ++k)
        host.PaintTaxon(k, kWhite);
}

// Exact names first, then longer names that begin with the text, each pass in key-index order.
// A lower-case first letter also finds the names that begin with it in upper case.
void FindWindow::searchEdited()
{
    ResetPictures();
    const QString t = searchBox->text();
    matchList->clear();
    if (t.isEmpty())
        return; // "Count" keeps its state and counts the taxon shown last
    const QString T = Capitalise(t);
    QStringList found;
    for (int k = 1; k <= kTaxa; ++k) {
        const QString& name = st.KeyTable[kNameField][k];
        if (name == t || name == T)
            found << name;
    }
    for (int k = 1; k <= kTaxa; ++k) {
        const QString& name = st.KeyTable[kNameField][k];
        const QString head = name.left(t.size());
        if ((head == t || head == T) && name.size() > t.size())
            found << name;
    }
    matchList->addItems(found);
    countButton->setEnabled(!found.isEmpty() && !st.AmendMode);
    if (!found.isEmpty())
        matchList->setCurrentRow(0); // shows it
}

void FindWindow::Display()
{
    ResetPictures();
    const QListWidgetItem* item = matchList->currentItem();
    if (!item)
        return;
    const QString chosen = item->text();
    for (int k = 1; k <= kTaxa; ++k) {
        if (st.KeyTable[kNameField][k] != chosen)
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
void FindWindow::LightPlaceOf(int keyIndex)
{
    const int n = CounterKeyOf(keyIndex);
    int place = 0;
    for (int p = 1; p <= kPageKeys; ++p)
        if (Val(st.KeyRow[kKeyPlaceField][p]) == n)
            place = p;
    if (place != 0)
        SetButtonColour(place, QColor::fromRgb(kPlaceColour));
}

// The modifier keys to hold for the second and third pages, on the side of the pad nearest the
// key's block.
void FindWindow::LightModifiers(int keyIndex)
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

void FindWindow::matchDoubleClicked()
{
    if (!searchBox->text().isEmpty())
        SelectTaxon();
}

// Counts only while "Count" is enabled: never in edit mode, never before a taxon was shown.
void FindWindow::SelectTaxon()
{
    if (!countButton->isEnabled() || FoundTaxon == 0)
        return;
    const int k = FoundTaxon;
    close(); // puts the counting window's colours back
    host.CountTaxon(k);
}

void FindWindow::onPadKeyClicked() { padKeys[0]->setFocus(); }

void FindWindow::onCloseClicked() { close(); }

void FindWindow::Closing()
{
    host.ShowCountingPage(0);
    host.EnableCountingWindow();
    for (int k = 1; k <= kTaxa; ++k)
        host.PaintTaxon(k, SavedColor[k]);
}

} // namespace bf
