// Brackenfold: starts the program object, which shows the counting window.
#include "app/Program.h"
#include "platform/QtPlatform.h"
#include "widgets/CachedPanelStyle.h"
#include "widgets/DeferredIconStyle.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brackenfold"));
    QApplication::setStyle(new bf::CachedPanelStyle(new bf::DeferredIconStyle));
    bf::QtPlatform platform;
    bf::Program program(platform);
    program.Start(bf::Program::ShiftPages::AfterFirstPaint);
    return QApplication::exec();
}
