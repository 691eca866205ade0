// The program's own pictures, drawn when they are first needed: the coffee and beach pictures
// of "Are you tired?", the default picture, and the pictures of the about windows.
#pragma once

#include <QImage>
#include <QSize>

namespace bf {

QImage CoffeePicture(const QSize& size);
QImage BeachPicture(const QSize& size);
// Shown by "My favorite" until the user's own picture is loaded: a bracken frond.
QImage FavoritePicture(const QSize& size);
// A bracken frond on a pale ground, the program's mark.
QImage FrondPicture(const QSize& size);
// A counting key pad seen from above: `rows` x `columns` keys on a body of `body` colour
// (0xRRGGBB), a few of them picked out in `accent`.
QImage KeyPadPicture(const QSize& size, int rows, int columns, quint32 body, quint32 accent);

} // namespace bf
