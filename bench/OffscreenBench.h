// What the window benchmarks share: a program on a program folder of its own with its counting
// window shown (offscreen), and the main that runs them under a QApplication.
#pragma once

#include "app/Program.h"
#include "counting/window/CountingWindow.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedPlatform.h"
#include "support/SendKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace bf::bench {

// A started program whose counting window is shown, active and painted.
struct ShownProgram {
    test::ProgramFolder folder;
    ScriptedPlatform platform;
    std::unique_ptr<Program> program;
    CountingWindow* w = nullptr;

    ShownProgram()
    {
        platform.setProgramFolder(folder.path());
        platform.setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0)));
        platform.setScreenSize(QSize(1600, 1000));
        program = std::make_unique<Program>(platform);
        program->Start();
        w = &program->Counting();
        test::ActivateWindow(w);
    }
};

inline int RunOffscreen(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bf::bench
