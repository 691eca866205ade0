// The picture window of "Are you tired?": full screen, borderless, hidden by any key or click.
#include "PictureWindow.h"

#include "DrawnPictures.h"
#include "platform/Platform.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

namespace bf {

PictureWindow::PictureWindow(Platform& platformServices)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , platform(platformServices)
{
    setWindowTitle(QStringLiteral("Brackenfold"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    for (QLabel** image : { &coffeeImage, &beachImage, &favoriteImage }) {
        *image = new QLabel(this);
        (*image)->setAlignment(Qt::AlignCenter);
        (*image)->installEventFilter(this);
        (*image)->hide();
    }
    onLoad();
}

// The pictures are drawn and scaled when first shown: the window is made at start-up, and
// drawing three screen-sized pictures then would only delay the counting window.
void PictureWindow::onLoad()
{
    const QSize screen = platform.screenSize();
    setGeometry(0, 0, screen.width(), screen.height());
    for (QLabel* image : { coffeeImage, beachImage, favoriteImage })
        image->setGeometry(0, 0, screen.width(), screen.height());
}

// Each picture fills the window; one of another shape keeps its proportions and is centred.
void PictureWindow::Fit(QLabel* label, const QImage& picture)
{
    label->setGeometry(0, 0, width(), height());
    if (label->pixmap().size() == picture.size().scaled(size(), Qt::KeepAspectRatio))
        return;
    label->setPixmap(
        QPixmap::fromImage(picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool PictureWindow::LoadFavorite(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    favorite_ = image;
    favoriteImage->setPixmap(QPixmap());
    return true;
}

void PictureWindow::ShowImage(QLabel* image)
{
    const QSize screen = platform.screenSize();
    if (image == coffeeImage) {
        if (coffee_.isNull())
            coffee_ = CoffeePicture(screen);
        Fit(coffeeImage, coffee_);
    } else if (image == beachImage) {
        if (beach_.isNull())
            beach_ = BeachPicture(screen);
        Fit(beachImage, beach_);
    } else {
        if (favorite_.isNull())
            favorite_ = FavoritePicture(screen);
        Fit(favoriteImage, favorite_);
    }
    for (QLabel* each : { coffeeImage, beachImage, favoriteImage })
        each->setVisible(each == image);
    move(0, 0);
    platform.setPointer(Pointer::Cross);
    show();
    raise();
    activateWindow();
}

void PictureWindow::HidePicture()
{
    platform.setPointer(Pointer::Arrow);
    hide();
}

void PictureWindow::onKeyPressed() { HidePicture(); }

void PictureWindow::keyPressEvent(QKeyEvent* /*event*/) { onKeyPressed(); }

void PictureWindow::mousePressEvent(QMouseEvent* /*event*/) { HidePicture(); }

bool PictureWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == coffeeImage)
            coffeeClicked();
        else if (watched == beachImage)
            beachClicked();
        else if (watched == favoriteImage)
            favoriteClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace bf
