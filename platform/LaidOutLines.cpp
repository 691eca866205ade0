// Texts laid out on one line and kept.
#include "platform/LaidOutLines.h"

namespace bf {

const QTextLayout& LaidOutLines::Line(const QString& text, const QFont& font)
{
    if (font != font_) {
        lines_.clear();
        font_ = font;
    }
    if (const auto kept = lines_.find(text); kept != lines_.end())
        return *kept->second;
    if (lines_.size() >= kept_)
        lines_.clear();
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setCacheEnabled(true); // the shaped glyphs stay with it
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return *lines_.emplace(text, std::move(layout)).first->second;
}

} // namespace bf
