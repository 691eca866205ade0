// The counting window's file commands wired: each command's button and menu item to its one
// handler in the file commands part, and the window's close to the close check.
#include "CountingWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>

namespace bf {

void CountingWindow::ConnectFileCommands()
{
    SheetFileCommands* f = &fileCommands;
    using Via = SheetFileCommands::Via;
    connect(openButton, &QPushButton::clicked, this, [f] { f->onOpen(); });
    connect(openAction, &QAction::triggered, this, [f] { f->onOpen(); });
    connect(saveButton, &QPushButton::clicked, this, [f] { f->onSave(Via::Button); });
    connect(saveAction, &QAction::triggered, this, [f] { f->onSave(Via::Menu); });
    connect(resetButton, &QPushButton::clicked, this, [f] { f->AbortCount(); });
    connect(resetAction, &QAction::triggered, this, [f] { f->AbortCount(); });
    connect(saveAsAction, &QAction::triggered, this, [f] { f->onSaveAs(); });
    connect(saveCopyAction, &QAction::triggered, this, [f] { f->onSaveCopy(); });
    connect(percentAllAction, &QAction::triggered, this, [f] { f->onPercentTable(BasisAll); });
    connect(percentSub1Action, &QAction::triggered, this, [f] { f->onPercentTable(BasisSub1); });
    connect(percentSub2Action, &QAction::triggered, this, [f] { f->onPercentTable(BasisSub2); });
    connect(templateAction, &QAction::triggered, this, [f] { f->onTemplate(); });
    connect(quitAction, &QAction::triggered, this, [f] { f->onQuit(); });
}

void CountingWindow::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    if (!host.Ended())
        fileCommands.onClosing(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

} // namespace bf
