// The picture window of "Are you tired?": a coffee, a beach or the user's own picture over the
// whole screen, without a border, until a key or a click hides it again.
#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

namespace bf {

class Platform;

class frmPicture : public QWidget {
    Q_OBJECT
public:
    explicit frmPicture(Platform& platform);

    QLabel* imgCoffee = nullptr;
    QLabel* imgBeach = nullptr;
    QLabel* imgFavorite = nullptr;

    // Loads a picture file into imgFavorite; false when it is missing or not a picture, and
    // then imgFavorite keeps what it held.
    bool LoadFavorite(const QString& path);
    void ShowCoffee() { ShowImage(imgCoffee); }
    void ShowBeach() { ShowImage(imgBeach); }
    void ShowFavorite() { ShowImage(imgFavorite); }

    void Form_Load(); // the whole screen, each picture over the whole window
    void Form_KeyDown(); // any key hides the window
    void imgCoffee_Click() { HidePicture(); }
    void imgBeach_Click() { HidePicture(); }
    void imgFavorite_Click() { HidePicture(); }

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
