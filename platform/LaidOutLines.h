// Texts laid out on one line and kept, so that a text drawn again and again is shaped once.
#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <unordered_map>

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

private:
    std::size_t kept_;
    QFont font_;
    std::unordered_map<QString, std::unique_ptr<QTextLayout>> lines_;
};

} // namespace bf
