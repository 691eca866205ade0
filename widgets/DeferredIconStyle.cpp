// The program's style: the platform's own, with the menu bar's overflow icon read when first drawn.
#include "widgets/DeferredIconStyle.h"

#include <QIconEngine>
#include <QPainter>

namespace bf {

namespace {

    // An icon of the style that is read from the style on first use.
    class DeferredIcon : public QIconEngine {
    public:
        // Keeps a pointer to the style, not a copy, so the style must outlive the icon.
        DeferredIcon(const QStyle* style, QStyle::StandardPixmap which)
            : style_(style)
            , which_(which)
        {
        }

        void paint(
            QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
        {
            Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
        }
        QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
        {
            return Icon().pixmap(size, mode, state);
        }
        QPixmap scaledPixmap(
            const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
        {
            // The scale is passed as the device pixel ratio of QIcon's pixmap overload.
            return Icon().pixmap(size, scale, mode, state);
        }
        QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
        {
            return Icon().actualSize(size, mode, state);
        }
        QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
        {
            return Icon().availableSizes(mode, state);
        }
        // A clone copies the read flag and any icon already read.
        QIconEngine* clone() const override { return new DeferredIcon(*this); }
        QString key() const override { return QStringLiteral("DeferredIcon"); }

    private:
        // The style is asked once; after that the kept icon is returned.
        const QIcon& Icon()
        {
            if (!read_) {
                icon_ = style_->standardIcon(which_);
                read_ = true;
            }
            return icon_;
        }

        const QStyle* style_;
        QStyle::StandardPixmap which_;
        QIcon icon_;
        bool read_ = false;
    };

} // namespace

QIcon DeferredIconStyle::standardIcon(
    StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    // Only the overflow button's icon, asked for without an option, is deferred.
    if (which == SP_ToolBarHorizontalExtensionButton && !option)
        return QIcon(new DeferredIcon(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
}

} // namespace bf
