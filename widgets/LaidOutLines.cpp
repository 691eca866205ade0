// Texts laid out on one line and kept.
#include "widgets/LaidOutLines.h"

#include <QGlyphRun>
#include <QPainter>

namespace bf {

namespace {

    // The line is created with no width, so the whole text stays on one line.
    std::unique_ptr<QTextLayout> LayOut(const QString& text, const QFont& font)
    {
        auto layout = std::make_unique<QTextLayout>(text, font);
        layout->setCacheEnabled(true); // the shaped glyphs stay with it
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
        return layout;
    }

    // An empty text does not count as digits.
    bool AllDigits(const QString& text)
    {
        if (text.isEmpty())
            return false;
        for (const QChar c : text)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    }

} // namespace

// Kept layouts and the digit verdict depend on the font, so a different font drops them all.
void LaidOutLines::TakeFont(const QFont& font)
{
    if (font == font_)
        return;
    lines_.clear();
    font_ = font;
    digits_ = {};
    digitsApart_.reset();
}

const QTextLayout& LaidOutLines::Line(const QString& text, const QFont& font)
{
    TakeFont(font);
    if (const auto kept = lines_.find(text); kept != lines_.end())
        return *kept->second;
    // At kept_ layouts every kept line is dropped and the cache starts again.
    if (lines_.size() >= kept_)
        lines_.clear();
    return *lines_.emplace(text, LayOut(text, font)).first->second;
}

qreal LaidOutLines::Advance(const QString& text, const QFont& font)
{
    if (text.isEmpty())
        return 0;
    // For example, when digits stand apart, "42" measures as the advance of "4" plus that of "2",
    // using the ten kept digit layouts instead of one layout per number.
    if (!SetFromDigits(text, font))
        return Line(text, font).lineAt(0).horizontalAdvance();
    qreal advance = 0;
    for (const QChar digit : text)
        advance += Digit(digit).lineAt(0).horizontalAdvance();
    return advance;
}

void LaidOutLines::Draw(QPainter& painter, const QPointF& at, const QString& text)
{
    if (text.isEmpty())
        return;
    const QFont font = painter.font();
    if (!SetFromDigits(text, font)) {
        Line(text, font).draw(&painter, at);
        return;
    }
    qreal x = 0;
    // Each digit is drawn at the sum of the advances of the digits before it.
    for (const QChar digit : text) {
        const QTextLayout& layout = Digit(digit);
        layout.draw(&painter, at + QPointF(x, 0));
        x += layout.lineAt(0).horizontalAdvance();
    }
}

// A text of digits is set from the digits' layouts where every pair of digits laid out together
// stands where the digits' own advances put it, glyph for glyph: then so does any text of digits.
bool LaidOutLines::SetFromDigits(const QString& text, const QFont& font)
{
    if (!AllDigits(text))
        return false;
    TakeFont(font);
    // The verdict is worked out once per font.
    if (digitsApart_)
        return *digitsApart_;
    for (int d = 0; d < 10; ++d)
        digits_[std::size_t(d)] = LayOut(QString(QLatin1Char(char('0' + d))), font);
    // All 100 two-digit pairs, "000102…99", 200 characters, are laid out together.
    QString pairs;
    for (char a = '0'; a <= '9'; ++a)
        for (char b = '0'; b <= '9'; ++b)
            pairs.append(QLatin1Char(a)).append(QLatin1Char(b));
    const std::unique_ptr<QTextLayout> together = LayOut(pairs, font);
    const QList<QGlyphRun> runs = together->lineAt(0).glyphRuns();
    // Needs a single run with exactly one glyph per character; a ligature or a split run fails the
    // check.
    bool apart = runs.size() == 1 && runs[0].glyphIndexes().size() == pairs.size();
    qreal x = 0;
    for (qsizetype i = 0; apart && i < pairs.size(); ++i) {
        const QTextLayout& alone = Digit(pairs[i]);
        const QList<QGlyphRun> own = alone.lineAt(0).glyphRuns();
        // Each digit alone must give the same glyph at its own position shifted by the running
        // advance.
        apart = own.size() == 1 && own[0].glyphIndexes().size() == 1
            && own[0].glyphIndexes()[0] == runs[0].glyphIndexes()[i]
            && own[0].positions()[0] + QPointF(x, 0) == runs[0].positions()[i];
        x += alone.lineAt(0).horizontalAdvance();
    }
    // The summed advances must also match the width of the whole line.
    digitsApart_ = apart && x == together->lineAt(0).horizontalAdvance();
    return *digitsApart_;
}

} // namespace bf
