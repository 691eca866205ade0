// A group box that paints its frame and title from a picture made once for its size.
#pragma once

#include <QFont>
#include <QGroupBox>
#include <QImage>

namespace bf {

// The counting window's panels are group boxes whose boxes change on every stroke. The style
// draws a group box's frame from a picture it loads and scales again on each paint, so every
// stroke repainted it under each changed box. This one draws the frame and title, over what lies
// behind it, once for its size, palette, font, title and state, and copies the part that needs
// repainting from that.
class QuietGroupBox : public QGroupBox {
public:
    explicit QuietGroupBox(const QString& title = QString(), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QSize size;
        qreal ratio = 1;
        QString title;
        qint64 palette = 0;
        QFont font;
        QRgb behind = 0;
        bool enabled = true;
        bool active = true;
        const QStyle* style = nullptr;
        bool operator==(const Look&) const = default;
    };
    // What the widgets behind paint under the box.
    QBrush Behind() const;

    QImage frame_;
    Look drawn_;
};

} // namespace bf
