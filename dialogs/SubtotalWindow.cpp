// The subtotal editor: every tick writes the membership into the taxon table at once and the
// counting window's totals follow; Cancel puts the memberships back, names stay.
#include "SubtotalWindow.h"

#include "counting/Totals.h"
#include "datasheet/KeySettings.h"
#include "dialogs/DialogHost.h"
#include "dialogs/PadPlaces.h"
#include "platform/Platform.h"
#include "widgets/Controls.h"
#include "widgets/QuoteGuard.h"
#include "widgets/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <vector>

namespace bf {

namespace {

    constexpr int kTickPitch = 1320; // twips from one tick box to the next in a row

    // The caption of the tick box of key index k: the taxon name, or the key index and ": ---"
    // for an empty slot.
    QString TickCaption(const SheetState& st, int k)
    {
        const QString& name = st.KeyTable[kNameField][k];
        if (name.isEmpty() || name == QLatin1String("---"))
            return QString::number(k) + QStringLiteral(": ---");
        return name;
    }

    // The room a tick box has for its caption beside the tick.
    int CaptionRoom(QCheckBox* box)
    {
        QStyleOptionButton opt;
        opt.initFrom(box);
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box).width() - 2;
    }

    // What the tick boxes show of their captions: each as much as fits, cut at its end with
    // "…". Where two different captions would then read the same, both are cut in the middle
    // instead (they keep their ends), then at their start; captions that still read alike show
    // their part from the word where they part from each other.
    std::array<QString, kTaxa + 1> ShownCaptions(
        const std::array<QString, kTaxa + 1>& captions, const QFontMetrics& metrics, int room)
    {
        std::array<QString, kTaxa + 1> shown;
        // Where caption k parts from the other captions that show as it does; 0 for none.
        const auto partsFromTheAlike = [&](int k) {
            qsizetype from = 0;
            for (int j = 1; j <= kTaxa; ++j) {
                if (j == k || shown[j] != shown[k] || captions[j] == captions[k])
                    continue;
                qsizetype same = 0;
                while (same < captions[k].size() && same < captions[j].size()
                    && captions[k][same] == captions[j][same])
                    ++same;
                from = std::max(from, std::max<qsizetype>(same, 1));
            }
            return from;
        };
        const auto fromCut = [&](int k, qsizetype from) {
            return metrics.elidedText(QChar(0x2026) + captions[k].mid(from), Qt::ElideRight, room);
        };
        for (int k = 1; k <= kTaxa; ++k)
            shown[k] = metrics.elidedText(captions[k], Qt::ElideRight, room);
        for (int round = 0; round < 3; ++round) {
            std::vector<std::pair<int, qsizetype>> alike;
            for (int k = 1; k <= kTaxa; ++k) {
                if (const qsizetype from = partsFromTheAlike(k))
                    alike.emplace_back(k, from);
            }
            for (auto [k, from] : alike) {
                if (round < 2) {
                    shown[k] = metrics.elidedText(
                        captions[k], round == 0 ? Qt::ElideMiddle : Qt::ElideLeft, room);
                    continue;
                }
                while (from > 1 && !captions[k][from - 1].isSpace())
                    --from; // from the start of the word
                shown[k] = fromCut(k, from);
            }
        }
        // The rare caption still alike to another shows less of its start, a letter at a time.
        for (int k = 1; k <= kTaxa; ++k) {
            qsizetype from = partsFromTheAlike(k);
            while (from > 0 && from < captions[k].size() && partsFromTheAlike(k))
                shown[k] = fromCut(k, from++);
        }
        return shown;
    }

} // namespace

SubtotalWindow::SubtotalWindow(
    SheetState& state, Platform& platformServices, DialogHost& programHost)
    : DialogWindow(programHost, HandBack::ShownWithFocus)
    , st(state)
    , platform(platformServices)
{
    setWindowTitle(QStringLiteral("Subtotal setting"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Px(13740), Px(8775));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    BuildControls();
    CentreOnScreen(this, platform.screenSize());
    onLoad();
}

void SubtotalWindow::BuildControls()
{
    const char* const frames[3] = { "Neutral", "Shift 1 or 2", "Shift 1 and 2" };
    const int frameTops[3] = { 6120, 3480, 840 };
    for (int p = 0; p < 3; ++p) {
        pageFrames[p] = new QGroupBox(QLatin1String(frames[p]), this);
        pageFrames[p]->setGeometry(PxRect(240, frameTops[p], 13215, 2415));
        QFont bold = pageFrames[p]->font();
        bold.setBold(true);
        pageFrames[p]->setFont(bold);
    }
    for (int k = 1; k <= kTaxa; ++k) {
        memberChecks[k] = new QCheckBox(this);
        const TwipsRect at = SubtotalMarker(CounterKeyOf(k), PageOfKey(k));
        // A little narrower than the column pitch, so no caption reaches the next tick.
        memberChecks[k]->setGeometry(Px(at.left), Px(at.top), Px(kTickPitch) - 4, Px(at.height));
        connect(memberChecks[k], &QCheckBox::toggled, this, [this, k] { memberToggled(k); });
    }
    for (int g = 1; g <= 2; ++g) {
        subtotalOptions[g] = new QRadioButton(QStringLiteral("Subtotal-%1").arg(g), this);
        subtotalOptions[g]->setGeometry(PxRect(240, g == 1 ? 160 : 400, 1335, 225));
        groupNameBoxes[g] = MakeBox(this, QString());
        groupNameBoxes[g]->setAccessibleName(QStringLiteral("Name of Subtotal-%1").arg(g));
        groupNameBoxes[g]->setGeometry(PxRect(480, g == 1 ? 120 : 360, 1455, 285));
        QuoteGuard::Fit(groupNameBoxes[g], platform);
        connect(
            groupNameBoxes[g], &QLineEdit::textChanged, this, [this, g] { groupNameEdited(g); });
        connect(subtotalOptions[g], &QRadioButton::toggled, this, [this, g](bool on) {
            if (on)
                subtotalChosen(g);
        });
    }
    auto button = [this](const QString& caption, int left) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(PxRect(left, 240, 1335, 375));
        return b;
    };
    selectAllButton = button(QStringLiteral("Select all"), 8160);
    clearButton = button(QStringLiteral("Clear"), 9480);
    cancelButton = button(QStringLiteral("Cancel"), 10800);
    okButton = button(QStringLiteral("OK"), 12120);
    connect(selectAllButton, &QPushButton::clicked, this, [this] { MarkAllMembers(1); });
    connect(clearButton, &QPushButton::clicked, this, [this] { MarkAllMembers(0); });
    connect(cancelButton, &QPushButton::clicked, this, &SubtotalWindow::onCancelClicked);
    connect(okButton, &QPushButton::clicked, this, &SubtotalWindow::onOkClicked);
}

// Each tick box shows what fits of its caption, as written; a screen reader and the tooltip of a
// cut caption give the whole taxon name.
void SubtotalWindow::ShowTickCaptions(const std::array<QString, kTaxa + 1>& captions)
{
    const std::array<QString, kTaxa + 1> shown
        = ShownCaptions(captions, memberChecks[1]->fontMetrics(), CaptionRoom(memberChecks[1]));
    for (int k = 1; k <= kTaxa; ++k) {
        memberChecks[k]->setText(AsWritten(shown[k]));
        memberChecks[k]->setToolTip(shown[k] == captions[k] ? QString() : captions[k]);
        memberChecks[k]->setAccessibleName(captions[k]);
    }
}

int SubtotalWindow::Group() const { return subtotalOptions[2]->isChecked() ? 2 : 1; }

void SubtotalWindow::onLoad()
{
    Updating = true;
    {
        const QSignalBlocker quiet(subtotalOptions[1]);
        subtotalOptions[1]->setChecked(true);
    }
    for (int g = 1; g <= 2; ++g)
        groupNameBoxes[g]->setText(st.Header[g + 1][2]);
    std::array<QString, kTaxa + 1> captions;
    for (int k = 1; k <= kTaxa; ++k) {
        SavedMembership[0][k] = st.KeyTable[kSubtotal1Field][k];
        SavedMembership[1][k] = st.KeyTable[kSubtotal2Field][k];
        captions[k] = TickCaption(st, k);
    }
    ShowTickCaptions(captions);
    ShowTicks();
    Updating = false;
}

// A membership reads as ticked only when it is exactly 1; any other value shows clear.
void SubtotalWindow::ShowTicks()
{
    const bool wasUpdating = Updating;
    Updating = true;
    for (int k = 1; k <= kTaxa; ++k)
        memberChecks[k]->setChecked(IsSubtotalMember(st, Group(), k));
    Updating = wasUpdating;
}

// Uses the same key place map as the counting window, so every taxon is found where its box
// is there, and a damaged map still gives every tick box a place of its own.
void SubtotalWindow::PlaceTickBoxes()
{
    const std::array<int, kPageKeys + 1> map = KeyPlaceMap(st);
    for (int i = 1; i <= kPageKeys; ++i) {
        for (int p = 0; p < 3; ++p) {
            const TwipsRect at = SubtotalMarker(i, p);
            memberChecks[map[i] + kPageKeys * p]->move(Px(at.left), Px(at.top));
        }
    }
}

// A change of membership reaches the sheet file at the next save, so it enables Save.
void SubtotalWindow::memberToggled(int k)
{
    if (Updating)
        return;
    st.KeyTable[SubtotalField(Group())][k]
        = memberChecks[k]->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    host.ShowSubtotalChange(true);
}

void SubtotalWindow::MarkAllMembers(int Index)
{
    Updating = true;
    const QString value = Index == 1 ? QStringLiteral("1") : QStringLiteral("0");
    for (int k = 1; k <= kTaxa; ++k) {
        memberChecks[k]->setChecked(Index == 1);
        st.KeyTable[SubtotalField(Group())][k] = value;
    }
    Updating = false;
    host.ShowSubtotalChange(true);
}

void SubtotalWindow::subtotalChosen(int Index)
{
    if (Index < 1 || Index > 2)
        return;
    ShowTicks();
    host.ShowSubtotalChange(false);
}

void SubtotalWindow::groupNameEdited(int Index)
{
    st.Header[Index + 1][2] = groupNameBoxes[Index]->text();
    host.ShowSubtotalChange(!Updating);
}

void SubtotalWindow::onOkClicked()
{
    host.GiveBackCountingWindow(true);
    host.ShowSubtotalChange(false);
    close();
    host.ShowBasisMarks();
}

void SubtotalWindow::onCancelClicked()
{
    Updating = true;
    for (int k = 1; k <= kTaxa; ++k) {
        st.KeyTable[kSubtotal1Field][k] = SavedMembership[0][k];
        st.KeyTable[kSubtotal2Field][k] = SavedMembership[1][k];
    }
    ShowTicks();
    Updating = false;
    host.ShowSubtotalChange(false);
    close();
}

void SubtotalWindow::mousePressEvent(QMouseEvent* event)
{
    okButton->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

} // namespace bf
