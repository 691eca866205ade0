// The double-quote guard on one-line boxes and notes: typed on several layouts, pasted, dropped,
// through an input method; the box's change handling never sees a refused character.
#include "support/ScriptedPlatform.h"
#include "widgets/QuoteGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

using bf::QuoteGuard;

// One key press to send to a box holding "abcd" with the caret at 2, and what the box must show
// afterwards; the first four cases type a quote and must be refused, and the rest come from the
// same or nearby keys and must go through.
struct Typed {
    const char* what;
    quint32 hardware; // X11 key code of the key, 0 on the offscreen platform
    int key;
    Qt::KeyboardModifiers mods;
    const char* text; // what the layout types with it
    const char* expected; // the box after typing into "ab|cd"
    // Caret expected after the press: a refused quote leaves it at 2, and one accepted character
    // moves it to 3 (the e acute is a single QChar, so it also gives 3).
    int caret;
    const char* title; // message title, "" for none
};

const QString azerty = QuoteGuard::kAzertyTitle;

// Cases 1 and 5 share hardware code 11, and cases 0 and 7 share code 12, so the guard's choice can
// be checked against the key code, modifiers and text together rather than the physical key alone.
const Typed typedCases[] = {
    { "AZERTY 3 key types a quote", 12, Qt::Key_QuoteDbl, {}, "\"", "abcd", 2,
        "Are you an AZERTY keyboard user?" },
    { "US shifted apostrophe key", 48, Qt::Key_QuoteDbl, Qt::ShiftModifier, "\"", "abcd", 2,
        "Caution!" },
    { "German shifted 2 key", 11, Qt::Key_QuoteDbl, Qt::ShiftModifier, "\"", "abcd", 2,
        "Caution!" },
    { "offscreen quote key", 0, Qt::Key_QuoteDbl, Qt::ShiftModifier, "\"", "abcd", 2, "Caution!" },
    { "AZERTY 2 key types e acute", 11, Qt::Key_Eacute, {}, "\xc3\xa9",
        "ab\xc3\xa9"
        "cd",
        3, "" },
    { "UK shifted 3 key types #", 12, Qt::Key_NumberSign, Qt::ShiftModifier, "#", "ab#cd", 3, "" },
    { "US shifted 2 key types @", 11, Qt::Key_At, Qt::ShiftModifier, "@", "ab@cd", 3, "" },
    { "plain 3", 12, Qt::Key_3, {}, "3", "ab3cd", 3, "" },
    { "apostrophe", 48, Qt::Key_Apostrophe, {}, "'", "ab'cd", 3, "" },
    { "pad 3", 89, Qt::Key_3, Qt::KeypadModifier, "3", "ab3cd", 3, "" },
};

// Each test gets a fresh platform and a fresh `seen`, so counts of messages and beeps start at
// zero.
class QuoteGuardTest : public ::testing::Test {
protected:
    bf::ScriptedPlatform platform;
    QStringList seen; // every text the box's own change handling was given

    // The guard is fitted before the recorder is connected, and the caret is placed last; placing
    // the caret raises no textChanged, so `seen` starts empty.
    std::unique_ptr<QLineEdit> LineBox(const QString& text, int caret)
    {
        auto box = std::make_unique<QLineEdit>(text);
        QuoteGuard::Fit(box.get(), platform);
        QObject::connect(
            box.get(), &QLineEdit::textChanged, [this](const QString& t) { seen << t; });
        box->setCursorPosition(caret);
        return box;
    }

    // QPlainTextEdit::textChanged carries no text, so the recorder reads the box through its
    // pointer each time it fires.
    std::unique_ptr<QPlainTextEdit> NoteBox(const QString& text, int caret)
    {
        auto box = std::make_unique<QPlainTextEdit>(text);
        QuoteGuard::Fit(box.get(), platform);
        QObject::connect(box.get(), &QPlainTextEdit::textChanged,
            [this, b = box.get()] { seen << b->toPlainText(); });
        // The caret is moved on a copy of the text cursor, and the copy is then set back, because
        // changing the copy alone does not move the box's caret.
        QTextCursor c = box->textCursor();
        c.setPosition(caret);
        box->setTextCursor(c);
        return box;
    }

    // Sends only a press, with no release, passing `hardware` as the native scan code and 0 for
    // the native virtual key and modifiers. sendEvent delivers it at once, so the effects are
    // visible as soon as this returns.
    static void Type(QWidget* box, const Typed& t)
    {
        QKeyEvent press(
            QEvent::KeyPress, t.key, t.mods, t.hardware, 0, 0, QString::fromUtf8(t.text));
        QApplication::sendEvent(box, &press);
    }

    // Checks every text the box's handling was given, not just the final one, so a quote that was
    // inserted and later removed still fails the test.
    void ExpectNoQuoteSeen() const
    {
        for (const QString& t : seen)
            EXPECT_FALSE(t.contains(u'"')) << qPrintable(t);
    }

    void ExpectRefusedOnce(const QString& title) const
    {
        // Returning here on a wrong count keeps lastBox() from being read when no message was
        // recorded.
        ASSERT_EQ(platform.boxes.size(), 1);
        EXPECT_EQ(platform.lastBox().text, QuoteGuard::kQuoteMessage);
        EXPECT_EQ(platform.lastBox().title, title);
        EXPECT_EQ(platform.lastBox().icon, bf::MsgIcon::Exclamation);
        EXPECT_EQ(platform.lastBox().buttons, bf::MsgButtons::Ok);
        EXPECT_EQ(platform.beeps, 1);
    }

    // Types each case into a fresh box made by `make`; `read` gives its text and caret.
    template <typename Make, typename Read> void TypeEveryCase(Make make, Read read)
    {
        for (const Typed& t : typedCases) {
            SCOPED_TRACE(t.what);
            // The recorders are reset before the box is made, so each case counts only its own
            // messages, beeps and changes.
            platform.boxes.clear();
            platform.beeps = 0;
            seen.clear();
            auto box = make();
            Type(box.get(), t);
            const auto [text, caret] = read(*box);
            EXPECT_EQ(text, QString::fromUtf8(t.expected));
            EXPECT_EQ(caret, t.caret);
            // An empty title marks a case that must be accepted without any message.
            if (*t.title)
                ExpectRefusedOnce(QString::fromUtf8(t.title));
            else
                EXPECT_TRUE(platform.boxes.isEmpty());
            ExpectNoQuoteSeen();
            // Even a refused quote must have produced at least one change for the box, and the
            // last change must equal the final text; this assert also keeps seen.last() from
            // running on an empty list.
            ASSERT_FALSE(seen.isEmpty());
            EXPECT_EQ(seen.last(), QString::fromUtf8(t.expected));
        }
    }
};

TEST_F(QuoteGuardTest, TypedInTheMiddleOfAOneLineBox)
{
    TypeEveryCase([this] { return LineBox(QStringLiteral("abcd"), 2); },
        [](QLineEdit& b) { return std::pair(b.text(), b.cursorPosition()); });
}

TEST_F(QuoteGuardTest, TypedInTheMiddleOfANote)
{
    // A note's caret is read as the position of its text cursor.
    TypeEveryCase([this] { return NoteBox(QStringLiteral("abcd"), 2); },
        [](QPlainTextEdit& b) { return std::pair(b.toPlainText(), b.textCursor().position()); });
}

TEST_F(QuoteGuardTest, FocusForgetsTheLastKey)
{
    auto box = LineBox(QString(), 0);
    // A second Fit on an already fitted box must report no key yet.
    EXPECT_EQ(QuoteGuard::Fit(box.get(), platform)->lastKeyCode(), 0);
    auto* guard = box->findChild<QuoteGuard*>();
    Type(box.get(), typedCases[0]);
    // The values expected after the press and after the focus-in are the guard's own, and the test
    // only checks that focus-in changes what it holds.
    EXPECT_EQ(guard->lastKeyCode(), 51);
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(box.get(), &focus);
    EXPECT_EQ(guard->lastKeyCode(), 9999);
}

TEST_F(QuoteGuardTest, PasteDropsQuotesAndControlCharacters)
{
    // Here the one-line box drops the quote, the tab, the CR and the LF, giving "axyzwb", and its
    // caret moves from 1 to 1+4=5. The note keeps the LF, giving "axyz\nwb" with the caret at 6.
    QApplication::clipboard()->setText(QStringLiteral("x\"y\tz\r\nw"));
    auto line = LineBox(QStringLiteral("ab"), 1);
    line->paste();
    EXPECT_EQ(line->text(), QStringLiteral("axyzwb"));
    EXPECT_EQ(line->cursorPosition(), 5);
    ExpectRefusedOnce(QuoteGuard::kCautionTitle);
    ExpectNoQuoteSeen();

    // ExpectRefusedOnce counts from zero, so the recorders are reset between the two pastes.
    platform.boxes.clear();
    platform.beeps = 0;
    auto note = NoteBox(QStringLiteral("ab"), 1);
    note->paste();
    EXPECT_EQ(note->toPlainText(), QStringLiteral("axyz\nwb"));
    EXPECT_EQ(note->textCursor().position(), 6);
    ExpectRefusedOnce(QuoteGuard::kCautionTitle);
}

TEST_F(QuoteGuardTest, PasteWithoutAQuoteIsSilent)
{
    // A tab alone is dropped silently; only a quote brings a message and a beep.
    QApplication::clipboard()->setText(QStringLiteral("Betula\tnana"));
    auto line = LineBox(QString(), 0);
    line->paste();
    EXPECT_EQ(line->text(), QStringLiteral("Betulanana"));
    EXPECT_TRUE(platform.boxes.isEmpty());
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(QuoteGuardTest, DropAndInputMethodAreJudgedByTheCharacter)
{
    auto line = LineBox(QStringLiteral("ab"), 2);
    QMimeData mime;
    mime.setText(QStringLiteral("\"q"));
    // The drag-enter is sent before the drop so that the line edit takes the drop.
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(line.get(), &enter);
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(line.get(), &drop);
    EXPECT_FALSE(line->text().contains(u'"'));
    EXPECT_TRUE(line->text().contains(u'q'));

    auto note = NoteBox(QStringLiteral("ab"), 2);
    QInputMethodEvent ime;
    ime.setCommitString(QStringLiteral("\"\u00e9"));
    QApplication::sendEvent(note.get(), &ime);
    EXPECT_EQ(note->toPlainText(), QStringLiteral("ab\u00e9"));
    QInputMethodEvent ime2;
    ime2.setCommitString(QStringLiteral("\u00e9\""));
    // This commit goes to the line box, which already holds the dropped text, so only containment
    // is checked.
    QApplication::sendEvent(line.get(), &ime2);
    EXPECT_FALSE(line->text().contains(u'"'));
    EXPECT_TRUE(line->text().contains(u'\u00e9'));
    // One message for each refusal: the drop, the note's commit and the line box's commit.
    EXPECT_EQ(platform.boxes.size(), 3);
    ExpectNoQuoteSeen();
}

// A note whose text begins with a quote is cleaned in one edit of the box: the change that edit
// raises finds nothing left to clean, so cleaning never runs inside itself again.
TEST_F(QuoteGuardTest, ANoteBeginningWithAQuoteIsCleanedInOneEdit)
{
    // For example, "\"\"a\"" cleans to "a", and "\t\"x" shows that a tab standing before the quote
    // is removed in the same edit.
    const struct {
        const char* text;
        const char* clean;
    } cases[] = { { "\"peat", "peat" }, { "\"", "" }, { "\"\"a\"", "a" },
        { "\"a\"\nb\t\"", "a\nb" }, { "\t\"x", "x" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        platform.boxes.clear();
        platform.beeps = 0;
        auto note = NoteBox(QString(), 0);
        seen.clear();
        int changes = 0;
        // Connected after seen.clear() and after NoteBox's recorder, so it counts only the changes
        // that setPlainText raises.
        QObject::connect(note.get(), &QPlainTextEdit::textChanged, [&changes] { ++changes; });
        note->setPlainText(QString::fromUtf8(c.text));
        EXPECT_EQ(note->toPlainText(), QString::fromUtf8(c.clean));
        EXPECT_EQ(changes, 2); // the text set, and the one cleaning edit
        ExpectRefusedOnce(QuoteGuard::kCautionTitle);
        ExpectNoQuoteSeen();
    }
    // Typed in front of a note.
    platform.boxes.clear();
    platform.beeps = 0;
    // A quote typed at the front of a note is refused, and the caret stays at 0.
    auto note = NoteBox(QStringLiteral("peat"), 0);
    Type(note.get(), typedCases[1]);
    EXPECT_EQ(note->toPlainText(), "peat");
    EXPECT_EQ(note->textCursor().position(), 0);
    ExpectRefusedOnce(QuoteGuard::kCautionTitle);
}

TEST_F(QuoteGuardTest, NotesKeepTheirLineBreaks)
{
    auto note = NoteBox(QString(), 0);
    note->setPlainText(QStringLiteral("first\nsecond\tthird"));
    // The tab is removed but the newline is kept, and since no quote was seen no message is shown.
    EXPECT_EQ(note->toPlainText(), QStringLiteral("first\nsecondthird"));
    EXPECT_TRUE(platform.boxes.isEmpty());
}

TEST(QuoteGuardClean, CaretMovesByWhatWasRemovedBeforeIt)
{
    // Caret 4 stands before 'c' in "a\"\tbc\"d"; the quote and the tab in front of it are removed,
    // so it moves to 2. The later quote sits after the caret and does not move it.
    int caret = 4;
    bool quote = false;
    EXPECT_EQ(QuoteGuard::Clean(QStringLiteral("a\"\tbc\"d"), false, &caret, &quote),
        QStringLiteral("abcd"));
    EXPECT_EQ(caret, 2);
    EXPECT_TRUE(quote);
    // The second argument keeps line breaks (as a note does); false drops them (as a one-line box
    // does).
    EXPECT_EQ(QuoteGuard::Clean(QStringLiteral("a\nb"), true), QStringLiteral("a\nb"));
    EXPECT_EQ(QuoteGuard::Clean(QStringLiteral("a\nb"), false), QStringLiteral("ab"));
}

} // namespace
