// Texts laid out on one line and kept, so that a text drawn again and again is shaped once.
#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

class QPainter;

namespace bf {

// One-line layouts of texts in one font, kept with their shaped glyphs. A picture redrawn on
// every stroke draws the same few texts each time; shaping them again is most of their cost.
// At most `kept` texts are kept: past that the store starts again.
class LaidOutLines {
public:
    explicit LaidOutLines(std::size_t kept)
        : kept_(kept)
    {
    }

    // `text` on one line in `font`; another font lets the kept layouts go.
    const QTextLayout& Line(const QString& text, const QFont& font);

    // The width of `text` on one line in `font`, and the text drawn at `at` in the painter's font
    // as QPainter::drawText draws it at the top left of a rectangle it fits in. A number is a new
    // text on nearly every stroke: where the font sets its digits side by side as they stand
    // alone (no kerning, no ligature), a text of digits is set from the digits' own layouts.
    qreal Advance(const QString& text, const QFont& font);
    void Draw(QPainter& painter, const QPointF& at, const QString& text);

private:
    void TakeFont(const QFont& font); // another font lets the kept layouts go
    bool SetFromDigits(const QString& text, const QFont& font);
    const QTextLayout& Digit(QChar c) const { return *digits_[c.unicode() - u'0']; }

    std::size_t kept_;
    QFont font_;
    std::unordered_map<QString, std::unique_ptr<QTextLayout>> lines_;
    // The ten digits laid out alone in font_, and whether they stand apart in it: made and asked
    // once per font.
    std::array<std::unique_ptr<QTextLayout>, 10> digits_;
    std::optional<bool> digitsApart_;
};

} // namespace bf
