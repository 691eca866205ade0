// The picture window: shows the user's own picture ("Are you tired?" > "My favorite").
#pragma once

#include <QWidget>

class QLabel;

namespace bf {

class frmPicture : public QWidget {
    Q_OBJECT
public:
    frmPicture();

    QLabel* imgFavorite = nullptr;

    // Loads a picture file into imgFavorite; false when it is missing or not a picture, and
    // then imgFavorite keeps what it held.
    bool LoadFavorite(const QString& path);
    void ShowFavorite();
};

} // namespace bf
