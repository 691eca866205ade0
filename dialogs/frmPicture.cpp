// The picture window: shows the user's own picture.
#include "frmPicture.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace bf {

frmPicture::frmPicture()
{
    setWindowTitle(QStringLiteral("My favorite"));
    imgFavorite = new QLabel;
    imgFavorite->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imgFavorite);
}

bool frmPicture::LoadFavorite(const QString& path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    imgFavorite->setPixmap(QPixmap::fromImage(image));
    return true;
}

void frmPicture::ShowFavorite()
{
    imgFavorite->show();
    show();
    raise();
}

} // namespace bf
