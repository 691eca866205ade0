/*
 * Fixes how every dialog closes. closeEvent is final, so a subclass can add its own last steps
 * only through Closing. Those run first, then the hand-back of the counting window that was chosen
 * at construction, then the DialogClosed notice to the host.
 */
#include "DialogWindow.h"

#include "dialogs/DialogHost.h"

#include <QCloseEvent>

namespace bf {

DialogWindow::DialogWindow(DialogHost& programHost, HandBack handBack)
    : host(programHost)
    , handBack_(handBack)
{
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    Closing();
    if (handBack_ != HandBack::Nothing) // does nothing while the program is closing
        host.GiveBackCountingWindow(handBack_ == HandBack::ShownWithFocus);
    host.DialogClosed(this);
    QWidget::closeEvent(event);
}

} // namespace bf
