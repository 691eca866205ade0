// The counting window's saturation picture: the shown sample's taxa against its total, drawn on
// every stroke, the picture's pop-up ("Copy image", "Save data") and the saturation curve file.
#pragma once

#include "counting/SaturationCurve.h"
#include "widgets/LaidOutLines.h"

#include <QImage>
#include <Qt>
#include <array>
#include <cstddef>

class QPoint;

namespace bf {

class CountingWindow;

// It draws into the window's saturationPicture and answers its pop-up's items and File > "Save
// Saturation curve"; the window makes those controls, the panel connects them (Connect).
class SaturationPanel {
public:
    explicit SaturationPanel(CountingWindow& window);

    SaturationCurve SatCurve; // the shown sample's points
    QImage SaturationPicture; // what the picture shows, kept for "Copy image"
    SaturationScale SaturationScaleNow; // the picture's scale, kept where a draw has no data

    // The picture's mouse, its pop-up's items and File > "Save Saturation curve"; the picture's
    // first scale (its own size in twips) and a blank image.
    void Connect();
    // A total changed: the point is recorded and the curve drawn; a total of 0 or below draws
    // the axes alone.
    void DrawSaturation();
    // An opened sheet, or another sample shown: the old points go, the picture follows.
    void RestartSaturation();
    // A new empty sheet: no points, a blank picture.
    void ClearSaturation();
    void SaveDiversity(); // public operation: writes the saturation curve file

    // The picture's mouse: the pop-up on a right press, the tooltip on a move.
    void picturePressed(Qt::MouseButton button, const QPoint& globalPos);
    void pictureMouseMoved();

private:
    CountingWindow& w;
    std::array<QImage, 2> canvases_; // drawn into by turns
    std::size_t canvas_ = 0;
    // The labels' layouts: numbers, set from the digits' own where the font allows.
    LaidOutLines labels_ { 16 };
};

} // namespace bf
