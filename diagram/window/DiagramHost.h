// What the diagram window asks of the program: the counting window's basis, enabled state and
// first page, and its own unloading. The program implements it; the diagram window never reaches
// the counting window directly: it hears what happened to the sheet on the SheetNotifier,
// announces there the samples it moves, and reports progress through a Progress.
#pragma once

#include <QString>

namespace bf {

class DiagramHost {
public:
    virtual ~DiagramHost() = default;

    // Caption of the counting window's total label `index` (0 all, 1 and 2 the subtotals).
    virtual QString BasisCaption(int index) const = 0;
    // Selects the counting window's basis option `index`; its basis handling runs when this
    // changes the selection.
    virtual void SelectBasis(int index) = 0;
    virtual void SetCountingWindowEnabled(bool enabled) = 0;
    // The counting window shows its first page of taxa.
    virtual void ShowCountingFirstPage() = 0;
    // The diagram window is to go with the samples it showed: it is closed (the diagram no
    // longer open) and deleted once control is back in the event loop.
    virtual void CloseDiagram() = 0;
    // The diagram window closed: the counting window is enabled again (unless the program is
    // closing) and takes the keyboard.
    virtual void DiagramClosed() = 0;
};

} // namespace bf
