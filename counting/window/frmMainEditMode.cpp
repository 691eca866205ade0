// Edit mode of the counting window: entering and leaving it, the taxon-name, sample-name and
// count boxes, the note and parameter boxes, and the mouse rules that keep the focus on the
// focus sink while counting.
//
// Every box handles its changes on textChanged, and only when the text differs from the table
// behind it: the program's own writes put the table's value into a box, so they change nothing,
// while everything the user types (or pastes) reaches the tables at once.
#include "frmMain.h"

#include "counting/TaxonEdits.h"
#include "counting/Totals.h"
#include "datasheet/ParameterNames.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"
#include "platform/QuoteGuard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QWindow>
#include <utility>

namespace bf {

namespace {

    // Routes the events of the edit-mode controls to the counting window.
    class EditModeEvents : public QObject {
    public:
        explicit EditModeEvents(frmMain& window)
            : QObject(&window)
            , w(window)
        {
        }
        void watch(QWidget* control, frmMain::EditControl kind, int k)
        {
            controls_.insert(control, { kind, k });
            control->installEventFilter(this);
            control->setMouseTracking(true);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            const auto it = controls_.constFind(watched);
            if (it == controls_.constEnd())
                return false;
            return w.EditControlEvent(it->first, it->second, event);
        }

    private:
        frmMain& w;
        QHash<QObject*, std::pair<frmMain::EditControl, int>> controls_;
    };

    // A focus change caused by another window or a pop-up (a message box, the Move menu) is no
    // leaving of the box: the user comes back to it.
    bool OwnFocusChange(QEvent* event)
    {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    }

    const QString kSampleNameCaption = QStringLiteral("Sample name: ");

    // Takes the counting window's right presses where the window system hands them to the
    // window: Qt gives a pressed box the focus before any filter of the box sees the press.
    class RightPressTaker : public QObject {
    public:
        explicit RightPressTaker(frmMain& window)
            : QObject(&window)
            , w(window)
        {
            qApp->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            const QEvent::Type t = event->type();
            if ((t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick)
                || watched != static_cast<QObject*>(w.windowHandle()))
                return false;
            const auto* press = static_cast<QMouseEvent*>(event);
            return press->button() == Qt::RightButton
                && w.BoxRightPress(w.childAt(press->position().toPoint()));
        }

    private:
        frmMain& w;
    };

} // namespace

void frmMain::WireEditMode()
{
    using K = EditControl;
    auto* events = new EditModeEvents(*this);
    for (int k = 0; k <= kTaxa; ++k) {
        QuoteGuard::Fit(Text1[k], platform);
        events->watch(Text1[k], K::Name, k);
        connect(Text1[k], &QLineEdit::textChanged, this, [this, k] { Text1_Change(k); });
    }
    for (int k = 1; k <= kTaxa; ++k) {
        events->watch(Text2[k], K::Count, k);
        connect(Text2[k], &QLineEdit::textChanged, this, [this, k] { Text2_Change(k); });
        events->watch(Label1[k], K::KeyLabel, k);
        Label1[k]->setEnabled(false);
    }
    QuoteGuard::Fit(Text4, platform);
    events->watch(Text4, K::Note, 0);
    events->watch(Text4->viewport(), K::Note, 0);
    connect(Text4, &QPlainTextEdit::textChanged, this, &frmMain::Text4_Change);
    for (int k = 1; k <= kParams; ++k) {
        QuoteGuard::Fit(Text5[k], platform);
        events->watch(Text5[k], K::Value, k);
        events->watch(Label10[k], K::ParLabel, k);
        connect(Text5[k], &QLineEdit::textChanged, this, [this, k] { Text5_Change(k); });
        connect(Command7[k], &QPushButton::clicked, this, [this, k] { Command7_Click(k); });
        Text5[k]->setEnabled(false); // the note and the parameters are edited in edit mode only
        Label10[k]->setEnabled(false);
    }
    for (int i = 0; i < 2; ++i)
        connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    connect(mnuStartAmend, &QAction::triggered, this, &frmMain::mnuStartAmend_Click);
    connect(mnuFinishAmend, &QAction::triggered, this, &frmMain::mnuFinishAmend_Click);
    boardPalette_ = Frame1[0]->palette();
    WireMoveMenu();
    new RightPressTaker(*this);
}

// ---- Entering and leaving edit mode ------------------------------------------------------------

void frmMain::SetBoardColour(bool editing)
{
    QPalette pal = boardPalette_;
    if (editing)
        pal.setColor(QPalette::Window, kEditBoard);
    Picture1->setAutoFillBackground(editing);
    for (QWidget* w : { Picture1, static_cast<QWidget*>(SSTab1), static_cast<QWidget*>(Frame1[0]),
             static_cast<QWidget*>(Frame1[1]), static_cast<QWidget*>(Frame1[2]) })
        w->setPalette(pal);
}

void frmMain::KeepEditModeCommands()
{
    for (QWidget* w : { static_cast<QWidget*>(Command2[0]), static_cast<QWidget*>(Command4),
             static_cast<QWidget*>(Command5[0]), static_cast<QWidget*>(Command3[0]) })
        w->setEnabled(false);
    for (QAction* a : { mnuOpen, mnuSave, mnuSaveAs, mnuSaveCopy, mnuPercent->menuAction(),
             mnuStartAmend, mnuUndo, mnuReset, mnuNew })
        a->setEnabled(false);
    Command5[1]->setEnabled(st.View.NextButtonEnabled);
    mnuNext->setEnabled(st.View.NextMenuEnabled);
    Command3[1]->setEnabled(true);
    mnuFinishAmend->setEnabled(true);
    for (int i = 0; i < 3; ++i) {
        Text3[i]->setEnabled(false);
        Label2[i]->setEnabled(false);
    }
}

void frmMain::AmendingOnOff(int Mode)
{
    if (Mode == 0) {
        SetBoardColour(true);
        Command3[1]->setEnabled(true);
        mnuFinishAmend->setEnabled(true);
        Text4->setFocus(Qt::OtherFocusReason);
        Text4->moveCursor(QTextCursor::End);
        st.AmendMode = true;
        st.View.NextButtonEnabled = st.View.NextMenuEnabled = false;
        KeepEditModeCommands();
        RecordHistory(QStringLiteral("(Modify)"));
        for (int k = 1; k <= kTaxa; ++k) {
            Label1[k]->setEnabled(true);
            Text1[k]->setCursor(Qt::IBeamCursor);
            Text2[k]->setCursor(Qt::IBeamCursor);
        }
        for (int k = 1; k <= kParams; ++k)
            Command7[k]->show();
        return;
    }
    SetBoardColour(false);
    st.AmendMode = false;
    // Counting mode's commands: what a sheet being counted offers, Reset and Next sample only
    // once more than names changed, File > "Next sample" after the next stroke.
    CountingView& v = st.View;
    v.SaveEnabled = v.UndoEnabled = v.NewEnabled = true;
    v.ResetEnabled = v.NextButtonEnabled = !st.NotModified;
    v.NextMenuEnabled = false;
    ShowCommandStates();
    mnuReset->setEnabled(true);
    for (QWidget* w : { static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command3[0]),
             static_cast<QWidget*>(Text1[0]) })
        w->setEnabled(true);
    for (QAction* a : { mnuOpen, mnuSaveAs, mnuSaveCopy, mnuPercent->menuAction(), mnuStartAmend })
        a->setEnabled(true);
    Command3[1]->setEnabled(false);
    mnuFinishAmend->setEnabled(false);
    for (int i = 0; i < 3; ++i) {
        Text3[i]->setEnabled(true);
        Label2[i]->setEnabled(true);
    }
    ShowPage(0);
    FocusBack();
    RecordHistory(QStringLiteral("(Resume)"));
    for (int k = 1; k <= kTaxa; ++k) {
        QFont f = Label1[k]->font();
        f.setBold(false);
        Label1[k]->setFont(f);
        Label1[k]->setEnabled(false);
        Text1[k]->setCursor(Qt::ArrowCursor);
        Text2[k]->setCursor(Qt::ArrowCursor);
    }
    for (int k = 1; k <= kParams; ++k)
        Command7[k]->hide();
}

void frmMain::mnuStartAmend_Click()
{
    if (st.AmendMode)
        return;
    Text4->setEnabled(true);
    if (Text4->toPlainText() != st.Note[st.CurSample])
        Text4->setPlainText(st.Note[st.CurSample]);
    for (int k = 1; k <= kParams; ++k) {
        Label10[k]->setEnabled(true);
        Text5[k]->setEnabled(true);
    }
    AmendingOnOff(0);
}

void frmMain::mnuFinishAmend_Click()
{
    if (!st.AmendMode)
        return;
    FinishFocusedEdit();
    focusedEditBox_ = nullptr; // no box is being edited in counting mode
    Text4->setEnabled(false);
    ItaliciseGenera();
    AmendingOnOff(1);
    for (int k = 1; k <= kParams; ++k) {
        Label10[k]->setEnabled(false);
        Text5[k]->setEnabled(false);
    }
}

// Leaving edit mode, by the button or the menu, first ends the edit of the box being edited.
void frmMain::Command3_Click(int Index)
{
    ShowPage(0);
    if (Index == 0)
        mnuStartAmend_Click();
    else
        mnuFinishAmend_Click();
}

void frmMain::FinishFocusedEdit()
{
    if (focusedEditBox_ && st.AmendMode)
        LeaveEditBox(focusedEditBox_);
    TakeFocusedText();
}

void frmMain::TakeFocusedText()
{
    if (auto* box = qobject_cast<QLineEdit*>(focusedEditBox_))
        OldText = box->text();
}

void frmMain::EndEditModeFromBox() { mnuFinishAmend_Click(); }

// ---- Names and counts -------------------------------------------------------------------------

void frmMain::Text1_GotFocus(int k) { OldText = Text1[k]->text(); }

void frmMain::Text1_Change(int k)
{
    const QString text = Text1[k]->text();
    if (k >= 1) {
        st.KeyTable[4][k] = text;
        return;
    }
    const int s = st.CurSample;
    if (!st.AmendMode || text == st.SampleHead[s][2])
        return;
    st.SampleHead[s][2] = text;
    if (s >= 1 && s <= Combo2->count()) {
        const QSignalBlocker quiet(Combo2);
        Combo2->setItemText(s - 1, text);
    }
    ShowSerial();
}

void frmMain::LogNameEdit(int k)
{
    const QString caption = k == 0 ? kSampleNameCaption : Label1[k]->text();
    RecordHistory(caption + QStringLiteral(": Taxa name [") + Text1[k]->text() + QLatin1Char(']'));
    RecountShown();
}

void frmMain::Text1_LostFocus(int k)
{
    if (st.AmendMode && Text1[k]->text() != OldText)
        LogNameEdit(k);
}

void frmMain::Text1_DblClick(int k)
{
    if (!st.AmendMode || Text1[k]->text() == OldText)
        return;
    LogNameEdit(k);
    OldText = Text1[k]->text(); // logged: leaving edit mode does not log it again
    EndEditModeFromBox();
}

void frmMain::Text2_GotFocus(int k) { OldText = Text2[k]->text(); }

void frmMain::Text2_MouseDown(int k)
{
    OldCount = ParseCountEntry(Text2[k]->text()).value_or(st.Counts[st.CurSample][k]);
}

// A count box takes the decimal text of a whole number only; anything else is refused at once
// and the value of the last mouse press comes back, so the box never holds a refused text.
void frmMain::Text2_Change(int k)
{
    if (!st.CountingOn || st.View.PercentShown)
        return; // the "%" view is showing percentages
    const QString text = Text2[k]->text();
    int32_t& count = st.Counts[st.CurSample][k];
    if (text == QString::number(count))
        return;
    if (const std::optional<int32_t> v = ParseCountEntry(text)) {
        count = *v;
        if (st.AmendMode) {
            st.NoCountSinceOpen = false;
            RecountShown();
        }
        return;
    }
    PlayIfSoundOn(st.SndError);
    platform.messageBox(
        kCountRefused, QStringLiteral("Error"), MsgIcon::Exclamation, MsgButtons::Ok);
    Text2[k]->setText(QString::number(OldCount));
}

void frmMain::LogCountEdit(int k)
{
    MarkChanged();
    RecountShown();
    RecordHistory(QString::number(k) + QStringLiteral(" (") + Text1[k]->text()
        + QStringLiteral("): Replace ") + OldText + QStringLiteral(" by ") + Text2[k]->text());
}

void frmMain::Text2_LostFocus(int k)
{
    if (st.AmendMode && Text2[k]->text() != OldText)
        LogCountEdit(k);
}

void frmMain::Text2_DblClick(int k)
{
    if (!st.AmendMode || Text2[k]->text() == OldText)
        return;
    LogCountEdit(k);
    OldText = Text2[k]->text();
    EndEditModeFromBox();
}

void frmMain::MarkChanged()
{
    st.NotModified = false;
    st.View.NewEnabled = true;
    mnuNew->setEnabled(true);
}

// The totals of the shown sample after an edit; a name left empty comes back as "---".
void frmMain::RecountShown()
{
    engine.RecountTotals(TotalsCause::Counted);
    for (int k = 1; k <= kTaxa; ++k) {
        if (Text1[k]->text() != st.KeyTable[4][k])
            Text1[k]->setText(st.KeyTable[4][k]);
    }
    ShowView();
}

// ---- Note and parameter values ----------------------------------------------------------------

void frmMain::Text4_GotFocus() { Text4->moveCursor(QTextCursor::End); }

void frmMain::Text4_Change()
{
    const QString text = Text4->toPlainText();
    if (text == st.Note[st.CurSample])
        return;
    st.Note[st.CurSample] = text;
    MarkChanged();
}

// Ends edit mode at once, whatever was typed; the note is stored already.
void frmMain::Text4_DblClick()
{
    if (st.AmendMode)
        EndEditModeFromBox();
}

void frmMain::Text5_GotFocus(int k)
{
    if (Text5[k]->text() == QLatin1String("---"))
        Text5[k]->clear();
}

void frmMain::Text5_Change(int k)
{
    const QString text = Text5[k]->text();
    if (text == st.ParVal[st.CurSample][k])
        return;
    st.ParVal[st.CurSample][k] = text;
    MarkChanged();
}

void frmMain::Text5_LostFocus(int k)
{
    if (Text5[k]->text().isEmpty())
        Text5[k]->setText(QStringLiteral("---"));
}

void frmMain::Label10_Click(int k)
{
    if (!Label10[k]->text().endsWith(QLatin1Char(':')))
        Label10[k]->setText(Label10[k]->text() + QLatin1Char(':'));
    st.ParName[k] = Label10[k]->text();
}

void frmMain::Command7_Click(int k)
{
    setEnabled(false);
    host.ShowParaName(k, WithoutColon(Label10[k]->text()));
}

void frmMain::ShowParameterName(int k) { Label10[k]->setText(st.ParName[k]); }

// ---- Events of the edit-mode controls -----------------------------------------------------------

bool frmMain::EditControlEvent(EditControl kind, int k, QEvent* event)
{
    using K = EditControl;
    const QEvent::Type t = event->type();
    if (kind == K::Name || kind == K::Count)
        return BoxMouseEvent(kind, k, event);
    if (kind == K::KeyLabel) {
        if (t == QEvent::MouseButtonPress && st.AmendMode)
            ChooseMoveSource(k);
        else if (t == QEvent::MouseMove)
            platform.setPointer(Pointer::Default);
        return false;
    }
    if (kind == K::ParLabel) {
        if (t == QEvent::MouseButtonRelease && st.AmendMode)
            Label10_Click(k);
        return false;
    }
    if (t == QEvent::MouseMove && FocusBackAllowed())
        FocusBack();
    if (kind == K::Note) {
        if (t == QEvent::FocusIn && EditBoxFocusIn(Text4))
            Text4_GotFocus();
        else if (t == QEvent::FocusOut && OwnFocusChange(event))
            focusedEditBox_ = nullptr;
        else if (t == QEvent::MouseButtonDblClick) {
            Text4_DblClick();
            return true;
        }
        return false;
    }
    // A parameter value box
    if (t == QEvent::FocusIn && EditBoxFocusIn(Text5[k]))
        Text5_GotFocus(k);
    else if (t == QEvent::FocusOut && OwnFocusChange(event)) {
        focusedEditBox_ = nullptr;
        Text5_LostFocus(k);
    } else if (t == QEvent::MouseButtonRelease)
        FocusBackUnlessEditing();
    return false;
}

// True when the focus comes to `box` anew, not back to it after a message box or a pop-up
// (whatever reason the window system gives for the focus, a window without a window manager
// included).
bool frmMain::EditBoxFocusIn(QObject* box)
{
    if (focusedEditBox_ == box)
        return false;
    // The box before lost the focus while the window was inactive: it is left now.
    if (QObject* before = std::exchange(focusedEditBox_, box))
        LeaveEditBox(before);
    return true;
}

void frmMain::LeaveEditBox(QObject* box)
{
    for (int k = 0; k <= kTaxa; ++k) {
        if (box == Text1[k])
            Text1_LostFocus(k);
        else if (k > 0 && box == Text2[k])
            Text2_LostFocus(k);
        else if (k >= 1 && k <= kParams && box == Text5[k])
            Text5_LostFocus(k);
    }
}

// In edit mode a right press on a name or count box opens the Move pop-up and gives the box no
// focus: the box being edited stays the one the user typed in.
bool frmMain::BoxRightPress(QWidget* control)
{
    if (!st.AmendMode || !control || !isEnabled() || !control->isEnabled())
        return false;
    for (int k = 0; k <= kTaxa; ++k) {
        if (control != Text1[k] && (k == 0 || control != Text2[k]))
            continue;
        if (k >= 1)
            ChooseMoveSource(k);
        return true;
    }
    return false;
}

// Name and count boxes: while counting the mouse never puts the caret into them; in edit mode
// a right press chooses the taxon to move.
bool frmMain::BoxMouseEvent(EditControl kind, int k, QEvent* event)
{
    const bool name = kind == EditControl::Name;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (EditBoxFocusIn(name ? Text1[k] : Text2[k]))
            name ? Text1_GotFocus(k) : Text2_GotFocus(k);
        return false;
    case QEvent::FocusOut:
        if (!OwnFocusChange(event))
            return false;
        focusedEditBox_ = nullptr;
        name ? Text1_LostFocus(k) : Text2_LostFocus(k);
        return false;
    case QEvent::MouseButtonPress: {
        if (!name)
            Text2_MouseDown(k);
        if (!st.AmendMode) {
            FocusBack();
            return true;
        }
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            if (k >= 1)
                ChooseMoveSource(k);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (st.AmendMode)
            return false;
        FocusBack();
        return true;
    case QEvent::MouseButtonDblClick:
        if (!st.AmendMode)
            return true;
        name ? Text1_DblClick(k) : Text2_DblClick(k);
        return false;
    case QEvent::MouseMove:
        if (FocusBackAllowed())
            FocusBack();
        return false;
    case QEvent::ContextMenu:
        return true; // the right button belongs to the Move pop-up
    default:
        return false;
    }
}

} // namespace bf
