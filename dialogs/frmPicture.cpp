// The picture window of "Are you tired?": full screen, borderless, hidden by any key or click.
#include "frmPicture.h"

#include "DrawnPictures.h"
#include "platform/Platform.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

namespace bf {

frmPicture::frmPicture(Platform& platformServices)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , platform(platformServices)
{
    setWindowTitle(QStringLiteral("Brackenfold"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    for (QLabel** image : { &imgCoffee, &imgBeach, &imgFavorite }) {
        *image = new QLabel(this);
        (*image)->setAlignment(Qt::AlignCenter);
        (*image)->installEventFilter(this);
        (*image)->hide();
    }
    Form_Load();
}

// The pictures are drawn and scaled when first shown: the window is made at start-up, and
// drawing three screen-sized pictures then would only delay the counting window.
void frmPicture::Form_Load()
{
    const QSize screen = platform.screenSize();
    setGeometry(0, 0, screen.width(), screen.height());
    for (QLabel* image : { imgCoffee, imgBeach, imgFavorite })
        image->setGeometry(0, 0, screen.width(), screen.height());
}

// Each picture fills the window; one of another shape keeps its proportions and is centred.
void frmPicture::Fit(QLabel* label, const QImage& picture)
{
    label->setGeometry(0, 0, width(), height());
    if (label->pixmap().size() == picture.size().scaled(size(), Qt::KeepAspectRatio))
        return;
    label->setPixmap(
        QPixmap::fromImage(picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool frmPicture::LoadFavorite(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    favorite_ = image;
    imgFavorite->setPixmap(QPixmap());
    return true;
}

void frmPicture::ShowImage(QLabel* image)
{
    const QSize screen = platform.screenSize();
    if (image == imgCoffee) {
        if (coffee_.isNull())
            coffee_ = CoffeePicture(screen);
        Fit(imgCoffee, coffee_);
    } else if (image == imgBeach) {
        if (beach_.isNull())
            beach_ = BeachPicture(screen);
        Fit(imgBeach, beach_);
    } else {
        if (favorite_.isNull())
            favorite_ = FavoritePicture(screen);
        Fit(imgFavorite, favorite_);
    }
    for (QLabel* each : { imgCoffee, imgBeach, imgFavorite })
        each->setVisible(each == image);
    move(0, 0);
    platform.setPointer(Pointer::Cross);
    show();
    raise();
    activateWindow();
}

void frmPicture::HidePicture()
{
    platform.setPointer(Pointer::Arrow);
    hide();
}

void frmPicture::Form_KeyDown() { HidePicture(); }

void frmPicture::keyPressEvent(QKeyEvent* /*event*/) { Form_KeyDown(); }

void frmPicture::mousePressEvent(QMouseEvent* /*event*/) { HidePicture(); }

bool frmPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == imgCoffee)
            imgCoffee_Click();
        else if (watched == imgBeach)
            imgBeach_Click();
        else if (watched == imgFavorite)
            imgFavorite_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace bf
