// Texts laid out on one line and kept.
#include "platform/LaidOutLines.h"

#include <QGlyphRun>
#include <QPainter>

namespace bf {

namespace {

    std::unique_ptr<QTextLayout> LayOut(const QString& text, const QFont& font)
    {
        auto layout = std::make_unique<QTextLayout>(text, font);
        // Without the cache the layout would shape its text again on every draw.
        layout->setCacheEnabled(true); // the shaped glyphs stay with it
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
        return layout;
    }

    bool AllDigits(const QString& text)
    {
        // An empty text counts as not all digits, so it is never split.
        if (text.isEmpty())
            return false;
        for (const QChar c : text)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    }

} // namespace

// A returned reference holds only until a later call clears the store, whether through another
// font or a full store.
const QTextLayout& LaidOutLines::Line(const QString& text, const QFont& font)
{
    if (font != font_) {
        lines_.clear();
        font_ = font;
        digitsApart_.reset();
    }
    if (const auto kept = lines_.find(text); kept != lines_.end())
        return *kept->second;
    // The store is emptied all at once, not one entry at a time: with kept_ 3, a fourth new text
    // clears the three kept ones and is then stored alone.
    if (lines_.size() >= kept_)
        lines_.clear();
    return *lines_.emplace(text, LayOut(text, font)).first->second;
}

qreal LaidOutLines::Advance(const QString& text, const QFont& font)
{
    if (text.isEmpty())
        return 0;
    // A number such as "1234" is summed from the four kept single-digit layouts, so each new
    // number does not add an entry to the store.
    if (!SetFromDigits(text, font))
        return Line(text, font).lineAt(0).horizontalAdvance();
    qreal advance = 0;
    for (const QChar digit : text)
        advance += Line(QString(digit), font).lineAt(0).horizontalAdvance();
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
    for (const QChar digit : text) {
        // The reference is used before the next Line call, which could clear the store.
        const QTextLayout& layout = Line(QString(digit), font);
        layout.draw(&painter, at + QPointF(x, 0));
        x += layout.lineAt(0).horizontalAdvance();
    }
}

bool LaidOutLines::SetFromDigits(const QString& text, const QFont& font)
{
    // A single character is laid out whole, because splitting it would gain nothing.
    return text.size() > 1 && AllDigits(text) && DigitsStandApart(font);
}

// Every pair of digits laid out together stands where the digits' own advances put it, glyph for
// glyph: then so does any text of digits. Asked once per font.
bool LaidOutLines::DigitsStandApart(const QFont& font)
{
    // Calling Line first lets a font change reset digitsApart_ before it is read.
    Line(QStringLiteral("0"), font); // takes the font
    if (digitsApart_)
        return *digitsApart_;
    // This builds all 100 pairs from "00" to "99", 200 characters in one text.
    QString pairs;
    for (char a = '0'; a <= '9'; ++a)
        for (char b = '0'; b <= '9'; ++b)
            pairs.append(QLatin1Char(a)).append(QLatin1Char(b));
    const std::unique_ptr<QTextLayout> together = LayOut(pairs, font);
    const QList<QGlyphRun> runs = together->lineAt(0).glyphRuns();
    // One run with one glyph per character rules out ligatures, and fonts split across runs,
    // before any positions are compared.
    bool apart = runs.size() == 1 && runs[0].glyphIndexes().size() == pairs.size();
    qreal x = 0;
    for (qsizetype i = 0; apart && i < pairs.size(); ++i) {
        const QTextLayout& alone = Line(QString(pairs[i]), font);
        const QList<QGlyphRun> own = alone.lineAt(0).glyphRuns();
        // Each digit alone must give the same glyph as in the pair text, at the same place once it
        // is shifted by the advances summed so far.
        apart = own.size() == 1 && own[0].glyphIndexes().size() == 1
            && own[0].glyphIndexes()[0] == runs[0].glyphIndexes()[i]
            && own[0].positions()[0] + QPointF(x, 0) == runs[0].positions()[i];
        x += alone.lineAt(0).horizontalAdvance();
    }
    // The summed advances must also match the whole text's advance; the answer is then kept until
    // the font changes.
    apart = apart && x == together->lineAt(0).horizontalAdvance();
    digitsApart_ = apart;
    return apart;
}

} // namespace bf
