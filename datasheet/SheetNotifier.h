// What happened to the sheet, announced once to every window that shows it.
#pragma once

#include <cstddef>
#include <vector>

namespace bf {

struct AddSampleOutcome;

// A window that shows the sheet hears here what happened to it, and refreshes itself from the
// state. Each event is told on the window thread while the step that caused it runs, after the
// state has changed; a listener must not run that step again (no stroke, no basis chosen).
class SheetListener {
public:
    // A stroke of a counter key, of the Undo key or of a taxon found went through the count
    // step (one not refused): the counts of CurSample may have changed.
    virtual void CountStroked() { }
    // Another alarm and percentage basis (AlarmBasis) was chosen, or the same one again.
    virtual void BasisChanged() { }
    // Reset ran: the counts are back at the last save, or as they were when the user kept them
    // or nothing was counted.
    virtual void SheetReset() { }
    // Another sheet was read and takes this one's place: what showed its samples goes.
    virtual void SheetReplaced() { }
    // A sample was added, or the first sample of a template named.
    virtual void SampleAdded(const AddSampleOutcome& /*added*/) { }
    // A sample was dragged to another place (`moved` false: back to its own place, nothing
    // changed); CurSample follows it.
    virtual void SampleMoved(bool /*moved*/) { }

protected:
    ~SheetListener() = default;
};

// The one notifier of the program, owned by the program object. Listeners hear each event in
// the order they subscribed; one that subscribes while an event is told hears the next, one
// that leaves hears no more.
class SheetNotifier {
public:
    SheetNotifier() = default;
    SheetNotifier(const SheetNotifier&) = delete;
    SheetNotifier& operator=(const SheetNotifier&) = delete;

    void Subscribe(SheetListener& listener);
    void Unsubscribe(SheetListener& listener);

    void CountStroked();
    void BasisChanged();
    void SheetReset();
    void SheetReplaced();
    void SampleAdded(const AddSampleOutcome& added);
    void SampleMoved(bool moved);

private:
    template <typename Event> void Tell(Event event);

    std::vector<SheetListener*> listeners_; // null where one left while an event was told
    int telling_ = 0; // events being told, one inside another
};

} // namespace bf
