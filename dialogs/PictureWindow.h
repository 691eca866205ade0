// The picture window of "Are you tired?": a coffee, a beach or the user's own picture over the
// whole screen, without a border, until a key or a click hides it again.
#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

namespace bf {

class Platform;

class PictureWindow : public QWidget {
    Q_OBJECT
public:
    explicit PictureWindow(Platform& platform);

    QLabel* coffeeImage = nullptr;
    QLabel* beachImage = nullptr;
    QLabel* favoriteImage = nullptr;

    // Loads a picture file into favoriteImage; false when it is missing or not a picture, and
    // then favoriteImage keeps what it held.
    bool LoadFavorite(const QString& path);
    void ShowCoffee() { ShowImage(coffeeImage); }
    void ShowBeach() { ShowImage(beachImage); }
    void ShowFavorite() { ShowImage(favoriteImage); }

    void onLoad(); // the whole screen, each picture over the whole window
    void onKeyPressed(); // any key hides the window
    void coffeeClicked() { HidePicture(); }
    void beachClicked() { HidePicture(); }
    void favoriteClicked() { HidePicture(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowImage(QLabel* image);
    void HidePicture();
    void Fit(QLabel* label, const QImage& picture);
    Platform& platform;
    QImage coffee_, beach_, favorite_;
};

} // namespace bf
