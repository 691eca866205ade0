// Edit mode of the counting window: entering and leaving it, the taxon-name, sample-name and
// count boxes, the note and parameter boxes, moving a taxon, and the mouse rules that keep the
// focus on the focus sink while counting.
//
// Every box handles its changes on textChanged, and only when the text differs from the table
// behind it: the program's own writes put the table's value into a box, so they change nothing,
// while everything the user types (or pastes) reaches the tables at once.
#include "EditMode.h"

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
#include <QCursor>
#include <QFocusEvent>
#include <QHash>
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

// Routes the events of the edit-mode controls to edit mode. A watcher of the counting window, it
// goes as the window's destruction starts, before the controls it watches.
class EditModeEvents : public CountingWindowWatcher {
public:
    EditModeEvents(CountingWindow& window, EditMode& editMode)
        : CountingWindowWatcher(window)
        , editMode_(editMode)
    {
    }

    void watch(QWidget* control, EditMode::EditControl kind, int k)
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
        return editMode_.EditControlEvent(it->first, it->second, event);
    }

private:
    EditMode& editMode_;
    QHash<QObject*, std::pair<EditMode::EditControl, int>> controls_;
};

namespace {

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
        RightPressTaker(CountingWindow& window, EditMode& editMode)
            : CountingWindowWatcher(window)
            , editMode_(editMode)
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
                && editMode_.BoxRightPress(w.childAt(press->position().toPoint()));
        }

    private:
        EditMode& editMode_;
    };

} // namespace

EditMode::EditMode(CountingWindow& window)
    : w(window)
{
}

// The signals are connected in the window's name: as the window goes, it cuts every control's
// connection to itself, and no signal of a control being destroyed reaches edit mode.
void EditMode::Wire()
{
    using K = EditControl;
    events_ = new EditModeEvents(w, *this);
    for (int k = 0; k <= w.board.BuiltTaxa(); ++k)
        WatchTaxonBoxes(k);
    QuoteGuard::Fit(w.noteBox, w.platform);
    events_->watch(w.noteBox, K::Note, 0);
    events_->watch(w.noteBox->viewport(), K::Note, 0);
    QObject::connect(w.noteBox, &QPlainTextEdit::textChanged, &w, [this] { noteEdited(); });
    for (int k = 1; k <= kParams; ++k) {
        QuoteGuard::Fit(w.parameterBoxes[k], w.platform);
        events_->watch(w.parameterBoxes[k], K::Value, k);
        events_->watch(w.parameterNameLabels[k], K::ParLabel, k);
        QObject::connect(
            w.parameterBoxes[k], &QLineEdit::textChanged, &w, [this, k] { parameterEdited(k); });
        QObject::connect(w.renameParameterButtons[k], &QPushButton::clicked, &w,
            [this, k] { onRenameParameterClicked(k); });
        // the note and the parameters are edited in edit mode only
        w.parameterBoxes[k]->setEnabled(false);
        w.parameterNameLabels[k]->setEnabled(false);
    }
    QObject::connect(w.modifyButton, &QPushButton::clicked, &w, [this] { onModifyClicked(); });
    QObject::connect(w.modifyTemplateAction, &QAction::triggered, &w, [this] { ModifyTemplate(); });
    // Resuming is one command, whether from the button or the menu item.
    QObject::connect(w.resumeButton, &QPushButton::clicked, &w, [this] { ResumeCounting(); });
    QObject::connect(w.resumeCountingAction, &QAction::triggered, &w, [this] { ResumeCounting(); });
    boardPalette_ = w.board.pageBoards[0]->palette();
    WireMoveMenu();
    new RightPressTaker(w, *this);
}

void EditMode::WatchTaxonBoxes(int k)
{
    using K = EditControl;
    QuoteGuard::Fit(w.NameBox(k), w.platform);
    events_->watch(w.NameBox(k), K::Name, k);
    QObject::connect(w.NameBox(k), &QLineEdit::textChanged, &w, [this, k] { nameEdited(k); });
    if (k == 0)
        return;
    events_->watch(w.board.CountBox(k), K::Count, k);
    QObject::connect(
        w.board.CountBox(k), &QLineEdit::textChanged, &w, [this, k] { countEdited(k); });
    events_->watch(w.board.KeyNumberLabel(k), K::KeyLabel, k);
    w.board.KeyNumberLabel(k)->setEnabled(false);
}

// ---- Entering and leaving edit mode ------------------------------------------------------------

void EditMode::SetBoardColour(bool editing)
{
    QPalette pal = boardPalette_;
    if (editing)
        pal.setColor(QPalette::Window, kEditBoard);
    w.boardPicture->setAutoFillBackground(editing);
    for (QWidget* area : { w.boardPicture, static_cast<QWidget*>(w.board.pageTabs),
             static_cast<QWidget*>(w.board.pageBoards[0]),
             static_cast<QWidget*>(w.board.pageBoards[1]),
             static_cast<QWidget*>(w.board.pageBoards[2]) })
        area->setPalette(pal);
}

// The commands kept in st.View take their edit-mode state where the view is shown
// (ShowCommandStates); these are the others.
void EditMode::KeepEditModeCommands() { ShowModeCommands(true); }

void EditMode::ShowModeCommands(bool editing)
{
    w.openButton->setEnabled(!editing);
    w.modifyButton->setEnabled(!editing);
    for (QAction* a : { w.openAction, w.saveAsAction, w.saveCopyAction,
             w.percentTableMenu->menuAction(), w.modifyTemplateAction })
        a->setEnabled(!editing);
    w.resumeButton->setEnabled(editing);
    w.resumeCountingAction->setEnabled(editing);
    for (int i = 0; i < 3; ++i) {
        w.totalBoxes[i]->setEnabled(!editing);
        w.totalLabels[i]->setEnabled(!editing);
    }
}

void EditMode::Enter()
{
    SheetState& st = w.st;
    SetBoardColour(true);
    w.resumeButton->setEnabled(true);
    w.resumeCountingAction->setEnabled(true);
    w.noteBox->setFocus(Qt::OtherFocusReason);
    w.noteBox->moveCursor(QTextCursor::End);
    st.AmendMode = true;
    st.View.NextButtonEnabled = st.View.NextMenuEnabled = false;
    w.ShowCommandStates();
    KeepEditModeCommands();
    w.history.Record(QStringLiteral("(Modify)"));
    ShowBoxesEditable(true);
}

void EditMode::Leave()
{
    SheetState& st = w.st;
    SetBoardColour(false);
    st.AmendMode = false;
    // Counting mode's commands: what a sheet being counted offers, the Reset and Next sample
    // buttons only once more than names changed, File > "Next sample" after the next stroke.
    CountingView& v = st.View;
    v.SaveButtonEnabled = v.SaveMenuEnabled = v.UndoEnabled = v.NewEnabled = true;
    v.ResetMenuEnabled = true;
    v.ResetButtonEnabled = v.NextButtonEnabled = !st.NotModified;
    v.NextMenuEnabled = false;
    w.ShowCommandStates();
    ShowModeCommands(false);
    w.sampleNameBox->setEnabled(true);
    w.ShowPage(0);
    w.FocusBack();
    w.history.Record(QStringLiteral("(Resume)"));
    ShowBoxesEditable(false);
}

// The key-number labels (which choose the taxon to move, unbolded as counting resumes), the
// I-beam over the boxes and the "Rename" buttons belong to edit mode.
void EditMode::ShowBoxesEditable(bool editing)
{
    const Qt::CursorShape pointer = editing ? Qt::IBeamCursor : Qt::ArrowCursor;
    for (int k = 1; k <= kTaxa; ++k) {
        QLabel* label = w.board.KeyNumberLabel(k);
        if (!editing) {
            QFont f = label->font();
            f.setBold(false);
            label->setFont(f);
        }
        label->setEnabled(editing);
        w.NameBox(k)->setCursor(pointer);
        w.board.CountBox(k)->setCursor(pointer);
    }
    for (int k = 1; k <= kParams; ++k)
        w.renameParameterButtons[k]->setVisible(editing);
}

void EditMode::ModifyTemplate()
{
    SheetState& st = w.st;
    if (st.AmendMode)
        return;
    w.noteBox->setEnabled(true);
    if (w.noteBox->toPlainText() != st.Note[st.CurSample])
        w.noteBox->setPlainText(st.Note[st.CurSample]);
    for (int k = 1; k <= kParams; ++k) {
        w.parameterNameLabels[k]->setEnabled(true);
        w.parameterBoxes[k]->setEnabled(true);
    }
    Enter();
}

// Only the button shows the first page; the menu item leaves the shown page as it is.
void EditMode::onModifyClicked()
{
    w.ShowPage(0);
    ModifyTemplate();
}

// Leaving edit mode first ends the edit of the box being edited.
void EditMode::ResumeCounting()
{
    if (!w.st.AmendMode)
        return;
    FinishFocusedEdit();
    focusedEditBox_ = nullptr; // no box is being edited in counting mode
    w.noteBox->setEnabled(false);
    w.board.ItaliciseGenera(w.italicAction->isChecked());
    Leave();
    for (int k = 1; k <= kParams; ++k) {
        w.parameterNameLabels[k]->setEnabled(false);
        w.parameterBoxes[k]->setEnabled(false);
    }
}

void EditMode::FinishFocusedEdit()
{
    if (focusedEditBox_ && w.st.AmendMode)
        LeaveEditBox(focusedEditBox_);
    TakeFocusedText();
}

void EditMode::TakeFocusedText()
{
    if (auto* box = qobject_cast<QLineEdit*>(focusedEditBox_))
        OldText = box->text();
}

// ---- Names and counts -------------------------------------------------------------------------

void EditMode::nameBoxFocused(int k) { OldText = w.NameBox(k)->text(); }

void EditMode::nameEdited(int k)
{
    SheetState& st = w.st;
    const QString text = w.NameBox(k)->text();
    if (k >= 1) {
        st.KeyTable[kNameField][k] = text;
        return;
    }
    const int s = st.CurSample;
    if (!st.AmendMode || text == st.SampleHead[s][kSampleNameField])
        return;
    st.SampleHead[s][kSampleNameField] = text;
    if (s >= 1 && s <= w.sampleSelector->count()) {
        const QSignalBlocker quiet(w.sampleSelector);
        w.sampleSelector->setItemText(s - 1, text);
    }
    w.ShowSerial();
}

void EditMode::LogNameEdit(int k)
{
    const QString caption = k == 0 ? kSampleNameCaption : w.board.KeyNumberLabel(k)->text();
    w.history.Record(
        caption + QStringLiteral(": Taxa name [") + w.NameBox(k)->text() + QLatin1Char(']'));
    RecountShown();
}

void EditMode::nameBoxLeft(int k)
{
    if (w.st.AmendMode && w.NameBox(k)->text() != OldText)
        LogNameEdit(k);
}

void EditMode::nameBoxDoubleClicked(int k)
{
    if (!w.st.AmendMode || w.NameBox(k)->text() == OldText)
        return;
    LogNameEdit(k);
    OldText = w.NameBox(k)->text(); // logged: leaving edit mode does not log it again
    ResumeCounting();
}

void EditMode::countBoxFocused(int k) { OldText = w.board.CountBox(k)->text(); }

void EditMode::countBoxPressed(int k)
{
    OldCount
        = ParseCountEntry(w.board.CountBox(k)->text()).value_or(w.st.Counts[w.st.CurSample][k]);
}

// A count box takes the decimal text of a whole number only; anything else is refused at once
// and the value of the last mouse press comes back, so the box never holds a refused text.
void EditMode::countEdited(int k)
{
    SheetState& st = w.st;
    if (!st.CountingOn || st.View.PercentShown)
        return; // the "%" view is showing percentages
    const QString text = w.board.CountBox(k)->text();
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
    w.PlayIfSoundOn(st.SndError);
    w.platform.messageBox(
        kCountRefused, QStringLiteral("Error"), MsgIcon::Exclamation, MsgButtons::Ok);
    w.board.CountBox(k)->setText(QString::number(OldCount));
}

void EditMode::LogCountEdit(int k)
{
    MarkChanged();
    RecountShown();
    w.history.Record(QString::number(k) + QStringLiteral(" (") + w.NameBox(k)->text()
        + QStringLiteral("): Replace ") + OldText + QStringLiteral(" by ")
        + w.board.CountBox(k)->text());
}

void EditMode::countBoxLeft(int k)
{
    if (w.st.AmendMode && w.board.CountBox(k)->text() != OldText)
        LogCountEdit(k);
}

void EditMode::countBoxDoubleClicked(int k)
{
    if (!w.st.AmendMode || w.board.CountBox(k)->text() == OldText)
        return;
    LogCountEdit(k);
    OldText = w.board.CountBox(k)->text();
    ResumeCounting();
}

void EditMode::MarkChanged()
{
    w.st.NotModified = false;
    w.st.View.NewEnabled = true;
    w.ShowCommandStates();
}

// The totals of the shown sample after an edit; a name left empty comes back as "---".
void EditMode::RecountShown()
{
    w.engine.RecountTotals(TotalsCause::Counted);
    for (int k = 1; k <= kTaxa; ++k) {
        if (w.NameBox(k)->text() != w.st.KeyTable[kNameField][k])
            w.NameBox(k)->setText(w.st.KeyTable[kNameField][k]);
    }
    w.ShowView();
}

// ---- Note and parameter values ----------------------------------------------------------------

void EditMode::noteBoxFocused() { w.noteBox->moveCursor(QTextCursor::End); }

void EditMode::noteEdited()
{
    SheetState& st = w.st;
    const QString text = w.noteBox->toPlainText();
    if (text == st.Note[st.CurSample])
        return;
    st.Note[st.CurSample] = text;
    MarkChanged();
}

// Ends edit mode at once, whatever was typed; the note is stored already.
void EditMode::noteBoxDoubleClicked()
{
    if (w.st.AmendMode)
        ResumeCounting();
}

void EditMode::parameterBoxFocused(int k)
{
    if (w.parameterBoxes[k]->text() == QLatin1String("---"))
        w.parameterBoxes[k]->clear();
}

void EditMode::parameterEdited(int k)
{
    SheetState& st = w.st;
    const QString text = w.parameterBoxes[k]->text();
    if (text == st.ParVal[st.CurSample][k])
        return;
    st.ParVal[st.CurSample][k] = text;
    MarkChanged();
}

void EditMode::parameterBoxLeft(int k)
{
    if (w.parameterBoxes[k]->text().isEmpty())
        w.parameterBoxes[k]->setText(QStringLiteral("---"));
}

void EditMode::parameterNameClicked(int k)
{
    QLabel* label = w.parameterNameLabels[k];
    if (!label->text().endsWith(QLatin1Char(':')))
        w.ShowParameterCaption(k, label->text() + QLatin1Char(':'));
    w.st.ParName[k] = label->text();
}

void EditMode::onRenameParameterClicked(int k)
{
    w.setEnabled(false);
    w.host.ShowParameterName(k, WithoutColon(w.parameterNameLabels[k]->text()));
}

void EditMode::ShowParameterName(int k) { w.ShowParameterCaption(k, w.st.ParName[k]); }

// ---- Moving a taxon -----------------------------------------------------------------------------

void EditMode::WireMoveMenu()
{
    const std::array<QMenu*, 3> lists = { w.movePage1Menu, w.movePage2Menu, w.movePage3Menu };
    const std::array<std::array<QAction*, 136>*, 3> items
        = { &w.moveToPage1Actions, &w.moveToPage2Actions, &w.moveToPage3Actions };
    for (int page = 0; page < 3; ++page) {
        QObject::connect(
            lists[page], &QMenu::aboutToShow, &w, [this, page] { ShowMovePlaces(page); });
        for (int j = page * kPageKeys + 1; j <= (page + 1) * kPageKeys; ++j)
            QObject::connect(
                (*items[page])[j], &QAction::triggered, &w, [this, j] { TransferTaxa(j); });
    }
}

// The place list shows its page, and offers only the places that hold no count in any sample;
// the taxon's own place is not offered either.
void EditMode::ShowMovePlaces(int page)
{
    w.ShowPage(page);
    const std::array<std::array<QAction*, 136>*, 3> items
        = { &w.moveToPage1Actions, &w.moveToPage2Actions, &w.moveToPage3Actions };
    for (int j = page * kPageKeys + 1; j <= (page + 1) * kPageKeys; ++j)
        (*items[page])[j]->setEnabled(j != MoveSource && PlaceIsFree(w.st, j));
}

void EditMode::ChooseMoveSource(int k)
{
    MoveSource = int16_t(k);
    for (int j = 1; j <= kTaxa; ++j) {
        QFont f = w.board.KeyNumberLabel(j)->font();
        if (f.bold() == (j == k))
            continue;
        f.setBold(j == k);
        w.board.KeyNumberLabel(j)->setFont(f);
    }
    w.boardPopup->popup(QCursor::pos());
}

void EditMode::TransferTaxa(int Target)
{
    const int S = MoveSource;
    const int T = Target;
    FinishFocusedEdit(); // a name typed into the box being edited is logged before it moves
    if (!MoveTaxon(w.st, S, T))
        return; // its own place, or a place with counts: nothing moves
    w.board.ShowTaxon(T);
    w.board.ShowTaxon(S);
    TakeFocusedText();
    QFont f = w.board.KeyNumberLabel(S)->font();
    f.setBold(false);
    w.board.KeyNumberLabel(S)->setFont(f);
    w.board.SetHighlight(T, kUndoHighlight);
    w.history.Record(QStringLiteral("(Move) ") + w.NameBox(T)->text() + QStringLiteral(": ")
        + QString::number(S) + QStringLiteral(" to ") + QString::number(T));
    RecountShown();
    MarkChanged();
}

// ---- Events of the edit-mode controls -----------------------------------------------------------

bool EditMode::EditControlEvent(EditControl kind, int k, QEvent* event)
{
    using K = EditControl;
    const QEvent::Type t = event->type();
    if (kind == K::Name || kind == K::Count)
        return BoxMouseEvent(kind, k, event);
    if (kind == K::KeyLabel) {
        if (t == QEvent::MouseButtonPress && w.st.AmendMode)
            ChooseMoveSource(k);
        else if (t == QEvent::MouseMove)
            w.platform.setPointer(Pointer::Default);
        return false;
    }
    if (kind == K::ParLabel) {
        if (t == QEvent::MouseButtonRelease && w.st.AmendMode)
            parameterNameClicked(k);
        return false;
    }
    if (t == QEvent::MouseMove && w.FocusBackAllowed())
        w.FocusBack();
    if (kind == K::Note) {
        if (t == QEvent::FocusIn && EditBoxFocusIn(w.noteBox))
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
    if (t == QEvent::FocusIn && EditBoxFocusIn(w.parameterBoxes[k]))
        parameterBoxFocused(k);
    else if (t == QEvent::FocusOut && OwnFocusChange(event)) {
        focusedEditBox_ = nullptr;
        parameterBoxLeft(k);
    } else if (t == QEvent::MouseButtonRelease)
        w.FocusBackUnlessEditing();
    return false;
}

// True when the focus comes to `box` anew, not back to it after a message box or a pop-up
// (whatever reason the window system gives for the focus, a window without a window manager
// included).
bool EditMode::EditBoxFocusIn(QObject* box)
{
    if (focusedEditBox_ == box)
        return false;
    // The box before lost the focus while the window was inactive: it is left now.
    if (QObject* before = std::exchange(focusedEditBox_, box))
        LeaveEditBox(before);
    return true;
}

void EditMode::LeaveEditBox(QObject* box)
{
    for (int k = 0; k <= kTaxa; ++k) {
        if (box == w.NameBox(k))
            nameBoxLeft(k);
        else if (k > 0 && box == w.board.CountBox(k))
            countBoxLeft(k);
        else if (k >= 1 && k <= kParams && box == w.parameterBoxes[k])
            parameterBoxLeft(k);
    }
}

// In edit mode a right press on a name or count box opens the Move pop-up and gives the box no
// focus: the box being edited stays the one the user typed in.
bool EditMode::BoxRightPress(QWidget* control)
{
    if (!w.st.AmendMode || !control || !w.isEnabled() || !control->isEnabled())
        return false;
    for (int k = 0; k <= kTaxa; ++k) {
        if (control != w.NameBox(k) && (k == 0 || control != w.board.CountBox(k)))
            continue;
        if (k >= 1)
            ChooseMoveSource(k);
        return true;
    }
    return false;
}

// Name and count boxes: while counting the mouse never puts the caret into them; in edit mode
// a right press chooses the taxon to move.
bool EditMode::BoxMouseEvent(EditControl kind, int k, QEvent* event)
{
    const bool name = kind == EditControl::Name;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (EditBoxFocusIn(name ? w.NameBox(k) : w.board.CountBox(k)))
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
        if (!w.st.AmendMode) {
            w.FocusBack();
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
        if (w.st.AmendMode)
            return false;
        w.FocusBack();
        return true;
    case QEvent::MouseButtonDblClick:
        if (!w.st.AmendMode)
            return true;
        name ? nameBoxDoubleClicked(k) : countBoxDoubleClicked(k);
        return false;
    case QEvent::MouseMove:
        if (w.FocusBackAllowed())
            w.FocusBack();
        return false;
    case QEvent::ContextMenu:
        return true; // the right button belongs to the Move pop-up
    default:
        return false;
    }
}

} // namespace bf
