// What the diagram window asks of the program: the counting window's progress bar, basis,
// key road and window state. The program implements it; the diagram window never reaches the
// counting window directly.
#pragma once

#include <QString>

class QKeyEvent;
class QProgressBar;

namespace bf {

class DiagramHost {
public:
    virtual ~DiagramHost() = default;

    // The program's one progress display, on the counting window.
    virtual QProgressBar* CountingProgressBar() = 0;
    // Caption of the counting window's total label `index` (0 all, 1 and 2 the subtotals).
    virtual QString BasisCaption(int index) const = 0;
    // Selects the counting window's basis option `index`; its basis handling runs when this
    // changes the selection.
    virtual void SelectBasis(int index) = 0;
    virtual void SetCountingWindowEnabled(bool enabled) = 0;
    // The counting window shows its first page of taxa.
    virtual void ShowCountingFirstPage() = 0;
    // A sample was dragged to another place (`moved` false: to its own place): the counting
    // window refills its sample list, shows CurSample and, when moved, offers saving.
    virtual void SampleMoved(bool moved) = 0;
    // The diagram window closed: the counting window is enabled again (unless the program is
    // closing) and takes the keyboard.
    virtual void DiagramClosed() = 0;
};

} // namespace bf
