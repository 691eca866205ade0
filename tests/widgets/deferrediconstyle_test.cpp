// The menu bar's overflow icon, read on first use, is the platform style's own.
#include "widgets/DeferredIconStyle.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>
#include <gtest/gtest.h>

namespace {

using namespace bf;

TEST(DeferredIconStyle, TheOverflowIconIsTheStylesOwnAndOtherIconsPassThrough)
{
    // One Fusion style is wrapped, and a second stands alone as the reference.
    DeferredIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyle* plain = QStyleFactory::create(QStringLiteral("Fusion"));
    // The toolbar's overflow icon and two other icons, all compared with the reference's own.
    for (auto which : { QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxWarning,
             QStyle::SP_ArrowRight }) {
        SCOPED_TRACE(int(which));
        // Called through QStyle, as widgets call it.
        const QIcon icon = static_cast<QStyle&>(style).standardIcon(which);
        const QIcon own = plain->standardIcon(which);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes(), own.availableSizes());
        EXPECT_EQ(icon.actualSize(QSize(16, 16)), own.actualSize(QSize(16, 16)));
        EXPECT_EQ(icon.pixmap(16, 16).toImage(), own.pixmap(16, 16).toImage());
        // Disabled pixmaps are compared as well as enabled ones.
        EXPECT_EQ(icon.pixmap(16, 16, QIcon::Disabled).toImage(),
            own.pixmap(16, 16, QIcon::Disabled).toImage());
    }
    // Nothing else owns the reference style.
    delete plain;
}

} // namespace
