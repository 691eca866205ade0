// The key settings window: three maps of the counting pad (labels, key codes, key places), the
// functional keys, and OK and Cancel. A key is bound by pressing it in its box.
#include "KeySettingsWindow.h"

#include "datasheet/KeySettings.h"
#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "dialogs/PadPlaces.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"
#include "widgets/Controls.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>

namespace bf {

namespace {

    constexpr int kFunctionalBox = 100; // captureBox_ of functional box i is 100 + i
    constexpr int kPresetBox = 4; // functionalKeyBoxes[4], the F1 preset
    // Counter keys the F1 preset binds to F1..F9: the first row of each upper block.
    constexpr int kPresetKeys[9] = { 28, 29, 30, 34, 35, 36, 40, 41, 42 };

    QLineEdit* MapBox(QWidget* parent)
    {
        auto* box = MakeBox(parent, QString());
        box->setAlignment(Qt::AlignCenter);
        box->setTextMargins(0, 0, 0, 0);
        box->setFocusPolicy(Qt::ClickFocus); // no map box is a tab stop
        // Keys are bound by pressing them: no text arrives by pasting or dropping.
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->setAcceptDrops(false);
        return box;
    }

    // Red marks a box in every state (the code boxes are disabled); black takes the mark off,
    // and a disabled box keeps its disabled look.
    void SetTextColour(QLineEdit* box, Qt::GlobalColor colour)
    {
        if (colour == Qt::black) {
            box->setPalette(QPalette());
            return;
        }
        QPalette p = box->palette();
        p.setColor(QPalette::Text, colour);
        box->setPalette(p);
    }

    void SetGeometry(QWidget* w, const TwipsRect& r)
    {
        w->setGeometry(PxRect(r.left, r.top, r.width, r.height));
    }

    // Widens a box about its centre until its whole text shows in the font the window got
    // (the fixed names were sized for a narrower face than most desktops have).
    void WidenToText(QLineEdit* box)
    {
        QStyleOptionFrame opt;
        opt.initFrom(box);
        opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
        const int frame = box->width()
            - box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).width();
        const int need = box->fontMetrics().horizontalAdvance(box->text()) + frame + 6;
        if (need <= box->width())
            return;
        box->setGeometry(box->x() - (need - box->width()) / 2, box->y(), need, box->height());
    }

    // A focus change that is no visit of the box: the window or a message box came and went.
    bool WindowSwitch(QEvent* event)
    {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    }

    // The box no longer has the focus; its page and frame forget it as the child that had it
    // last. (Clearing the focus of a widget that has none only drops those marks.)
    void ForgetAsPageFocus(QWidget* box)
    {
        if (!box->hasFocus())
            box->clearFocus();
    }

} // namespace

KeySettingsWindow::KeySettingsWindow(
    SheetState& state, Platform& platformServices, DialogHost& programHost)
    : DialogWindow(programHost, HandBack::ShownWithFocus)
    , st(state)
    , platform(platformServices)
{
    setWindowTitle(QStringLiteral("Key settings"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Px(9840), Px(6330)); // the handedness options right of the home width 7695
    QFont small = font(); // laid out for an 8-point dialog font
    small.setPointSize(8);
    setFont(small);
    BuildControls();
    CentreOnScreen(this, platform.screenSize());
    onLoad();
}

void KeySettingsWindow::BuildControls()
{
    pageTabs = new QTabWidget(this);
    pageTabs->setGeometry(PxRect(240, 240, 7215, 3735));
    BuildMapPage(0, definitionFrame, labelBoxes, QStringLiteral("Key definition map"));
    BuildMapPage(1, codeFrame, codeBoxes,
        QStringLiteral("Key code map (automatically linked to the definition map)"));
    BuildMapPage(2, numberFrame, placeBoxes, QStringLiteral("Quillpad key number map"));
    for (int r = 0; r < kMapBoxes; ++r)
        codeBoxes[r]->setEnabled(false);
    for (int r = 46; r < kMapBoxes; ++r)
        labelBoxes[r]->setEnabled(false), placeBoxes[r]->setEnabled(false);
    connect(pageTabs, &QTabWidget::currentChanged, this, &KeySettingsWindow::pageChosen);
    // The header record's boxes lie under the tab control: they hold their texts without being
    // seen.
    for (QLineEdit* hidden : { labelBoxes[0], codeBoxes[0], placeBoxes[0] })
        hidden->hide();
    BuildFunctionalKeys();
    BuildButtons();
}

void KeySettingsWindow::BuildMapPage(
    int page, QGroupBox*& frame, std::array<QLineEdit*, kMapBoxes>& boxes, const QString& title)
{
    static const char* const kPages[3] = { "Key definition", "Key code", "Key number" };
    auto* tab = new QWidget;
    pageTabs->addTab(tab, QLatin1String(kPages[page]));
    frame = new QGroupBox(title, tab);
    frame->setGeometry(PxRect(80 + 40 * page, 120, 6615, 2775));
    // A screen reader names each box by what its map shows and whose it is.
    static const char* const kShows[3] = { "Key", "Key code", "Key number" };
    static const char* const kFixed[6]
        = { "Shift-1", "Shift-2", "Shift-1 (second)", "Undo", "Save", "Shift-2 (second)" };
    for (int r = 0; r < kMapBoxes; ++r) {
        boxes[r] = MapBox(frame);
        boxes[r]->installEventFilter(this);
        const QString whose = r > kPageKeys ? QLatin1String(kFixed[r - kPageKeys - 1])
            : page == int(KeyPage::Number)  ? QStringLiteral("place %1").arg(r)
                                            : QStringLiteral("counter key %1").arg(r);
        if (r > 0)
            boxes[r]->setAccessibleName(QLatin1String(kShows[page]) + QStringLiteral(": ") + whose);
    }
    if (page == 1) { // the F1 preset stands below the code map
        functionalKeyLabels[kPresetBox]
            = new QLabel(QStringLiteral("Place the cursor in the box and press [F1] key: "), tab);
        functionalKeyLabels[kPresetBox]->setGeometry(PxRect(720, 2955, 4000, 285));
        functionalKeyBoxes[kPresetBox] = MapBox(tab);
        functionalKeyBoxes[kPresetBox]->setGeometry(PxRect(4800, 2955, 495, 285));
        functionalKeyBoxes[kPresetBox]->installEventFilter(this);
        functionalKeyBoxes[kPresetBox]->setAccessibleName(QStringLiteral("F1 key"));
    }
}

void KeySettingsWindow::BuildFunctionalKeys()
{
    functionalKeysFrame = new QGroupBox(QStringLiteral("Functional keys"), this);
    functionalKeysFrame->setGeometry(PxRect(240, 4080, 5295, 1815));
    functionalKeysFrame->setAcceptDrops(true);
    functionalKeysNote = new QLabel(
        QStringLiteral("Place cursor in the text box and press a key of your choice: "),
        functionalKeysFrame);
    functionalKeysNote->setGeometry(PxRect(240, 360, 4815, 255));
    const QString names[4] = { QStringLiteral("Shift-1 key"), QStringLiteral("Shift-2 key"),
        QStringLiteral("Undo key"), QStringLiteral("Save key") };
    const QString captions[4] = {
        QStringLiteral("\"Shift-1\" key  (ex. [;], [Up], etc.]): "),
        QStringLiteral("\"Shift-2\" key  (ex. [p], [Down], etc.): "),
        QStringLiteral("\"Undo\" key  (ex. [BkSp], [Delete], etc.): "),
        QStringLiteral("\"Save\" key  (ex. [=], [Return], etc.): "),
    };
    for (int i = 0; i < 4; ++i) {
        functionalKeyLabels[i] = new QLabel(captions[i], functionalKeysFrame);
        functionalKeyLabels[i]->setGeometry(PxRect(360, 720 + 240 * i, 2760, 255));
        FitCaption(functionalKeyLabels[i]);
        functionalKeyBoxes[i] = MapBox(functionalKeysFrame);
        functionalKeyBoxes[i]->setGeometry(PxRect(4200, 720 + 240 * i, 735, 285));
        functionalKeyBoxes[i]->installEventFilter(this);
        functionalKeyBoxes[i]->setAccessibleName(names[i]);
    }
    noticeButton = new QPushButton(QStringLiteral("Notice"), functionalKeysFrame);
    noticeButton->setGeometry(PxRect(3120, 960, 735, 255));
    // the note window
    connect(noticeButton, &QPushButton::clicked, this, [this] { host.ShowNote(); });
}

void KeySettingsWindow::BuildButtons()
{
    auto button = [this](const QString& caption, int top) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(PxRect(6240, top, 1215, 375));
        return b;
    };
    defaultButton = button(QStringLiteral("Default"), 4200);
    clearAllButton = button(QStringLiteral("All clear"), 4800);
    cancelButton = button(QStringLiteral("Cancel"), 5160);
    okButton = button(QStringLiteral("OK"), 5520);
    connect(defaultButton, &QPushButton::clicked, this, &KeySettingsWindow::onDefaultClicked);
    connect(clearAllButton, &QPushButton::clicked, this, &KeySettingsWindow::onClearAllClicked);
    connect(cancelButton, &QPushButton::clicked, this, &KeySettingsWindow::onCancelClicked);
    connect(okButton, &QPushButton::clicked, this, &KeySettingsWindow::onOkClicked);
    handOptions[1] = new QRadioButton(QStringLiteral("Right handed"), this);
    handOptions[1]->setGeometry(PxRect(8160, 360, 1455, 225));
    handOptions[1]->setChecked(true);
    handOptions[0] = new QRadioButton(QStringLiteral("Left handed"), this);
    handOptions[0]->setGeometry(PxRect(8160, 720, 1455, 255));
    for (int i = 0; i < 2; ++i) {
        connect(handOptions[i], &QRadioButton::clicked, this, [this, i] { handChosen(i); });
    }
    progressBar = new QProgressBar(this);
    progressBar->setGeometry(PxRect(240, 5970, 5295, 240));
    progressBar->setRange(0, kLastTypingRecord);
    progressBar->setTextVisible(false);
    progressBar->setAccessibleName(QStringLiteral("Saving the key settings"));
}

// ---- Loading and arranging --------------------------------------------------------------------

void KeySettingsWindow::onLoad()
{
    for (int r = 0; r <= kSaveRecord; ++r)
        for (int f = 0; f < 3; ++f)
            KeyRowBackup[f][r] = st.KeyRow[f][r];
    ShowBoxes(KeyBoxesFromSettings(st));
    PlaceMapBoxes(); // the fixed boxes are made as wide as their names
    defaultButton->setVisible(pageTabs->currentIndex() == int(KeyPage::Number));
    ArrangePages();
    progressBar->hide();
}

void KeySettingsWindow::ShowBoxes(const KeyBoxes& b)
{
    for (int r = 0; r < kMapBoxes; ++r) {
        labelBoxes[r]->setText(b.label[r]);
        codeBoxes[r]->setText(b.code[r]);
        placeBoxes[r]->setText(b.place[r]);
    }
    for (int i = 0; i < 4; ++i)
        functionalKeyBoxes[i]->setText(b.func[i]);
}

KeyBoxes KeySettingsWindow::Boxes() const
{
    KeyBoxes b;
    for (int r = 0; r < kMapBoxes; ++r) {
        b.label[r] = labelBoxes[r]->text();
        b.code[r] = codeBoxes[r]->text();
        b.place[r] = placeBoxes[r]->text();
    }
    for (int i = 0; i < 5; ++i)
        b.func[i] = functionalKeyBoxes[i]->text();
    return b;
}

// Every box at the place of its own index, in the chosen handedness; the second "Shift-2"
// place's code and place boxes keep a geometry of their own.
void KeySettingsWindow::PlaceMapBoxes()
{
    for (int r = 0; r < kMapBoxes; ++r) {
        const TwipsRect box = KeyMapBoxFor(r, leftHanded_, handednessChosen_);
        for (auto* boxes : { &labelBoxes, &codeBoxes, &placeBoxes })
            SetGeometry((*boxes)[r], box);
    }
    SetGeometry(codeBoxes[51], { 5520, 2280, 495, 330 });
    SetGeometry(placeBoxes[51], { 5520, 2280, 495, 330 });
    for (int r = 46; r < kMapBoxes; ++r)
        WidenToText(labelBoxes[r]);
}

// The label and code of counter key s go to the place whose place box shows s. A place that
// shows no counter key number 1..45 moves nothing; when two places show the same key, the
// later one wins.
void KeySettingsWindow::ArrangePages()
{
    for (int p = 1; p <= kPageKeys; ++p) {
        const int s = PlaceNumber(placeBoxes[p]->text());
        if (s == 0)
            continue;
        labelBoxes[s]->move(placeBoxes[p]->pos());
        codeBoxes[s]->move(placeBoxes[p]->pos());
    }
}

void KeySettingsWindow::handChosen(int Index)
{
    handOptions[Index]->setChecked(true);
    handednessChosen_ = true;
    leftHanded_ = Index == 0;
    PlaceMapBoxes();
    ArrangePages();
}

void KeySettingsWindow::pageChosen(int page)
{
    if (defaultButton)
        defaultButton->setVisible(page == int(KeyPage::Number));
}

// ---- Binding counter keys ---------------------------------------------------------------------

void KeySettingsWindow::Blacken(const std::array<QLineEdit*, kMapBoxes>& boxes)
{
    for (int r = 0; r <= kSaveRecord; ++r)
        SetTextColour(boxes[r], Qt::black);
}

void KeySettingsWindow::labelBoxFocused(int r)
{
    capture_.emplace(st, KeyCapture::Kind::CounterKey, labelBoxes[r]->text(), codeBoxes[r]->text());
    captureBox_ = r;
    labelBoxes[r]->clear();
    Blacken(labelBoxes);
    Blacken(codeBoxes);
}

void KeySettingsWindow::labelBoxKeyPressed(int r, int keyCode, const QString& typed)
{
    if (!capture_ || captureBox_ != r)
        labelBoxFocused(r);
    const KeyCapture::Down down = capture_->keyDown(keyCode, typed);
    labelBoxes[r]->setText(capture_->label());
    codeBoxes[r]->setText(capture_->code());
    if (down == KeyCapture::Down::Refused)
        platform.messageBox(kQuoteKeyMessage, kQuoteKeyTitle, MsgIcon::None, MsgButtons::Ok);
}

void KeySettingsWindow::labelBoxKeyReleased(int r, int keyCode)
{
    if (!capture_ || captureBox_ != r)
        return;
    capture_->keyUp(keyCode);
    labelBoxes[r]->setText(capture_->label());
}

void KeySettingsWindow::labelBoxLeft(int r)
{
    if (!capture_ || captureBox_ != r)
        return;
    capture_->finish();
    labelBoxes[r]->setText(capture_->label());
    codeBoxes[r]->setText(capture_->code());
    capture_.reset();
    captureBox_ = 0;
}

// ---- The key place map ------------------------------------------------------------------------

void KeySettingsWindow::placeBoxFocused(int p)
{
    SavedText = placeBoxes[p]->text();
    editingPlace_ = p;
    placeBoxes[p]->clear();
    Blacken(placeBoxes);
}

void KeySettingsWindow::placeBoxLeft(int p)
{
    if (editingPlace_ != p)
        return;
    editingPlace_ = 0;
    if (placeBoxes[p]->text().isEmpty())
        placeBoxes[p]->setText(SavedText);
    if (PlaceNumber(placeBoxes[p]->text()) == 0) {
        placeBoxes[p]->setText(SavedText);
        platform.messageBox(
            kPlaceOutOfRange, QStringLiteral("Error"), MsgIcon::Exclamation, MsgButtons::Ok);
    }
    ArrangePages();
}

void KeySettingsWindow::onDefaultClicked()
{
    FinishEditing();
    for (int p = 1; p <= kPageKeys; ++p) {
        placeBoxes[p]->setText(QString::number(p));
        st.KeyRow[kKeyPlaceField][p] = QString::number(p);
    }
    ArrangePages();
}

void KeySettingsWindow::onClearAllClicked()
{
    FinishEditing();
    if (pageTabs->currentIndex() == int(KeyPage::Number)) {
        for (int p = 1; p <= kPageKeys; ++p)
            placeBoxes[p]->clear();
        return;
    }
    for (int r = 1; r <= kPageKeys; ++r) {
        labelBoxes[r]->clear();
        codeBoxes[r]->clear();
    }
    for (int i = 0; i < 4; ++i)
        functionalKeyBoxes[i]->clear();
}

// ---- Functional keys and the F1 preset ---------------------------------------------------------

void KeySettingsWindow::functionalKeyBoxFocused(int i)
{
    for (int r = 0; r < kMapBoxes; ++r)
        codesAtFocus_[r] = codeBoxes[r]->text();
    const int records[5] = { kShift1Record, kShift2Record, kUndoRecord, kSaveRecord, 0 };
    capture_.emplace(st, KeyCapture::Kind::Functional, functionalKeyBoxes[i]->text(),
        i == kPresetBox ? QString() : codeBoxes[records[i]]->text());
    captureBox_ = kFunctionalBox + i;
    functionalKeyBoxes[i]->clear();
    for (int j = 0; j < 4; ++j)
        SetTextColour(functionalKeyBoxes[j], Qt::black);
    Blacken(codeBoxes);
}

void KeySettingsWindow::SetFunctionalCodes(int i, const QString& code)
{
    switch (i) {
    case 0:
        codeBoxes[kShift1Record]->setText(code);
        codeBoxes[48]->setText(code);
        break;
    case 1:
        codeBoxes[kShift2Record]->setText(code);
        break;
    case 2:
        codeBoxes[kUndoRecord]->setText(code);
        break;
    case 3:
        codeBoxes[kSaveRecord]->setText(code);
        break;
    default: { // the preset binds F1..F9 from the code of F1
        const int c = code.toInt();
        for (int n = 0; n < 9; ++n)
            codeBoxes[kPresetKeys[n]]->setText(QString::number(c + n));
    }
    }
    codeBoxes[51]->setText(codeBoxes[kShift2Record]->text());
}

void KeySettingsWindow::functionalKeyBoxKeyPressed(int i, int keyCode, const QString& typed)
{
    if (!capture_ || captureBox_ != kFunctionalBox + i)
        functionalKeyBoxFocused(i);
    if (capture_->keyDown(keyCode, typed) == KeyCapture::Down::Refused) {
        functionalKeyBoxes[i]->setText(capture_->label());
        for (int r = 0; r < kMapBoxes; ++r)
            codeBoxes[r]->setText(codesAtFocus_[r]);
        platform.messageBox(kQuoteKeyMessage, kQuoteKeyTitle, MsgIcon::None, MsgButtons::Ok);
        return;
    }
    SetFunctionalCodes(i, capture_->code());
    functionalKeyBoxes[i]->setText(capture_->label());
}

void KeySettingsWindow::functionalKeyBoxKeyReleased(int i, int keyCode)
{
    if (!capture_ || captureBox_ != kFunctionalBox + i)
        return;
    capture_->keyUp(keyCode);
    functionalKeyBoxes[i]->setText(capture_->label());
}

// A functional box that gets its old name back gets its old codes back too.
void KeySettingsWindow::functionalKeyBoxLeft(int i)
{
    if (!capture_ || captureBox_ != kFunctionalBox + i)
        return;
    const bool nothingBound = capture_->finish();
    functionalKeyBoxes[i]->setText(capture_->label());
    if (nothingBound && i != kPresetBox) {
        for (int r = 0; r < kMapBoxes; ++r)
            codeBoxes[r]->setText(codesAtFocus_[r]);
    }
    capture_.reset();
    captureBox_ = 0;
}

void KeySettingsWindow::FinishEditing()
{
    if (captureBox_ >= kFunctionalBox)
        functionalKeyBoxLeft(captureBox_ - kFunctionalBox);
    else if (captureBox_ > 0)
        labelBoxLeft(captureBox_);
    if (editingPlace_ > 0)
        placeBoxLeft(editingPlace_);
}

// ---- OK and Cancel ----------------------------------------------------------------------------

void KeySettingsWindow::MarkRed(const KeyBoxFailure& f)
{
    using B = KeyBoxFailure::Boxes;
    if (f.boxes == B::Functional) {
        SetTextColour(functionalKeyBoxes[f.first], Qt::red);
        SetTextColour(functionalKeyBoxes[f.second], Qt::red);
        return;
    }
    auto& boxes = f.boxes == B::Label ? labelBoxes : f.boxes == B::Code ? codeBoxes : placeBoxes;
    SetTextColour(boxes[f.first], Qt::red);
    if (f.second != 0)
        SetTextColour(boxes[f.second], Qt::red);
}

void KeySettingsWindow::onOkClicked()
{
    FinishEditing();
    progressBar->setRange(0, kLastTypingRecord);
    progressBar->setValue(0);
    progressBar->show();
    const KeyBoxes boxes = Boxes();
    if (const KeyBoxFailure failure = CheckKeyBoxes(boxes)) {
        PlayIfSoundOn(platform, st.SoundOn, st.SndError);
        platform.messageBox(
            failure.message, QStringLiteral("Error"), MsgIcon::Exclamation, MsgButtons::Ok);
        pageTabs->setCurrentIndex(int(failure.page));
        MarkRed(failure);
        progressBar->hide();
        return;
    }
    // A failed write leaves the settings in memory as they were, so they still agree with
    // the file; the window stays open for another try or Cancel.
    const auto keyRow = st.KeyRow;
    const int16_t codes[3] = { st.Shift1Key, st.Shift2Key, st.UndoKey };
    const bool usable = st.KeySettingOK;
    CommitKeyBoxes(st, boxes);
    progressBar->setValue(kLastTypingRecord);
    const FileFailure failure = SaveKeySettings(st, KeySettingsPath(platform.programFolder()));
    if (failure.failed()) {
        st.KeyRow = keyRow;
        TakeKeyCodes(st);
        st.Shift1Key = codes[0], st.Shift2Key = codes[1], st.UndoKey = codes[2];
        st.KeySettingOK = usable;
        progressBar->hide();
        platform.messageBox(FailureMessage(kNotWrittenMessage, failure), QStringLiteral("Error"),
            MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    PlayIfSoundOn(platform, st.SoundOn, st.SndSave);
    host.ArrangeCountingBoxes();
    progressBar->setValue(0);
    progressBar->hide();
    unloading_ = true;
    close();
}

void KeySettingsWindow::RestoreFromBackup()
{
    capture_.reset();
    captureBox_ = 0;
    editingPlace_ = 0;
    for (int r = 0; r <= kSaveRecord; ++r)
        for (int f = 0; f < 3; ++f)
            st.KeyRow[f][r] = KeyRowBackup[f][r];
    TakeKeyCodes(st);
    ShowBoxes(KeyBoxesFromSettings(st));
    ArrangePages();
    host.ArrangeCountingBoxes();
}

void KeySettingsWindow::onCancelClicked()
{
    RestoreFromBackup();
    unloading_ = true;
    close();
}

// The close box is Cancel; however the window goes, the counting window comes back usable.
void KeySettingsWindow::Closing()
{
    if (!unloading_)
        RestoreFromBackup();
    unloading_ = true;
}

// A click on the background ends the edit of the box that has the focus.
void KeySettingsWindow::mousePressEvent(QMouseEvent* event)
{
    okButton->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

// ---- Key and focus events of the boxes --------------------------------------------------------

bool KeySettingsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (HandleBoxEvent(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Capture boxes take every key themselves: no key moves the focus, edits the text as a text
// box would, or runs a shortcut. A held key binds once: its repeats are not new presses.
bool KeySettingsWindow::HandleBoxEvent(QObject* watched, QEvent* event)
{
    int label = 0, place = 0, func = -1;
    for (int r = 1; r <= kPageKeys; ++r) {
        if (watched == labelBoxes[r])
            label = r;
        if (watched == placeBoxes[r])
            place = r;
    }
    for (int i = 0; i < 5; ++i)
        if (watched == functionalKeyBoxes[i])
            func = i;
    if (label == 0 && place == 0 && func < 0)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // The focus coming back to the box being edited (after a message box or another window)
        // is no new visit. Any other focus-in is one, whatever its reason: the one that arrives
        // as the window is reactivated after a message box shown when the focus moved here too.
        if ((label && captureBox_ == label) || (place && editingPlace_ == place)
            || (func >= 0 && captureBox_ == kFunctionalBox + func))
            return false;
        if (label)
            labelBoxFocused(label);
        else if (place)
            placeBoxFocused(place);
        else
            functionalKeyBoxFocused(func);
        return false;
    case QEvent::FocusOut:
        if (WindowSwitch(event))
            return false;
        // A box left is no longer its page's focus: a page shown again gives the focus back to
        // the box that had it last, which would be a visit the user never made.
        ForgetAsPageFocus(static_cast<QWidget*>(watched));
        if (label)
            labelBoxLeft(label);
        else if (place)
            placeBoxLeft(place);
        else
            functionalKeyBoxLeft(func);
        return false;
    case QEvent::ShortcutOverride:
        if (place)
            return false;
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (place)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            return true;
        const int code = VirtualKeyCode(*key);
        const bool down = event->type() == QEvent::KeyPress;
        if (label)
            down ? labelBoxKeyPressed(label, code, key->text()) : labelBoxKeyReleased(label, code);
        else
            down ? functionalKeyBoxKeyPressed(func, code, key->text())
                 : functionalKeyBoxKeyReleased(func, code);
        return true;
    }
    case QEvent::InputMethod:
        return place == 0; // composed text reaches a capture box only through its key
    default:
        return false;
    }
}

} // namespace bf
