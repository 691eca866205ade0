// The sheet's notifier: every listener hears each event once, in the order they subscribed, also
// when a listener leaves or joins while an event is told (a window closing or made in its own
// handler).
#include "datasheet/AddSample.h"
#include "datasheet/SheetNotifier.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace bf;

namespace {

using Log = std::vector<std::string>;

// Writes "name:event" into a shared log; `then` runs after each event it hears.
class Listener : public SheetListener {
public:
    Listener(std::string name, Log& log)
        : name_(std::move(name))
        , log_(log)
    {
    }
    std::function<void()> then;

    void CountStroked() override { Heard("stroke"); }
    void BasisChanged() override { Heard("basis"); }
    void SheetReset() override { Heard("reset"); }
    void SheetReplaced() override { Heard("replaced"); }
    void SampleAdded(const AddSampleOutcome& added) override
    {
        Heard("added " + added.name.toStdString());
    }
    void SampleMoved(bool moved) override { Heard(moved ? "moved" : "kept"); }

private:
    void Heard(const std::string& event)
    {
        log_.push_back(name_ + ':' + event);
        if (const std::function<void()> run = then) // `then` may replace itself
            run();
    }
    std::string name_;
    Log& log_;
};

TEST(SheetNotifier, EveryListenerHearsEachEventOnceInTheOrderItSubscribed)
{
    Log log;
    Listener counting("c", log), diagram("d", log);
    SheetNotifier notifier;
    notifier.Subscribe(counting);
    notifier.Subscribe(diagram);
    notifier.Subscribe(counting); // a second subscription changes nothing
    AddSampleOutcome added;
    added.name = QStringLiteral("S4");
    notifier.CountStroked();
    notifier.BasisChanged();
    notifier.SheetReset();
    notifier.SheetReplaced();
    notifier.SampleAdded(added);
    notifier.SampleMoved(true);
    notifier.SampleMoved(false);
    EXPECT_EQ(log,
        Log({ "c:stroke", "d:stroke", "c:basis", "d:basis", "c:reset", "d:reset", "c:replaced",
            "d:replaced", "c:added S4", "d:added S4", "c:moved", "d:moved", "c:kept", "d:kept" }));

    log.clear();
    notifier.Unsubscribe(counting);
    notifier.Unsubscribe(counting); // leaving twice changes nothing either
    notifier.CountStroked();
    EXPECT_EQ(log, Log { "d:stroke" });
}

// A window that closes in its own handler leaves the list while it is walked: the listeners
// after it still hear the event, a listener that left before its turn does not, and one that
// joined hears from the next event on.
TEST(SheetNotifier, ListenersLeavingOrJoiningWhileAnEventIsToldMissNothingAndHearNothingTwice)
{
    Log log;
    Listener a("a", log), b("b", log), c("c", log), late("late", log);
    SheetNotifier notifier;
    notifier.Subscribe(a);
    notifier.Subscribe(b);
    notifier.Subscribe(c);
    a.then = [&] {
        notifier.Unsubscribe(a);
        notifier.Subscribe(late);
    };
    b.then = [&] { notifier.Unsubscribe(c); };
    notifier.SheetReplaced();
    EXPECT_EQ(log, Log({ "a:replaced", "b:replaced" }));

    log.clear();
    a.then = b.then = nullptr;
    notifier.SheetReplaced();
    EXPECT_EQ(log, Log({ "b:replaced", "late:replaced" }));
}

// An event told from inside another (a listener's handler that changes the sheet again) reaches
// the listeners subscribed then; one that left and joined again inside hears from the next event
// on, and the list is whole once both are told.
TEST(SheetNotifier, AnEventToldInsideAnotherReachesTheListenersStillSubscribed)
{
    Log log;
    Listener a("a", log), b("b", log);
    SheetNotifier notifier;
    notifier.Subscribe(a);
    notifier.Subscribe(b);
    a.then = [&] {
        a.then = nullptr;
        notifier.Unsubscribe(b);
        notifier.BasisChanged();
        notifier.Subscribe(b);
    };
    notifier.SampleMoved(true);
    EXPECT_EQ(log, Log({ "a:moved", "a:basis" }));

    log.clear();
    notifier.CountStroked();
    EXPECT_EQ(log, Log({ "a:stroke", "b:stroke" }));
}

} // namespace
