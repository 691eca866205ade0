// The notifier's list of listeners: it stays whole while an event is told, so a listener may
// leave (a window closing) or join (a window made) from inside a listener.
#include "datasheet/SheetNotifier.h"

#include <algorithm>

namespace bf {

void SheetNotifier::Subscribe(SheetListener& listener)
{
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void SheetNotifier::Unsubscribe(SheetListener& listener)
{
    const auto at = std::find(listeners_.begin(), listeners_.end(), &listener);
    if (at == listeners_.end())
        return;
    if (telling_ > 0)
        *at = nullptr; // the list is walked now: it is compacted once the telling ends
    else
        listeners_.erase(at);
}

template <typename Event> void SheetNotifier::Tell(Event event)
{
    ++telling_;
    const std::size_t heard = listeners_.size();
    for (std::size_t i = 0; i < heard; ++i) {
        if (SheetListener* listener = listeners_[i])
            event(*listener);
    }
    if (--telling_ == 0)
        std::erase(listeners_, nullptr);
}

void SheetNotifier::CountStroked()
{
    Tell([](SheetListener& l) { l.CountStroked(); });
}

void SheetNotifier::BasisChanged()
{
    Tell([](SheetListener& l) { l.BasisChanged(); });
}

void SheetNotifier::SheetReset()
{
    Tell([](SheetListener& l) { l.SheetReset(); });
}

void SheetNotifier::SheetReplaced()
{
    Tell([](SheetListener& l) { l.SheetReplaced(); });
}

void SheetNotifier::SampleAdded(const AddSampleOutcome& added)
{
    Tell([&added](SheetListener& l) { l.SampleAdded(added); });
}

void SheetNotifier::SampleMoved(bool moved)
{
    Tell([moved](SheetListener& l) { l.SampleMoved(moved); });
}

} // namespace bf
