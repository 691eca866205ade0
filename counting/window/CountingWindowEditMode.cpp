// Edit mode of the counting window: entering and leaving it, the taxon-name, sample-name and
// count boxes, the note and parameter boxes, and the mouse rules that keep the focus on the
// focus sink while counting.
//
// Every box handles its changes on textChanged, and only when the text differs from the table
// behind it: the program's own writes put the table's value into a box, so they change nothing,
// while everything the user types (or pastes) reaches the tables at once.
#include "CountingWindow.h"

#include "counting/TaxonEdits.h"
#include "counting/Totals.h"
#include "datasheet/ParameterNames.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"
#include "widgets/QuoteGuard.h"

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
    class EditModeEvents : public CountingWindowWatcher {
    public:
        using CountingWindowWatcher::CountingWindowWatcher;

        void watch(QWidget* control, CountingWindow::EditControl kind, int k)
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
        QHash<QObject*, std::pair<CountingWindow::EditControl, int>> controls_;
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
    class RightPressTaker : public CountingWindowWatcher {
    public:
        explicit RightPressTaker(CountingWindow& window)
            : CountingWindowWatcher(window)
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
    };

} // namespace

void CountingWindow::WireEditMode()
{
    using K = EditControl;
    auto* events = new EditModeEvents(*this);
    editModeEvents_ = events;
    for (int k = 0; k <= board.BuiltTaxa(); ++k)
        WatchTaxonBoxes(k);
    QuoteGuard::Fit(noteBox, platform);
    events->watch(noteBox, K::Note, 0);
    events->watch(noteBox->viewport(), K::Note, 0);
    connect(noteBox, &QPlainTextEdit::textChanged, this, &CountingWindow::noteEdited);
    for (int k = 1; k <= kParams; ++k) {
        QuoteGuard::Fit(parameterBoxes[k], platform);
        events->watch(parameterBoxes[k], K::Value, k);
        events->watch(parameterNameLabels[k], K::ParLabel, k);
        connect(
            parameterBoxes[k], &QLineEdit::textChanged, this, [this, k] { parameterEdited(k); });
        connect(renameParameterButtons[k], &QPushButton::clicked, this,
            [this, k] { onRenameParameterClicked(k); });
        // the note and the parameters are edited in edit mode only
        parameterBoxes[k]->setEnabled(false);
        parameterNameLabels[k]->setEnabled(false);
    }
    connect(modifyButton, &QPushButton::clicked, this, &CountingWindow::onModifyClicked);
    connect(resumeButton, &QPushButton::clicked, this, &CountingWindow::onResumeClicked);
    connect(modifyTemplateAction, &QAction::triggered, this,
        &CountingWindow::onModifyTemplateTriggered);
    connect(resumeCountingAction, &QAction::triggered, this,
        &CountingWindow::onResumeCountingTriggered);
    boardPalette_ = board.pageBoards[0]->palette();
    WireMoveMenu();
    new RightPressTaker(*this);
}

// The name box of key index k (the sample name box for 0), and the count box and key-number label
// of a taxon: quotes kept out, edit-mode events, and every typed change to the tables.
void CountingWindow::WatchTaxonBoxes(int k)
{
    using K = EditControl;
    auto* events = static_cast<EditModeEvents*>(editModeEvents_);
    QuoteGuard::Fit(NameBox(k), platform);
    events->watch(NameBox(k), K::Name, k);
    connect(NameBox(k), &QLineEdit::textChanged, this, [this, k] { nameEdited(k); });
    if (k == 0)
        return;
    events->watch(board.CountBox(k), K::Count, k);
    connect(board.CountBox(k), &QLineEdit::textChanged, this, [this, k] { countEdited(k); });
    events->watch(board.KeyNumberLabel(k), K::KeyLabel, k);
    board.KeyNumberLabel(k)->setEnabled(false);
}

// ---- Entering and leaving edit mode ------------------------------------------------------------

void CountingWindow::SetBoardColour(bool editing)
{
    QPalette pal = boardPalette_;
    if (editing)
        pal.setColor(QPalette::Window, kEditBoard);
    boardPicture->setAutoFillBackground(editing);
    for (QWidget* w : { boardPicture, static_cast<QWidget*>(board.pageTabs),
             static_cast<QWidget*>(board.pageBoards[0]), static_cast<QWidget*>(board.pageBoards[1]),
             static_cast<QWidget*>(board.pageBoards[2]) })
        w->setPalette(pal);
}

// The commands kept in st.View take their edit-mode state where the view is shown
// (ShowCommandStates); these are the others.
void CountingWindow::KeepEditModeCommands()
{
    openButton->setEnabled(false);
    modifyButton->setEnabled(false);
    for (QAction* a : { openAction, saveAsAction, saveCopyAction, percentTableMenu->menuAction(),
             modifyTemplateAction })
        a->setEnabled(false);
    resumeButton->setEnabled(true);
    resumeCountingAction->setEnabled(true);
    for (int i = 0; i < 3; ++i) {
        totalBoxes[i]->setEnabled(false);
        totalLabels[i]->setEnabled(false);
    }
}

void CountingWindow::AmendingOnOff(int Mode)
{
    if (Mode == 0) {
        SetBoardColour(true);
        resumeButton->setEnabled(true);
        resumeCountingAction->setEnabled(true);
        noteBox->setFocus(Qt::OtherFocusReason);
        noteBox->moveCursor(QTextCursor::End);
        st.AmendMode = true;
        st.View.NextButtonEnabled = st.View.NextMenuEnabled = false;
        ShowCommandStates();
        KeepEditModeCommands();
        history.Record(QStringLiteral("(Modify)"));
        for (int k = 1; k <= kTaxa; ++k) {
            board.KeyNumberLabel(k)->setEnabled(true);
            NameBox(k)->setCursor(Qt::IBeamCursor);
            board.CountBox(k)->setCursor(Qt::IBeamCursor);
        }
        for (int k = 1; k <= kParams; ++k)
            renameParameterButtons[k]->show();
        return;
    }
    SetBoardColour(false);
    st.AmendMode = false;
    // Counting mode's commands: what a sheet being counted offers, the Reset and Next sample
    // buttons only once more than names changed, File > "Next sample" after the next stroke.
    CountingView& v = st.View;
    v.SaveButtonEnabled = v.SaveMenuEnabled = v.UndoEnabled = v.NewEnabled = true;
    v.ResetMenuEnabled = true;
    v.ResetButtonEnabled = v.NextButtonEnabled = !st.NotModified;
    v.NextMenuEnabled = false;
    ShowCommandStates();
    for (QWidget* w : { static_cast<QWidget*>(openButton), static_cast<QWidget*>(modifyButton),
             static_cast<QWidget*>(sampleNameBox) })
        w->setEnabled(true);
    for (QAction* a : { openAction, saveAsAction, saveCopyAction, percentTableMenu->menuAction(),
             modifyTemplateAction })
        a->setEnabled(true);
    resumeButton->setEnabled(false);
    resumeCountingAction->setEnabled(false);
    for (int i = 0; i < 3; ++i) {
        totalBoxes[i]->setEnabled(true);
        totalLabels[i]->setEnabled(true);
    }
    ShowPage(0);
    FocusBack();
    history.Record(QStringLiteral("(Resume)"));
    for (int k = 1; k <= kTaxa; ++k) {
        QFont f = board.KeyNumberLabel(k)->font();
        f.setBold(false);
        board.KeyNumberLabel(k)->setFont(f);
        board.KeyNumberLabel(k)->setEnabled(false);
        NameBox(k)->setCursor(Qt::ArrowCursor);
        board.CountBox(k)->setCursor(Qt::ArrowCursor);
    }
    for (int k = 1; k <= kParams; ++k)
        renameParameterButtons[k]->hide();
}

void CountingWindow::onModifyTemplateTriggered()
{
    if (st.AmendMode)
        return;
    noteBox->setEnabled(true);
    if (noteBox->toPlainText() != st.Note[st.CurSample])
        noteBox->setPlainText(st.Note[st.CurSample]);
    for (int k = 1; k <= kParams; ++k) {
        parameterNameLabels[k]->setEnabled(true);
        parameterBoxes[k]->setEnabled(true);
    }
    AmendingOnOff(0);
}

void CountingWindow::onResumeCountingTriggered()
{
    if (!st.AmendMode)
        return;
    FinishFocusedEdit();
    focusedEditBox_ = nullptr; // no box is being edited in counting mode
    noteBox->setEnabled(false);
    board.ItaliciseGenera(italicAction->isChecked());
    AmendingOnOff(1);
    for (int k = 1; k <= kParams; ++k) {
        parameterNameLabels[k]->setEnabled(false);
        parameterBoxes[k]->setEnabled(false);
    }
}

// Leaving edit mode, by the button or the menu, first ends the edit of the box being edited.
void CountingWindow::onModifyClicked()
{
    ShowPage(0);
    onModifyTemplateTriggered();
}

void CountingWindow::onResumeClicked()
{
    ShowPage(0);
    onResumeCountingTriggered();
}

void CountingWindow::FinishFocusedEdit()
{
    if (focusedEditBox_ && st.AmendMode)
        LeaveEditBox(focusedEditBox_);
    TakeFocusedText();
}

void CountingWindow::TakeFocusedText()
{
    if (auto* box = qobject_cast<QLineEdit*>(focusedEditBox_))
        OldText = box->text();
}

void CountingWindow::EndEditModeFromBox() { onResumeCountingTriggered(); }

// ---- Names and counts -------------------------------------------------------------------------

void CountingWindow::nameBoxFocused(int k) { OldText = NameBox(k)->text(); }

void CountingWindow::nameEdited(int k)
{
    const QString text = NameBox(k)->text();
    if (k >= 1) {
        st.KeyTable[kNameField][k] = text;
        return;
    }
    const int s = st.CurSample;
    if (!st.AmendMode || text == st.SampleHead[s][kSampleNameField])
        return;
    st.SampleHead[s][kSampleNameField] = text;
    if (s >= 1 && s <= sampleSelector->count()) {
        const QSignalBlocker quiet(sampleSelector);
        sampleSelector->setItemText(s - 1, text);
    }
    ShowSerial();
}

void CountingWindow::LogNameEdit(int k)
{
    const QString caption = k == 0 ? kSampleNameCaption : board.KeyNumberLabel(k)->text();
    history.Record(
        caption + QStringLiteral(": Taxa name [") + NameBox(k)->text() + QLatin1Char(']'));
    RecountShown();
}

void CountingWindow::nameBoxLeft(int k)
{
    if (st.AmendMode && NameBox(k)->text() != OldText)
        LogNameEdit(k);
}

void CountingWindow::nameBoxDoubleClicked(int k)
{
    if (!st.AmendMode || NameBox(k)->text() == OldText)
        return;
    LogNameEdit(k);
    OldText = NameBox(k)->text(); // logged: leaving edit mode does not log it again
    EndEditModeFromBox();
}

void CountingWindow::countBoxFocused(int k) { OldText = board.CountBox(k)->text(); }

void CountingWindow::countBoxPressed(int k)
{
    OldCount = ParseCountEntry(board.CountBox(k)->text()).value_or(st.Counts[st.CurSample][k]);
}

// A count box takes the decimal text of a whole number only; anything else is refused at once
// and the value of the last mouse press comes back, so the box never holds a refused text.
void CountingWindow::countEdited(int k)
{
    if (!st.CountingOn || st.View.PercentShown)
        return; // the "%" view is showing percentages
    const QString text = board.CountBox(k)->text();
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
    board.CountBox(k)->setText(QString::number(OldCount));
}

void CountingWindow::LogCountEdit(int k)
{
    MarkChanged();
    RecountShown();
    history.Record(QString::number(k) + QStringLiteral(" (") + NameBox(k)->text()
        + QStringLiteral("): Replace ") + OldText + QStringLiteral(" by ")
        + board.CountBox(k)->text());
}

void CountingWindow::countBoxLeft(int k)
{
    if (st.AmendMode && board.CountBox(k)->text() != OldText)
        LogCountEdit(k);
}

void CountingWindow::countBoxDoubleClicked(int k)
{
    if (!st.AmendMode || board.CountBox(k)->text() == OldText)
        return;
    LogCountEdit(k);
    OldText = board.CountBox(k)->text();
    EndEditModeFromBox();
}

void CountingWindow::MarkChanged()
{
    st.NotModified = false;
    st.View.NewEnabled = true;
    ShowCommandStates();
}

// The totals of the shown sample after an edit; a name left empty comes back as "---".
void CountingWindow::RecountShown()
{
    engine.RecountTotals(TotalsCause::Counted);
    for (int k = 1; k <= kTaxa; ++k) {
        if (NameBox(k)->text() != st.KeyTable[kNameField][k])
            NameBox(k)->setText(st.KeyTable[kNameField][k]);
    }
    ShowView();
}

// ---- Note and parameter values ----------------------------------------------------------------

void CountingWindow::noteBoxFocused() { noteBox->moveCursor(QTextCursor::End); }

void CountingWindow::noteEdited()
{
    const QString text = noteBox->toPlainText();
    if (text == st.Note[st.CurSample])
        return;
    st.Note[st.CurSample] = text;
    MarkChanged();
}

// Ends edit mode at once, whatever was typed; the note is stored already.
void CountingWindow::noteBoxDoubleClicked()
{
    if (st.AmendMode)
        EndEditModeFromBox();
}

void CountingWindow::parameterBoxFocused(int k)
{
    if (parameterBoxes[k]->text() == QLatin1String("---"))
        parameterBoxes[k]->clear();
}

void CountingWindow::parameterEdited(int k)
{
    const QString text = parameterBoxes[k]->text();
    if (text == st.ParVal[st.CurSample][k])
        return;
    st.ParVal[st.CurSample][k] = text;
    MarkChanged();
}

void CountingWindow::parameterBoxLeft(int k)
{
    if (parameterBoxes[k]->text().isEmpty())
        parameterBoxes[k]->setText(QStringLiteral("---"));
}

void CountingWindow::parameterNameClicked(int k)
{
    if (!parameterNameLabels[k]->text().endsWith(QLatin1Char(':')))
        ShowParameterCaption(k, parameterNameLabels[k]->text() + QLatin1Char(':'));
    st.ParName[k] = parameterNameLabels[k]->text();
}

void CountingWindow::onRenameParameterClicked(int k)
{
    setEnabled(false);
    host.ShowParameterName(k, WithoutColon(parameterNameLabels[k]->text()));
}

void CountingWindow::ShowParameterName(int k) { ShowParameterCaption(k, st.ParName[k]); }

// ---- Events of the edit-mode controls -----------------------------------------------------------

bool CountingWindow::EditControlEvent(EditControl kind, int k, QEvent* event)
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
            parameterNameClicked(k);
        return false;
    }
    if (t == QEvent::MouseMove && FocusBackAllowed())
        FocusBack();
    if (kind == K::Note) {
        if (t == QEvent::FocusIn && EditBoxFocusIn(noteBox))
            noteBoxFocused();
        else if (t == QEvent::FocusOut && OwnFocusChange(event))
            focusedEditBox_ = nullptr;
        else if (t == QEvent::MouseButtonDblClick) {
            noteBoxDoubleClicked();
            return true;
        }
        return false;
    }
    // A parameter value box
    if (t == QEvent::FocusIn && EditBoxFocusIn(parameterBoxes[k]))
        parameterBoxFocused(k);
    else if (t == QEvent::FocusOut && OwnFocusChange(event)) {
        focusedEditBox_ = nullptr;
        parameterBoxLeft(k);
    } else if (t == QEvent::MouseButtonRelease)
        FocusBackUnlessEditing();
    return false;
}

// True when the focus comes to `box` anew, not back to it after a message box or a pop-up
// (whatever reason the window system gives for the focus, a window without a window manager
// included).
bool CountingWindow::EditBoxFocusIn(QObject* box)
{
    if (focusedEditBox_ == box)
        return false;
    // The box before lost the focus while the window was inactive: it is left now.
    if (QObject* before = std::exchange(focusedEditBox_, box))
        LeaveEditBox(before);
    return true;
}

void CountingWindow::LeaveEditBox(QObject* box)
{
    for (int k = 0; k <= kTaxa; ++k) {
        if (box == NameBox(k))
            nameBoxLeft(k);
        else if (k > 0 && box == board.CountBox(k))
            countBoxLeft(k);
        else if (k >= 1 && k <= kParams && box == parameterBoxes[k])
            parameterBoxLeft(k);
    }
}

// In edit mode a right press on a name or count box opens the Move pop-up and gives the box no
// focus: the box being edited stays the one the user typed in.
bool CountingWindow::BoxRightPress(QWidget* control)
{
    if (!st.AmendMode || !control || !isEnabled() || !control->isEnabled())
        return false;
    for (int k = 0; k <= kTaxa; ++k) {
        if (control != NameBox(k) && (k == 0 || control != board.CountBox(k)))
            continue;
        if (k >= 1)
            ChooseMoveSource(k);
        return true;
    }
    return false;
}

// Name and count boxes: while counting the mouse never puts the caret into them; in edit mode
// a right press chooses the taxon to move.
bool CountingWindow::BoxMouseEvent(EditControl kind, int k, QEvent* event)
{
    const bool name = kind == EditControl::Name;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (EditBoxFocusIn(name ? NameBox(k) : board.CountBox(k)))
            name ? nameBoxFocused(k) : countBoxFocused(k);
        return false;
    case QEvent::FocusOut:
        if (!OwnFocusChange(event))
            return false;
        focusedEditBox_ = nullptr;
        name ? nameBoxLeft(k) : countBoxLeft(k);
        return false;
    case QEvent::MouseButtonPress: {
        if (!name)
            countBoxPressed(k);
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
        name ? nameBoxDoubleClicked(k) : countBoxDoubleClicked(k);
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
