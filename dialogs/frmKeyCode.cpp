// The key settings window: three maps of the counting pad (labels, key codes, key places), the
// functional keys, and OK and Cancel. A key is bound by pressing it in its box.
#include "frmKeyCode.h"

#include "counting/PadPlaces.h"
#include "datasheet/KeySettings.h"
#include "datasheet/SheetState.h"
#include "dialogs/DialogHost.h"
#include "platform/Controls.h"
#include "platform/Platform.h"
#include "platform/Twips.h"
#include "platform/VirtualKeys.h"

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
    constexpr int kPresetBox = 4; // Text4(4), the F1 preset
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

} // namespace

frmKeyCode::frmKeyCode(SheetState& state, Platform& platformServices, DialogHost& programHost)
    : st(state)
    , platform(platformServices)
    , host(programHost)
{
    setWindowTitle(QStringLiteral("Key settings"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Px(9840), Px(6330)); // the handedness options right of the home width 7695
    QFont small = font(); // laid out for an 8-point dialog font
    small.setPointSize(8);
    setFont(small);
    BuildControls();
    CentreOnScreen(this, platform.screenSize());
    Form_Load();
}

void frmKeyCode::BuildControls()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(PxRect(240, 240, 7215, 3735));
    BuildMapPage(0, Frame1, Text1, QStringLiteral("Key definition map"));
    BuildMapPage(1, Frame2, Text2,
        QStringLiteral("Key code map (automatically linked to the definition map)"));
    BuildMapPage(2, Frame3, Text3, QStringLiteral("Quillpad key number map"));
    for (int r = 0; r < kMapBoxes; ++r)
        Text2[r]->setEnabled(false);
    for (int r = 46; r < kMapBoxes; ++r)
        Text1[r]->setEnabled(false), Text3[r]->setEnabled(false);
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmKeyCode::SSTab1_Click);
    // The header record's boxes and the key and character code labels lie under the tab
    // control: they hold their texts without being seen.
    Label1 = new QLabel(QStringLiteral("Key code: "), this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(QStringLiteral("Ascii code: "), this);
    Label4 = new QLabel(this);
    for (QWidget* hidden : { static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
             static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4),
             static_cast<QWidget*>(Text1[0]), static_cast<QWidget*>(Text2[0]),
             static_cast<QWidget*>(Text3[0]) })
        hidden->hide();
    BuildFunctionalKeys();
    BuildButtons();
}

void frmKeyCode::BuildMapPage(
    int page, QGroupBox*& frame, std::array<QLineEdit*, kMapBoxes>& boxes, const QString& title)
{
    static const char* const kPages[3] = { "Key definition", "Key code", "Key number" };
    auto* tab = new QWidget;
    SSTab1->addTab(tab, QLatin1String(kPages[page]));
    frame = new QGroupBox(title, tab);
    frame->setGeometry(PxRect(80 + 40 * page, 120, 6615, 2775));
    for (int r = 0; r < kMapBoxes; ++r) {
        boxes[r] = MapBox(frame);
        boxes[r]->installEventFilter(this);
    }
    if (page == 1) { // the F1 preset stands below the code map
        Label5[kPresetBox]
            = new QLabel(QStringLiteral("Place the cursor in the box and press [F1] key: "), tab);
        Label5[kPresetBox]->setGeometry(PxRect(720, 2955, 4000, 285));
        Text4[kPresetBox] = MapBox(tab);
        Text4[kPresetBox]->setGeometry(PxRect(4800, 2955, 495, 285));
        Text4[kPresetBox]->installEventFilter(this);
    }
}

void frmKeyCode::BuildFunctionalKeys()
{
    Frame4 = new QGroupBox(QStringLiteral("Functional keys"), this);
    Frame4->setGeometry(PxRect(240, 4080, 5295, 1815));
    Frame4->setAcceptDrops(true);
    Label6 = new QLabel(
        QStringLiteral("Place cursor in the text box and press a key of your choice: "), Frame4);
    Label6->setGeometry(PxRect(240, 360, 4815, 255));
    const QString captions[4] = {
        QStringLiteral("\"Shift-1\" key  (ex. [;], [Up], etc.]): "),
        QStringLiteral("\"Shift-2\" key  (ex. [p], [Down], etc.): "),
        QStringLiteral("\"Undo\" key  (ex. [BkSp], [Delete], etc.): "),
        QStringLiteral("\"Save\" key  (ex. [=], [Return], etc.): "),
    };
    for (int i = 0; i < 4; ++i) {
        Label5[i] = new QLabel(captions[i], Frame4);
        Label5[i]->setGeometry(PxRect(360, 720 + 240 * i, 2760, 255));
        FitCaption(Label5[i]);
        Text4[i] = MapBox(Frame4);
        Text4[i]->setGeometry(PxRect(4200, 720 + 240 * i, 735, 285));
        Text4[i]->installEventFilter(this);
    }
    Command3 = new QPushButton(QStringLiteral("Notice"), Frame4);
    Command3->setGeometry(PxRect(3120, 960, 735, 255));
    connect(Command3, &QPushButton::clicked, this, [this] { host.ShowNote(); }); // the note window
}

void frmKeyCode::BuildButtons()
{
    auto button = [this](const QString& caption, int top) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(PxRect(6240, top, 1215, 375));
        return b;
    };
    Command5 = button(QStringLiteral("Default"), 4200);
    Command2 = button(QStringLiteral("All clear"), 4800);
    Command1 = button(QStringLiteral("Cancel"), 5160);
    Command4 = button(QStringLiteral("OK"), 5520);
    connect(Command5, &QPushButton::clicked, this, &frmKeyCode::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &frmKeyCode::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmKeyCode::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &frmKeyCode::Command4_Click);
    Option1[1] = new QRadioButton(QStringLiteral("Right handed"), this);
    Option1[1]->setGeometry(PxRect(8160, 360, 1455, 225));
    Option1[1]->setChecked(true);
    Option1[0] = new QRadioButton(QStringLiteral("Left handed"), this);
    Option1[0]->setGeometry(PxRect(8160, 720, 1455, 255));
    for (int i = 0; i < 2; ++i) {
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(PxRect(240, 5970, 5295, 240));
    ProgressBar1->setRange(0, kLastTypingRecord);
    ProgressBar1->setTextVisible(false);
}

// ---- Loading and arranging --------------------------------------------------------------------

void frmKeyCode::Form_Load()
{
    for (int r = 0; r <= kSaveRecord; ++r)
        for (int f = 0; f < 3; ++f)
            KeyRowBackup[f][r] = st.KeyRow[f][r];
    ShowBoxes(KeyBoxesFromSettings(st));
    PlaceMapBoxes(); // the fixed boxes are made as wide as their names
    Label2->clear();
    Label4->clear();
    Command5->setVisible(SSTab1->currentIndex() == int(KeyPage::Number));
    ArrangePages();
    ProgressBar1->hide();
}

void frmKeyCode::ShowBoxes(const KeyBoxes& b)
{
    for (int r = 0; r < kMapBoxes; ++r) {
        Text1[r]->setText(b.label[r]);
        Text2[r]->setText(b.code[r]);
        Text3[r]->setText(b.place[r]);
    }
    for (int i = 0; i < 4; ++i)
        Text4[i]->setText(b.func[i]);
}

KeyBoxes frmKeyCode::Boxes() const
{
    KeyBoxes b;
    for (int r = 0; r < kMapBoxes; ++r) {
        b.label[r] = Text1[r]->text();
        b.code[r] = Text2[r]->text();
        b.place[r] = Text3[r]->text();
    }
    for (int i = 0; i < 5; ++i)
        b.func[i] = Text4[i]->text();
    return b;
}

// Every box at the place of its own index, in the chosen handedness; the second "Shift-2"
// place's code and place boxes keep a geometry of their own.
void frmKeyCode::PlaceMapBoxes()
{
    for (int r = 0; r < kMapBoxes; ++r) {
        const TwipsRect box = KeyMapBoxFor(r, leftHanded_, handednessChosen_);
        for (auto* boxes : { &Text1, &Text2, &Text3 })
            SetGeometry((*boxes)[r], box);
    }
    SetGeometry(Text2[51], { 5520, 2280, 495, 330 });
    SetGeometry(Text3[51], { 5520, 2280, 495, 330 });
    for (int r = 46; r < kMapBoxes; ++r)
        WidenToText(Text1[r]);
}

// The label and code of counter key s go to the place whose place box shows s. A place that
// shows no counter key number 1..45 moves nothing; when two places show the same key, the
// later one wins.
void frmKeyCode::ArrangePages()
{
    for (int p = 1; p <= kPageKeys; ++p) {
        const int s = PlaceNumber(Text3[p]->text());
        if (s == 0)
            continue;
        Text1[s]->move(Text3[p]->pos());
        Text2[s]->move(Text3[p]->pos());
    }
}

void frmKeyCode::Option1_Click(int Index)
{
    Option1[Index]->setChecked(true);
    handednessChosen_ = true;
    leftHanded_ = Index == 0;
    PlaceMapBoxes();
    ArrangePages();
}

void frmKeyCode::SSTab1_Click(int page)
{
    if (Command5)
        Command5->setVisible(page == int(KeyPage::Number));
}

// ---- Binding counter keys ---------------------------------------------------------------------

void frmKeyCode::Blacken(const std::array<QLineEdit*, kMapBoxes>& boxes)
{
    for (int r = 0; r <= kSaveRecord; ++r)
        SetTextColour(boxes[r], Qt::black);
}

void frmKeyCode::Text1_GotFocus(int r)
{
    capture_.emplace(st, KeyCapture::Kind::CounterKey, Text1[r]->text(), Text2[r]->text());
    captureBox_ = r;
    Text1[r]->clear();
    Blacken(Text1);
    Blacken(Text2);
}

void frmKeyCode::Text1_KeyDown(int r, int keyCode, const QString& typed)
{
    if (!capture_ || captureBox_ != r)
        Text1_GotFocus(r);
    const KeyCapture::Down down = capture_->keyDown(keyCode, typed);
    Text1[r]->setText(capture_->label());
    Text2[r]->setText(capture_->code());
    if (capture_->lastTyped() >= 0)
        Label4->setText(QString::number(capture_->lastTyped()));
    if (down == KeyCapture::Down::Refused)
        platform.messageBox(kQuoteKeyMessage, kQuoteKeyTitle, MsgIcon::None, MsgButtons::Ok);
}

void frmKeyCode::Text1_KeyUp(int r, int keyCode)
{
    if (!capture_ || captureBox_ != r)
        return;
    capture_->keyUp(keyCode);
    Text1[r]->setText(capture_->label());
}

void frmKeyCode::Text1_LostFocus(int r)
{
    if (!capture_ || captureBox_ != r)
        return;
    capture_->finish();
    Text1[r]->setText(capture_->label());
    Text2[r]->setText(capture_->code());
    capture_.reset();
    captureBox_ = 0;
}

// ---- The key place map ------------------------------------------------------------------------

void frmKeyCode::Text3_GotFocus(int p)
{
    SavedText = Text3[p]->text();
    editingPlace_ = p;
    Text3[p]->clear();
    Blacken(Text3);
}

void frmKeyCode::Text3_LostFocus(int p)
{
    if (editingPlace_ != p)
        return;
    editingPlace_ = 0;
    if (Text3[p]->text().isEmpty())
        Text3[p]->setText(SavedText);
    if (PlaceNumber(Text3[p]->text()) == 0) {
        Text3[p]->setText(SavedText);
        platform.messageBox(
            kPlaceOutOfRange, QStringLiteral("Error"), MsgIcon::Exclamation, MsgButtons::Ok);
    }
    ArrangePages();
}

void frmKeyCode::Command5_Click()
{
    FinishEditing();
    for (int p = 1; p <= kPageKeys; ++p) {
        Text3[p]->setText(QString::number(p));
        st.KeyRow[2][p] = QString::number(p);
    }
    ArrangePages();
}

void frmKeyCode::Command2_Click()
{
    FinishEditing();
    if (SSTab1->currentIndex() == int(KeyPage::Number)) {
        for (int p = 1; p <= kPageKeys; ++p)
            Text3[p]->clear();
        return;
    }
    for (int r = 1; r <= kPageKeys; ++r) {
        Text1[r]->clear();
        Text2[r]->clear();
    }
    for (int i = 0; i < 4; ++i)
        Text4[i]->clear();
}

// ---- Functional keys and the F1 preset ---------------------------------------------------------

void frmKeyCode::Text4_GotFocus(int i)
{
    for (int r = 0; r < kMapBoxes; ++r)
        codesAtFocus_[r] = Text2[r]->text();
    const int records[5] = { kShift1Record, kShift2Record, kUndoRecord, kSaveRecord, 0 };
    capture_.emplace(st, KeyCapture::Kind::Functional, Text4[i]->text(),
        i == kPresetBox ? QString() : Text2[records[i]]->text());
    captureBox_ = kFunctionalBox + i;
    Text4[i]->clear();
    for (int j = 0; j < 4; ++j)
        SetTextColour(Text4[j], Qt::black);
    Blacken(Text2);
}

void frmKeyCode::SetFunctionalCodes(int i, const QString& code)
{
    switch (i) {
    case 0:
        Text2[kShift1Record]->setText(code);
        Text2[48]->setText(code);
        break;
    case 1:
        Text2[kShift2Record]->setText(code);
        break;
    case 2:
        Text2[kUndoRecord]->setText(code);
        break;
    case 3:
        Text2[kSaveRecord]->setText(code);
        break;
    default: { // the preset binds F1..F9 from the code of F1
        const int c = code.toInt();
        for (int n = 0; n < 9; ++n)
            Text2[kPresetKeys[n]]->setText(QString::number(c + n));
    }
    }
    Text2[51]->setText(Text2[kShift2Record]->text());
}

void frmKeyCode::Text4_KeyDown(int i, int keyCode, const QString& typed)
{
    if (!capture_ || captureBox_ != kFunctionalBox + i)
        Text4_GotFocus(i);
    if (capture_->keyDown(keyCode, typed) == KeyCapture::Down::Refused) {
        Text4[i]->setText(capture_->label());
        for (int r = 0; r < kMapBoxes; ++r)
            Text2[r]->setText(codesAtFocus_[r]);
        platform.messageBox(kQuoteKeyMessage, kQuoteKeyTitle, MsgIcon::None, MsgButtons::Ok);
        return;
    }
    SetFunctionalCodes(i, capture_->code());
    Text4[i]->setText(capture_->label());
}

void frmKeyCode::Text4_KeyUp(int i, int keyCode)
{
    if (!capture_ || captureBox_ != kFunctionalBox + i)
        return;
    capture_->keyUp(keyCode);
    Text4[i]->setText(capture_->label());
}

// A functional box that gets its old name back gets its old codes back too.
void frmKeyCode::Text4_LostFocus(int i)
{
    if (!capture_ || captureBox_ != kFunctionalBox + i)
        return;
    const bool nothingBound = capture_->finish();
    Text4[i]->setText(capture_->label());
    if (nothingBound && i != kPresetBox) {
        for (int r = 0; r < kMapBoxes; ++r)
            Text2[r]->setText(codesAtFocus_[r]);
    }
    capture_.reset();
    captureBox_ = 0;
}

void frmKeyCode::FinishEditing()
{
    if (captureBox_ >= kFunctionalBox)
        Text4_LostFocus(captureBox_ - kFunctionalBox);
    else if (captureBox_ > 0)
        Text1_LostFocus(captureBox_);
    if (editingPlace_ > 0)
        Text3_LostFocus(editingPlace_);
}

// ---- OK and Cancel ----------------------------------------------------------------------------

void frmKeyCode::MarkRed(const KeyBoxFailure& f)
{
    using B = KeyBoxFailure::Boxes;
    if (f.boxes == B::Functional) {
        SetTextColour(Text4[f.first], Qt::red);
        SetTextColour(Text4[f.second], Qt::red);
        return;
    }
    auto& boxes = f.boxes == B::Label ? Text1 : f.boxes == B::Code ? Text2 : Text3;
    SetTextColour(boxes[f.first], Qt::red);
    if (f.second != 0)
        SetTextColour(boxes[f.second], Qt::red);
}

void frmKeyCode::Command4_Click()
{
    FinishEditing();
    ProgressBar1->setRange(0, kLastTypingRecord);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    const KeyBoxes boxes = Boxes();
    if (const KeyBoxFailure failure = CheckKeyBoxes(boxes)) {
        PlayIfSoundOn(platform, st.SoundOn, st.SndError);
        platform.messageBox(
            failure.message, QStringLiteral("Error"), MsgIcon::Exclamation, MsgButtons::Ok);
        SSTab1->setCurrentIndex(int(failure.page));
        MarkRed(failure);
        ProgressBar1->hide();
        return;
    }
    // A failed write leaves the settings in memory as they were, so they still agree with
    // the file; the window stays open for another try or Cancel.
    const auto keyRow = st.KeyRow;
    const int16_t codes[3] = { st.Shift1Key, st.Shift2Key, st.UndoKey };
    const bool usable = st.KeySettingOK;
    CommitKeyBoxes(st, boxes);
    ProgressBar1->setValue(kLastTypingRecord);
    const FileFailure failure = SaveKeySettings(st, KeySettingsPath(platform.programFolder()));
    if (failure.failed()) {
        st.KeyRow = keyRow;
        st.Shift1Key = codes[0], st.Shift2Key = codes[1], st.UndoKey = codes[2];
        st.KeySettingOK = usable;
        ProgressBar1->hide();
        platform.messageBox(FailureMessage(kNotWrittenMessage, failure), QStringLiteral("Error"),
            MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    PlayIfSoundOn(platform, st.SoundOn, st.SndSave);
    host.ArrangeCountingBoxes();
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    unloading_ = true;
    close();
}

void frmKeyCode::RestoreFromBackup()
{
    capture_.reset();
    captureBox_ = 0;
    editingPlace_ = 0;
    for (int r = 0; r <= kSaveRecord; ++r)
        for (int f = 0; f < 3; ++f)
            st.KeyRow[f][r] = KeyRowBackup[f][r];
    ShowBoxes(KeyBoxesFromSettings(st));
    ArrangePages();
    host.ArrangeCountingBoxes();
}

void frmKeyCode::Command1_Click()
{
    RestoreFromBackup();
    unloading_ = true;
    close();
}

// The close box is Cancel; however the window goes, the counting window comes back usable.
void frmKeyCode::closeEvent(QCloseEvent* event)
{
    if (!unloading_)
        RestoreFromBackup();
    unloading_ = true;
    host.GiveBackCountingWindow(true);
    host.DialogClosed(this);
    QWidget::closeEvent(event);
}

// A click on the background ends the edit of the box that has the focus.
void frmKeyCode::mousePressEvent(QMouseEvent* event)
{
    Command4->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

// ---- Key and focus events of the boxes --------------------------------------------------------

bool frmKeyCode::eventFilter(QObject* watched, QEvent* event)
{
    if (HandleBoxEvent(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Capture boxes take every key themselves: no key moves the focus, edits the text as a text
// box would, or runs a shortcut. A held key binds once: its repeats are not new presses.
bool frmKeyCode::HandleBoxEvent(QObject* watched, QEvent* event)
{
    int label = 0, place = 0, func = -1;
    for (int r = 1; r <= kPageKeys; ++r) {
        if (watched == Text1[r])
            label = r;
        if (watched == Text3[r])
            place = r;
    }
    for (int i = 0; i < 5; ++i)
        if (watched == Text4[i])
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
            Text1_GotFocus(label);
        else if (place)
            Text3_GotFocus(place);
        else
            Text4_GotFocus(func);
        return false;
    case QEvent::FocusOut:
        if (WindowSwitch(event))
            return false;
        if (label)
            Text1_LostFocus(label);
        else if (place)
            Text3_LostFocus(place);
        else
            Text4_LostFocus(func);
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
            down ? Text1_KeyDown(label, code, key->text()) : Text1_KeyUp(label, code);
        else
            down ? Text4_KeyDown(func, code, key->text()) : Text4_KeyUp(func, code);
        return true;
    }
    case QEvent::InputMethod:
        return place == 0; // composed text reaches a capture box only through its key
    default:
        return false;
    }
}

} // namespace bf
