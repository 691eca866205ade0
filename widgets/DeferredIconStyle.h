// The program's style: the platform's own, with the menu bar's overflow icon read when first drawn.
#pragma once

#include <QProxyStyle>

namespace bf {

// Every window with a menu bar asks the style for the icon of the menu bar's overflow button as
// the bar is made, and reading that icon reads the list of image plugins, which nothing else
// needs while the program starts. This style hands out an icon that reads the style's own icon
// the first time it is drawn or measured; every other call goes to the platform's style.
class DeferredIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(
        StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override;
};

} // namespace bf
