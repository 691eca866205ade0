// Brackenfold: starts the program object, which shows the counting window.
#include "app/Program.h"
#include "datasheet/CsvFields.h"
#include "platform/QtPlatform.h"
#include "widgets/CachedPanelStyle.h"
#include "widgets/DeferredIconStyle.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before anything is written, Qt's own caches too: a write past a file-size limit is a failed
    // write, reported as such, not the end of the program.
    bf::FailWritesPastFileSizeLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brackenfold"));
    QApplication::setStyle(new bf::CachedPanelStyle(new bf::DeferredIconStyle));
    bf::QtPlatform platform;
    bf::Program program(platform);
    program.Start(bf::Program::ShiftPages::AfterFirstPaint);
    return QApplication::exec();
}
