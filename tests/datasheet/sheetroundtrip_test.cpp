// Whatever sheet the reader accepts, the writers write back in a form the reader reads to the
// same tables: every fixture, and a few thousand generated sheets of every version, templates
// and backups, with random cells, line ends, encodings and damage.
#include "support/SheetRoundTrip.h"
#include "support/SheetTestUtil.h"

#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace bf;
using namespace bf::test;

namespace {

// Builds the text of a sheet file the way the program, older versions of it and spreadsheet
// programs would, with random cells.
class SheetGenerator {
public:
    // The seed fixes every later pick, so a failing sheet's index in the test below always
    // reproduces the same bytes.
    explicit SheetGenerator(unsigned seed)
        : rnd_(seed)
    {
    }
    // The order matters: sheet() and noteText() compare layouts with >= V2 and <= V2, and row1()
    // indexes its label table by layout_, so LayoutCount must stay last and equal that table's
    // size.
    enum Layout { V0, V1, V2, V3, Template, Backup, LayoutCount };

    // The per-sheet state (layout, sample columns, number quoting, padding) is picked first
    // because every helper below reads it. The rows then follow: row 1, the header row, the taxa,
    // the parameters from V2 on, the note, the V3 dates and then the template rows. Any added or
    // reordered pick shifts every later sheet of the seeded run.
    QByteArray sheet()
    {
        layout_ = Layout(pick(LayoutCount));
        // A template has no sample columns; other layouts get 254 columns half the time, else 0 to
        // 4.
        n_ = layout_ == Template ? 0 : (chance(2) ? 254 : pick(5));
        quoteNumbers_ = layout_ == Backup || chance(5);
        // Padding, when drawn, is 5 to 8 cells more than the sample columns, capped at 259. For
        // example, n_ = 3 and pick(4) = 2 pad each row to 4+3+1+2 = 10 cells; n_ = 254 with
        // pick(4) = 3 gives 262, cut to 259. Zero means no padding.
        padTo_ = chance(8) ? std::min(4 + n_ + 1 + pick(4), 5 + 254) : 0;
        QString text;
        text += row1();
        // The header row has four label cells, then one quoted sample name per sample column.
        text += row({ QStringLiteral("Key index"), quoted(cellText()), quoted(cellText()),
                        quoted(QStringLiteral("Sample name")) },
            [&] { return quoted(cellText()); });
        taxa(text);
        // Because of the enum order this covers V2, V3, Template and Backup.
        if (layout_ >= V2)
            for (int p = 1; p <= kParams; ++p)
                text += labelled(quoted(paramName()), [&] { return quoted(cellText()); });
        text += labelled(quoted(QStringLiteral("Note: ")), [&] { return quoted(noteText()); });
        // Only V3 carries the three date label rows, followed by three rows of numbers under
        // random labels.
        if (layout_ == V3) {
            for (const char* d : { "Created:", "Count start:", "Last modified:" })
                text += labelled(quoted(QLatin1String(d)), [&] { return quoted(cellText()); });
            for (int r = 0; r < 3; ++r)
                text += labelled(quoted(cellText()), [&] { return number(); });
        }
        // Here n_ is 0, so row() never calls the number lambda and each of these rows holds just
        // its four label cells.
        if (layout_ == Template)
            for (int r = 0; r < 3; ++r)
                text += row({ quoted(kDash), quoted(kDash), quoted(kDash), quoted(cellText()) },
                    [&] { return number(); });
        // finish() ends every row with CR LF, so this drops both characters from the last row.
        if (chance(20))
            text.chop(
                text.endsWith(QLatin1String("\r\n")) ? 2 : 1); // no line end after the last row
        // Line ends are rewritten on the text before encoding, so encode() sees the final
        // characters when it chooses single-byte output.
        return encode(lineEnds(text));
    }

    // Up to three bytes changed, or the file cut short.
    QByteArray damage(QByteArray bytes)
    {
        // Returning early keeps pick() from taking a remainder by zero.
        if (bytes.isEmpty())
            return bytes;
        // One time in ten the file is cut to a random length from 0 to one byte short.
        if (chance(10))
            return bytes.left(pick(int(bytes.size())));
        // The noise holds separators, quotes, line ends, digits, a dash, a blank, a control byte
        // and two bytes outside ASCII.
        const char noise[] = { ',', '"', '\n', '\r', 'x', '9', '-', '\x81', '\xC3', ' ', '\x0b' };
        // One to three positions are overwritten, and the same position may be drawn twice.
        for (int i = 1 + pick(3); i > 0; --i)
            bytes[pick(int(bytes.size()))] = noise[pick(int(sizeof noise))];
        return bytes;
    }

private:
    // The result lies in 0..n-1; n must be positive.
    int pick(int n) { return int(rnd_() % unsigned(n)); }
    bool chance(int percent) { return pick(100) < percent; }

    // A cell stays bare only when padding is on and the text is non-empty, holds no comma, quote,
    // CR or LF, and has no blank at either end. Every other cell is wrapped in double quotes.
    QString quoted(const QString& t) const
    {
        const bool plain = !t.isEmpty() && !t.contains(QLatin1Char(','))
            && !t.contains(QLatin1Char('"')) && !t.contains(QLatin1Char('\r'))
            && !t.contains(QLatin1Char('\n')) && t.trimmed() == t;
        return plain && padTo_ > 0 ? t : QLatin1Char('"') + t + QLatin1Char('"');
    }

    QString cellText()
    {
        // The pieces mix plain words, separators, each kind of line break, control characters,
        // letters beyond ASCII and texts that look like numbers or like the reader's own row
        // labels.
        static const char16_t* pieces[] = { u"a", u"Pinus", u" ", u",", u"\r", u"\n", u"\r\n",
            u"\t", u"\x01", u"\x0b", u"\x1f", u"\x7f", u"\u0081", u"\u009d", u"\u00e9", u"\u0160",
            u"\u20ac", u"\u0142", u"\u00c3\u00a9", u"\u4e2d", u"\U0001F600", u"---", u"'",
            u"\u00a0", u"\u2028", u"12", u"-3", u"007", u"1.5", u"Serial No.", u"Serial No",
            u"Created:", u"Count start:", u"100 (n=3)", u"Note:", u"Last saved:" };
        QString t;
        // Zero to four pieces are used, so an empty cell comes up about one time in five, and
        // quoted() always quotes it.
        for (int i = pick(5); i > 0; --i)
            t += QString::fromUtf16(pieces[pick(int(std::size(pieces)))]);
        return t;
    }

    // The day runs 1 to 28 so every month is valid. One hour in five is written without its zero,
    // for example "07/03/2009 (5:04:33)".
    QString stamp()
    {
        return QStringLiteral("%1/%2/20%3 (%4:%5:%6)")
            .arg(1 + pick(28), 2, 10, QLatin1Char('0'))
            .arg(1 + pick(12), 2, 10, QLatin1Char('0'))
            .arg(pick(30), 2, 10, QLatin1Char('0'))
            .arg(pick(24), chance(80) ? 2 : 1, 10, QLatin1Char('0'))
            .arg(pick(60), 2, 10, QLatin1Char('0'))
            .arg(pick(60), 2, 10, QLatin1Char('0'));
    }

    // Old notes carry their stamps inside.
    QString noteText()
    {
        // Notes of V0 to V2 may embed a Created stamp line and up to two Last saved stamps, each
        // after CR LF or a blank, sometimes with a trailing blank. V3 and later get neither.
        QString t;
        if (layout_ <= V2 && chance(50))
            t += QStringLiteral("Created: ") + stamp() + QStringLiteral("\r\n");
        if (chance(20))
            t += QStringLiteral("Note: ");
        t += cellText();
        for (int i = layout_ <= V2 ? pick(3) : 0; i > 0; --i)
            t += (chance(50) ? QStringLiteral("\r\n") : QStringLiteral(" "))
                + QStringLiteral("Last saved: ") + stamp()
                + (chance(20) ? QStringLiteral(" ") : QString());
        return t;
    }

    QString paramName()
    {
        // Half the names take the default form with a number from 1 to 6; the rest are random
        // text.
        return chance(50) ? QStringLiteral("Additional info-%1").arg(1 + pick(6)) : cellText();
    }

    QString number()
    {
        static const char* odd[] = { "1.5", "-0", "007", " 12 ", "abc", "1e3", "", "2.5", "-7" };
        // Most numbers are integers 0 to 59; the odd strings add blanks, an empty cell, decimals,
        // signs and non-numbers.
        QString t = chance(85) ? QString::number(pick(60)) : QString::fromLatin1(odd[pick(9)]);
        // Backups always quote their numbers, because sheet() sets quoteNumbers_ for them.
        return quoteNumbers_ ? QLatin1Char('"') + t + QLatin1Char('"') : t;
    }

    QString row1()
    {
        // There is one label per layout in enum order; V3 and Template share theirs.
        static const char* labels[]
            = { "Date:", "Saved:", "Last saved (dd/mm/yyyy):", "Last modified (dd/mm/yyyy):",
                  "Last modified (dd/mm/yyyy):", "Backed up (dd/mm/yyyy):" };
        QStringList cells { quoted(cellText()), quoted(QLatin1String(labels[layout_])),
            quoted(stamp()) };
        // Form 0 (one in ten) puts an extra text cell before the serial label, form 1 drops the
        // label's dot, and the rest write it plainly.
        const int form = pick(10);
        if (form == 0)
            cells << quoted(cellText()) << quoted(QStringLiteral("Serial No."));
        else
            cells << quoted(form == 1 ? QStringLiteral("Serial No") : QStringLiteral("Serial No."));
        // Nine serials in ten equal the column number; the rest are drawn from -32767 to 32767.
        for (int s = 1; s <= n_; ++s)
            cells << quoted(QString::number(chance(90) ? s : pick(65535) - 32767));
        return finish(cells);
    }

    void taxa(QString& text)
    {
        // Keys run 1..kTaxa, and about one sheet in three lists them out of order.
        std::vector<int> order(kTaxa);
        std::iota(order.begin(), order.end(), 1);
        if (chance(30))
            std::shuffle(order.begin(), order.end(), rnd_);
        for (int k : order) {
            // Membership is mostly 0 or 1; one cell in twenty is drawn from -2 to 2.
            const auto member = [&] {
                const QString m
                    = chance(95) ? QString::number(pick(2)) : QString::number(pick(5) - 2);
                return quoteNumbers_ ? QLatin1Char('"') + m + QLatin1Char('"') : m;
            };
            // The key number bypasses quoted(), so padding never leaves it bare when numbers are
            // quoted.
            QStringList cells { quoteNumbers_ ? QStringLiteral("\"%1\"").arg(k)
                                              : QString::number(k),
                member(), member(), quoted(chance(20) ? kDash : cellText()) };
            for (int s = 1; s <= n_; ++s)
                cells << number();
            text += finish(cells);
        }
    }

    // value() runs once per sample column, so each cell is drawn on its own.
    template <typename Value> QString row(QStringList labels, Value value)
    {
        for (int s = 1; s <= n_; ++s)
            labels << value();
        return finish(labels);
    }

    // Each labelled row gets a random first cell and two dashes, with the name in the fourth label
    // cell.
    template <typename Value> QString labelled(const QString& name, Value value)
    {
        return row({ quoted(cellText()), quoted(kDash), quoted(kDash), name }, value);
    }

    // Short rows get empty cells up to padTo_, and longer rows stay as they are. With n_ = 254 a
    // row has 258 cells, so a pad of 259 adds one.
    QString finish(QStringList cells) const
    {
        while (cells.size() < padTo_)
            cells << QString();
        return cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }

    // The records' own line ends as another system writes them; line breaks inside notes stay.
    QString lineEnds(const QString& text)
    {
        // Form 0 keeps CR LF, form 1 writes LF and form 2 writes CR.
        const int form = pick(3);
        if (form == 0)
            return text;
        QString out;
        bool inQuote = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Every quote toggles the state, so a CR LF inside a quoted cell, such as a note's, is
            // copied unchanged.
            if (text[i] == QLatin1Char('"'))
                inQuote = !inQuote;
            if (!inQuote && text[i] == QLatin1Char('\r') && i + 1 < text.size()
                && text[i + 1] == QLatin1Char('\n')) {
                out += form == 1 ? QLatin1Char('\n') : QLatin1Char('\r');
                ++i;
                continue;
            }
            out += text[i];
        }
        return out;
    }

    QByteArray encode(const QString& text)
    {
        // Every character fits one byte only when all are below U+0100.
        const bool latin1
            = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
        const int form = pick(3);
        // Single-byte output is used only when form 0 is drawn and every character fits; otherwise
        // the text is UTF-8, with a byte-order mark in form 1.
        if (form == 0 && latin1)
            return text.toLatin1(); // read as Windows-1252 unless it happens to be UTF-8
        return (form == 1 ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    }

    const QString kDash = QStringLiteral("---");
    // All of the per-sheet fields below are reset by each sheet() call; damage() reads only rnd_.
    std::mt19937 rnd_;
    Layout layout_ = V3;
    int n_ = 0;
    bool quoteNumbers_ = false;
    int padTo_ = 0;
};

} // namespace

TEST(SheetRoundTrip, EveryFixtureReadsBackAsSaved)
{
    const QDir dir(QStringLiteral(BF_TEST_DATA "/sheets"));
    const QStringList files = dir.entryList({ QStringLiteral("*.csv") }, QDir::Files);
    // A floor on the fixture count keeps a wrong or empty folder from passing with nothing
    // checked.
    ASSERT_GE(files.size(), 13);
    for (const QString& name : files) {
        const QByteArray bytes = FileBytes(dir.filePath(name));
        ASSERT_TRUE(ReadSheetBytes(bytes).ok()) << name.toStdString();
        // The test passes only when RoundTripFault gives back an empty text.
        EXPECT_EQ(RoundTripFault(bytes), "") << name.toStdString();
    }
}

TEST(SheetRoundTrip, GeneratedSheetsReadBackAsSaved)
{
    // With a fixed seed, any reported sheet index can be regenerated.
    SheetGenerator gen(20261214);
    int whole = 0, accepted = 0, damagedAccepted = 0;
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes = gen.sheet();
        // Every fourth sheet is damaged: 750 of the 3000.
        const bool damaged = i % 4 == 3;
        if (damaged)
            bytes = gen.damage(bytes);
        const SheetReadResult r = ReadSheetBytes(bytes);
        // Refusing an undamaged sheet is a failure, while damaged sheets may be refused.
        if (r.ok())
            ++(damaged ? damagedAccepted : accepted);
        else if (!damaged)
            ADD_FAILURE() << "generated sheet " << i << " refused: " << r.error.toStdString();
        whole += damaged ? 0 : 1;
        // The round trip is checked for every sheet, damaged ones included.
        const std::string fault = RoundTripFault(bytes);
        // The first fault stops the loop and prints up to 2000 bytes of the offending sheet.
        ASSERT_EQ(fault, "") << "sheet " << i << ":\n" << bytes.left(2000).toStdString();
    }
    // All 2250 undamaged sheets must be accepted.
    EXPECT_EQ(accepted, whole);
    // More than 50 of the 750 damaged sheets must be accepted, so the read-and-write path for
    // damaged input is actually run.
    EXPECT_GT(damagedAccepted, 50); // damage that leaves a sheet is read and written back too
}
