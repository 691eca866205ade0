// Ending the program from the counting window's close prompt and File > Quit.
#include "Program.h"

#include "counting/window/frmMain.h"

#include <QCoreApplication>

namespace bf {

// The counting window is hidden first so that nothing more reaches it; leaving the event loop
// then ends the process (outside an event loop, as in tests, only Ended tells).
void Program::EndProgram()
{
    Ended = true;
    main_->hide();
    QCoreApplication::exit(0);
}

} // namespace bf
