/*
 * Exercises the event bus: immediate dispatch, delayed triggers, and what becomes of listeners
 * whose receiver is gone. Most tests register recorders that append to a shared journal, raise
 * events and compare the journal, so order and payload are checked together. Delayed triggers fire
 * only in Tick, and the clock has to advance before it, which Frame takes care of. The wiring
 * tests run the same bus inside a world's application scope, and the last test applies the
 * listener rules to EventHandler.
 */
#include "core/events/EventHandler.h"
#include "core/events/EventManager.h"
#include "core/events/payloads/MessageEventPayload.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwell::core {
namespace {

// Filled in while still mutable, then handed out as a pointer to const, so listeners cannot alter
// what the next one sees.
std::shared_ptr<const MessageEventPayload> Message(std::string text) {
    auto payload = std::make_shared<MessageEventPayload>();
    payload->Message = std::move(text);
    return payload;
}

// The cast gives null both for an event raised without a payload and for a payload of another
// type; either reads as "none".
std::string TextOf(const EventPayloadPtr& payload) {
    const auto* message = dynamic_cast<const MessageEventPayload*>(payload.get());
    return message != nullptr ? message->Message : "none";
}

// A plain receiver that writes "<name>:<payload>" for every call into a shared journal.
struct Recorder {
    std::string name;
    // A reference shared by the recorders, so that the order of calls between them is visible in
    // one list.
    std::vector<std::string>& journal;
    void OnEvent(const EventPayloadPtr& payload) { journal.push_back(name + ":" + TextOf(payload)); }
    // A second function on the same receiver, needed to show that equality looks at the function
    // too.
    void OnOther(const EventPayloadPtr& payload) { journal.push_back(name + "/other:" + TextOf(payload)); }
};

class EventManagerTest : public ::testing::Test {
protected:
    // Declared before the bus, which is built from a reference to it, so the clock also outlives
    // the bus.
    std::shared_ptr<engine::Clock> clock = std::make_shared<engine::Clock>();
    EventManager bus{*clock};
    std::vector<std::string> journal;
    Recorder a{"a", journal};
    Recorder b{"b", journal};

    // Keeps frames of several seconds from being shortened by the clock's limit.
    void SetUp() override { clock->SetMaximumDeltaTime(1000.0f); }
    // One frame of the bus: the clock advances, then the bus's step runs.
    void Frame(float seconds) {
        // The clock goes first, so that the bus judges due times by the new frame's time.
        clock->BeginFrame(seconds);
        bus.Tick();
    }
    // Builds a new listener on each call. Starting and stopping with separate ones works because
    // they compare equal by receiver and function.
    static EventListener Listen(Recorder& r) { return EventListener::Of<&Recorder::OnEvent>(r); }
};

TEST_F(EventManagerTest, ListenersRunInRegistrationOrderWithTheSamePayload) {
    bus.TriggerEvent(EventType::LevelLoaded);  // no list: nothing happens
    // Stopping a listener that was never registered is allowed and creates nothing.
    bus.StopListening(EventType::LevelLoaded, Listen(a));
    EXPECT_EQ(bus.ListenerCount(EventType::LevelLoaded), 0u);

    bus.StartListening(EventType::PlayerDeath, Listen(b));
    bus.StartListening(EventType::PlayerDeath, Listen(a));
    // Registered for another kind of event; a call from here would show up as an extra "a" entry.
    bus.StartListening(EventType::UnitActorDeath, Listen(a));
    bus.TriggerEvent(EventType::PlayerDeath, Message("x"));
    bus.TriggerEvent(EventType::PlayerDeath);
    // `b` comes first because it was registered first, not by name. The second raise carries no
    // payload.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:x", "a:x", "b:none", "a:none"}));
}

// Duplicates are kept and called once for each registration, so `a` appears twice in the first
// dispatch.
TEST_F(EventManagerTest, EqualityIsByReceiverAndFunction) {
    const auto closure =
        EventListener::FromClosure([this](const EventPayloadPtr&) { journal.push_back("closure"); });
    bus.StartListening(EventType::ObjectHit, Listen(a));
    bus.StartListening(EventType::ObjectHit, Listen(a));
    bus.StartListening(EventType::ObjectHit, EventListener::Of<&Recorder::OnOther>(a));
    bus.StartListening(EventType::ObjectHit, Listen(b));
    bus.StartListening(EventType::ObjectHit, closure);
    bus.TriggerEvent(EventType::ObjectHit, Message("1"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "a:1", "a/other:1", "b:1", "closure"}));

    // A listener made anew is equal; one removal takes every duplicate and nothing else.
    bus.StopListening(EventType::ObjectHit, Listen(a));
    // A closure made again is a new receiver; the kept copy removes it.
    bus.StopListening(EventType::ObjectHit, EventListener::FromClosure([](const EventPayloadPtr&) {}));
    // Leaves only the calls made after the two removals.
    journal.clear();
    bus.TriggerEvent(EventType::ObjectHit, Message("2"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a/other:2", "b:2", "closure"}));
    bus.StopListening(EventType::ObjectHit, closure);
    // Of five registrations, the two equal ones of `a` and the kept closure are gone, which leaves
    // a/other and b.
    EXPECT_EQ(bus.ListenerCount(EventType::ObjectHit), 2u);
}

// Removes itself and adds `b` while being called, then raises the same kind again inside.
struct Mutator {
    EventManager& bus;
    Recorder& late;
    std::vector<std::string>& journal;
    // Counts calls, so that only the first one changes the list and raises again; a nested call
    // would just be recorded.
    int depth = 0;
    void OnEvent(const EventPayloadPtr& payload) {
        journal.push_back("m:" + TextOf(payload));
        if (depth++ > 0)
            return;
        // Both changes come before the nested raise, whose dispatch is expected to use the changed
        // list.
        bus.StopListening(EventType::WeaponFired, EventListener::Of<&Mutator::OnEvent>(*this));
        bus.StartListening(EventType::WeaponFired, EventListener::Of<&Recorder::OnEvent>(late));
        bus.TriggerEvent(EventType::WeaponFired, Message("inner"));
        // Marks the moment the nested raise has returned, which proves that it ran to its end
        // inside this call.
        journal.push_back("m:back");
    }
};

TEST_F(EventManagerTest, ChangesDuringADispatchCountFromTheNextDispatch) {
    // `b` is handed to the mutator but not registered yet. It therefore hears "inner" but not
    // "outer", as the outer dispatch began without it.
    Mutator m{bus, b, journal};
    bus.StartListening(EventType::WeaponFired, EventListener::Of<&Mutator::OnEvent>(m));
    bus.StartListening(EventType::WeaponFired, Listen(a));
    bus.TriggerEvent(EventType::WeaponFired, Message("outer"));
    // The nested raise sees the list as changed and runs to its end before the outer goes on;
    // the outer dispatch still walks the list it began with.
    EXPECT_EQ(journal, (std::vector<std::string>{"m:outer", "a:inner", "b:inner", "m:back", "a:outer"}));

    journal.clear();
    bus.TriggerEvent(EventType::WeaponFired, Message("next"));
    // The mutator is gone and `b` is in, each exactly once.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:next", "b:next"}));
}

class Thrower {
public:
    void OnEvent(const EventPayloadPtr&) { throw std::runtime_error("listener failed"); }
};

TEST_F(EventManagerTest, AFailingListenerEndsTheDispatchAndReachesTheRaiser) {
    Thrower thrower;
    bus.StartListening(EventType::ObjectDestroyed, Listen(a));
    bus.StartListening(EventType::ObjectDestroyed, EventListener::Of<&Thrower::OnEvent>(thrower));
    bus.StartListening(EventType::ObjectDestroyed, Listen(b));
    // The exception passes through TriggerEvent to the caller. `a` had already been called, `b`
    // was not reached.
    EXPECT_THROW(bus.TriggerEvent(EventType::ObjectDestroyed, Message("x")), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:x"}));

    // With the thrower removed, the others get the next event, so the failed dispatch left the
    // list intact.
    bus.StopListening(EventType::ObjectDestroyed, EventListener::Of<&Thrower::OnEvent>(thrower));
    bus.TriggerEvent(EventType::ObjectDestroyed, Message("y"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:x", "a:y", "b:y"}));
}

// Listeners on scene objects: the bus must never call into a destroyed receiver.
class ListeningComponent : public engine::Component {
public:
    int calls = 0;
    void OnEvent(const EventPayloadPtr&) { ++calls; }
};
class IHitListener {
public:
    // Not related to Component, so a listener made from this interface does not reveal by its type
    // that a scene object is behind it.
    virtual ~IHitListener() = default;
    virtual void OnHit(const EventPayloadPtr&) = 0;
};
class HitComponent : public engine::Component, public IHitListener {
public:
    // Points to a counter outside the component, so that the count can still be read after the
    // component is destroyed.
    int* calls = nullptr;
    void OnHit(const EventPayloadPtr&) override { ++*calls; }
};

TEST_F(EventManagerTest, DestroyedReceiversAreSkippedButStayListed) {
    engine::World world;
    world.CreateEmptyScene("Level");
    auto& alive = world.CreateGameObject("Alive").AddComponent<ListeningComponent>();
    auto& doomed = world.CreateGameObject("Doomed").AddComponent<ListeningComponent>();
    int interfaceCalls = 0;
    auto& viaInterface = world.CreateGameObject("Interface").AddComponent<HitComponent>();
    viaInterface.calls = &interfaceCalls;
    // Registered through the interface type, to check that the bus still finds the component
    // behind it.
    IHitListener& hitListener = viaInterface;

    // The two receivers to be destroyed are listed before the living one, so skipping them must
    // not end the dispatch.
    bus.StartListening(EventType::PlayerHit, EventListener::Of<&ListeningComponent::OnEvent>(doomed));
    bus.StartListening(EventType::PlayerHit, EventListener::Of<&IHitListener::OnHit>(hitListener));
    bus.StartListening(EventType::PlayerHit, EventListener::Of<&ListeningComponent::OnEvent>(alive));
    bus.TriggerEvent(EventType::PlayerHit);
    world.Destroy(doomed.Owner());
    world.Destroy(viaInterface.Owner());
    // Lets the destruction take effect before the event is raised again.
    world.Step(0.02f);

    bus.TriggerEvent(EventType::PlayerHit);
    // One call for each raise, while the interface receiver stays at the single call from before
    // its destruction.
    EXPECT_EQ(alive.calls, 2);
    EXPECT_EQ(interfaceCalls, 1) << "an interface receiver is watched through its component";
    // Skipping does not remove: the count includes the two dead receivers.
    EXPECT_EQ(bus.ListenerCount(EventType::PlayerHit), 3u);
}

TEST_F(EventManagerTest, AQueuedTriggerNeverFiresInsideQueueTriggerEvent) {
    bus.StartListening(EventType::LevelComplete, Listen(a));
    // Even with a delay of zero the trigger waits for the next Tick instead of running here.
    bus.QueueTriggerEvent(EventType::LevelComplete, Message("q"), 0.0f);
    EXPECT_TRUE(journal.empty());
    bus.Tick();  // a later step of the same frame
    EXPECT_EQ(journal, (std::vector<std::string>{"a:q"}));
    // A further frame shows that a fired trigger has left the queue.
    Frame(1.0f);
    EXPECT_EQ(journal.size(), 1u) << "fired once";
}

// Each case queues triggers at time 0 and then steps frames; `fired` lists what fired in which
// frame, as "<payload>@<frame time>".
struct QueueCase {
    const char* name;
    // Payload text and delay in seconds, in the order of queueing.
    std::vector<std::pair<std::string, float>> queued;
    // Lengths of the frames, not points in time: {2, 2, 2, 2} gives steps at 2, 4, 6 and 8.
    std::vector<float> frames;
    std::vector<std::string> fired;
};

void PrintTo(const QueueCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second Test base.
class QueuePushBackTest : public EventManagerTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueuePushBackTest, FiresInQueueOrderAndPushesTheRestBackByWhatFired) {
    const QueueCase& c = GetParam();
    std::vector<std::string> fired;
    // Notes the clock's time with each payload. The expected firings fall on whole seconds, which
    // the stream prints without decimals, as in "B@11".
    bus.StartListening(EventType::LevelComplete, EventListener::FromClosure([&](const EventPayloadPtr& p) {
                           std::ostringstream at;
                           at << TextOf(p) << "@" << clock->Time();
                           fired.push_back(at.str());
                       }));
    // Everything is queued before the first frame, so each delay is also the original due time.
    for (const auto& [text, delay] : c.queued)
        bus.QueueTriggerEvent(EventType::LevelComplete, Message(text), delay);
    for (float step : c.frames) Frame(step);
    EXPECT_EQ(fired, c.fired);
}

// When a trigger fires, its delay is added to the due time of those still waiting. The first case
// runs twelve frames, one past the last firing at 11, and so would also show a trigger that fired
// twice.
INSTANTIATE_TEST_SUITE_P(
    EventManager, QueuePushBackTest,
    ::testing::Values(
        // A fires at 1 and moves B from 10 to 11.
        QueueCase{"OneFiredDelayMovesTheWaiting",
                  {{"A", 1}, {"B", 10}},
                  std::vector<float>(12, 1.0f),
                  {"A@1", "B@11"}},
        // Both due in the step at 2 fire in queue order, not due order; C moves by 1.5 + 1 to 7.5.
        QueueCase{"TwoDueInOneStep", {{"B", 1.5f}, {"A", 1}, {"C", 5}}, {2, 2, 2, 2}, {"B@2", "A@2", "C@8"}},
        // Delays of 4 s and 1 s fire together and move the waiting one by exactly 5 s, from 10 to
        // 15; the quarter-second frames after the first would show 14.75 or 15.25.
        QueueCase{"FourAndOneMoveTheWaitingByFive",
                  {{"A", 4}, {"B", 1}, {"C", 10}},
                  [] {
                      std::vector<float> frames{4};
                      // 48 quarter-second frames after the first add 12 seconds and end at 16,
                      // past the expected 15. A quarter is exact in binary, so the sum reaches 15
                      // without rounding.
                      frames.resize(1 + 48, 0.25f);
                      return frames;
                  }(),
                  {"A@4", "B@4", "C@15"}},
        // Nothing fires before it is due, and nothing moves while nothing fires.
        QueueCase{"NothingDueNothingMoves", {{"A", 5}}, {1, 1, 1, 1, 1}, {"A@5"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Queues a follow-up from inside a queued trigger's call.
struct Chainer {
    EventManager& bus;
    float followUpDelay;
    std::vector<std::string>& journal;
    void OnEvent(const EventPayloadPtr& payload) {
        journal.push_back(TextOf(payload));
        // Only "first" queues another trigger, so the follow-up does not start an endless chain.
        if (TextOf(payload) == "first")
            bus.QueueTriggerEvent(EventType::LevelComplete, Message("follow"), followUpDelay);
    }
};

TEST_F(EventManagerTest, ATriggerQueuedByAListenerIsExaminedInTheSameStep) {
    // With no delay the follow-up is already due when it is queued, and the running Tick still
    // reaches it.
    Chainer now{bus, 0.0f, journal};
    bus.StartListening(EventType::LevelComplete, EventListener::Of<&Chainer::OnEvent>(now));
    bus.QueueTriggerEvent(EventType::LevelComplete, Message("first"), 1.0f);
    Frame(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "follow"}));

    // One with a delay waits and is pushed back by the delay of the trigger that queued it.
    journal.clear();
    Chainer later{bus, 2.0f, journal};
    // The earlier chainer has to go first, or both would record the event and queue a follow-up.
    bus.StopListening(EventType::LevelComplete, EventListener::Of<&Chainer::OnEvent>(now));
    bus.StartListening(EventType::LevelComplete, EventListener::Of<&Chainer::OnEvent>(later));
    bus.QueueTriggerEvent(EventType::LevelComplete, Message("first"), 1.0f);  // due at 2
    Frame(1.0f);                                                              // t = 2: follow due 4, +1 = 5
    Frame(2.0f);                                                              // t = 4
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    Frame(1.0f);  // t = 5
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "follow"}));
}

// The throwing trigger leaves the queue, while the one behind it, due at the same time, waits for
// the next step.
TEST_F(EventManagerTest, AFailingQueuedListenerStopsTheStepWithoutLosingTheOthers) {
    Thrower thrower;
    bus.StartListening(EventType::CloseDialog, EventListener::Of<&Thrower::OnEvent>(thrower));
    bus.StartListening(EventType::LevelComplete, Listen(a));
    // Queued first but due last, so the failing trigger is not at the head of the queue.
    bus.QueueTriggerEvent(EventType::LevelComplete, Message("waiting"), 5.0f);
    bus.QueueTriggerEvent(EventType::CloseDialog, 1.0f);
    bus.QueueTriggerEvent(EventType::LevelComplete, Message("behind"), 1.0f);
    // Written out instead of calling Frame, so that only Tick stands inside EXPECT_THROW.
    clock->BeginFrame(1.0f);
    EXPECT_THROW(bus.Tick(), std::runtime_error);
    EXPECT_TRUE(journal.empty());
    Frame(1.0f);  // t = 2: "behind" fires and pushes "waiting" from 5 to 6
    EXPECT_EQ(journal, (std::vector<std::string>{"a:behind"}));
    Frame(3.0f);  // t = 5
    // Without the push by "behind", "waiting" would have fired at 5.
    EXPECT_EQ(journal.size(), 1u);
    Frame(3.0f);  // t = 8
    EXPECT_EQ(journal, (std::vector<std::string>{"a:behind", "a:waiting"}));
}

TEST(EventManagerWiringTest, TheApplicationScopeTicksTheBusAcrossSceneChanges) {
    engine::World world;
    world.RegisterScene("Zone", [](engine::Scene&) {});
    world.RegisterScene("Level", [](engine::Scene&) {});
    // This form of shared_ptr points to the clock without owning it, since the world keeps the
    // clock as its own.
    world.AppScope().Bind<engine::Clock>().FromInstance(
        std::shared_ptr<engine::Clock>(std::shared_ptr<void>(), &world.GetClock()));
    // Both interfaces lead to one instance, so the bus that queues triggers is also the one being
    // ticked.
    world.AppScope().Bind<IEventManager, engine::ITickable>().To<EventManager>().AsSingle();
    world.AppScope().Start();
    auto bus = world.AppScope().Resolve<IEventManager>();
    EXPECT_EQ(bus, world.AppScope().Resolve<IEventManager>());

    world.LoadScene("Zone");
    world.Step(0.1f);
    int fired = 0;
    bus->StartListening(EventType::LevelComplete, EventListener::FromClosure([&](const EventPayloadPtr&) {
                            EXPECT_EQ(world.ActiveSceneName(), "Level");
                            ++fired;
                        }));
    // Queued while "Zone" is active and due after the change of scene.
    bus->QueueTriggerEvent(EventType::LevelComplete, 0.25f);
    world.LoadScene("Level");
    // Four steps of 0.1 s go past the delay of 0.25 s; the listener itself checks that "Level" is
    // active by then.
    for (int i = 0; i < 4; ++i) world.Step(0.1f);
    EXPECT_EQ(fired, 1) << "a queued trigger is not bound to the scene it was queued in";
}

// A scene service that starts listening and never stops.
struct Deaths {
    // Owned outside the scene's scope, so the count can be read after the service is gone.
    int count = 0;
};
class ForgetfulService final : public engine::IInitializable {
public:
    using Inject = engine::Deps<IEventManager, Deaths>;
    ForgetfulService(std::shared_ptr<IEventManager> bus, std::shared_ptr<Deaths> deaths)
        : bus_(std::move(bus)), deaths_(std::move(deaths)) {}
    void Initialize() override {
        // The listener refers to this object and no StopListening follows, so its removal is left
        // to the end of the scope.
        bus_->StartListening(EventType::PlayerDeath, EventListener::Of<&ForgetfulService::OnDeath>(*this));
    }
    void OnDeath(const EventPayloadPtr&) { ++deaths_->count; }

private:
    std::shared_ptr<IEventManager> bus_;
    std::shared_ptr<Deaths> deaths_;
};

TEST(EventManagerWiringTest, AScopeThatEndsTakesItsServicesListenersWithIt) {
    engine::World world;
    world.RegisterScene("Zone", [&](engine::Scene& scene) {
        // The application scope is the parent, through which the service gets the bus and the
        // counter.
        auto scope = std::make_unique<engine::Container>(&world.AppScope(), "Zone");
        // Bound as IInitializable so that starting the scope calls Initialize, where the listening
        // begins.
        scope->Bind<engine::IInitializable>().To<ForgetfulService>().AsSingle();
        scope->Start();
        // Hands the scope to the scene, so that it ends when the scene does.
        scene.SetScope(std::move(scope));
    });
    world.RegisterScene("Level", [](engine::Scene&) {});
    world.AppScope().Bind<engine::Clock>().FromInstance(
        std::shared_ptr<engine::Clock>(std::shared_ptr<void>(), &world.GetClock()));
    world.AppScope().Bind<IEventManager, engine::ITickable>().To<EventManager>().AsSingle();
    auto deaths = std::make_shared<Deaths>();
    world.AppScope().Bind<Deaths>().FromInstance(deaths);
    world.AppScope().Start();
    auto bus = world.AppScope().Resolve<IEventManager>();
    int others = 0;
    bus->StartListening(EventType::PlayerDeath,
                        EventListener::FromClosure([&](const EventPayloadPtr&) { ++others; }));

    world.LoadScene("Zone");
    world.Step(0.1f);
    bus->TriggerEvent(EventType::PlayerDeath);
    EXPECT_EQ(deaths->count, 1);
    world.LoadScene("Level");
    world.Step(0.1f);
    ASSERT_EQ(world.ActiveSceneName(), "Level");
    // Only the closure registered by the test remains. Unlike the destroyed components above, the
    // service's listener is really removed. The cast is needed to reach ListenerCount on the
    // concrete type.
    EXPECT_EQ(std::static_pointer_cast<EventManager>(bus)->ListenerCount(EventType::PlayerDeath), 1u);
    bus->TriggerEvent(EventType::PlayerDeath);  // would call into the destroyed service
    EXPECT_EQ(deaths->count, 1);
    // The closure heard both raises, so the second one did take place although the service's count
    // stayed at 1.
    EXPECT_EQ(others, 2);
}

TEST(EventHandlerTest, FollowsTheListenerRulesOfTheBus) {
    EventHandler<int> handler;
    std::vector<int> seen;
    auto twice = Listener<const int&>::FromClosure([&](const int& v) { seen.push_back(v * 2); });
    // Allocated first and overwritten afterwards, because the closure needs the address of the
    // listener that holds it. It captures the raw pointer; owning itself would keep it alive for
    // good.
    auto self = std::make_shared<Listener<const int&>>(twice);
    *self = Listener<const int&>::FromClosure([&, self = self.get()](const int& v) {
        seen.push_back(v);
        handler.StopListening(*self);
    });
    handler.StartListening(*self);
    handler.StartListening(twice);
    handler.StartListening(twice);
    handler.Invoke(1);
    handler.Invoke(2);
    // The first Invoke gives 1, 2, 2 and removes `self` during its own call without disturbing the
    // two that follow. The second gives just 4, 4.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 4, 4}));
    // One call removes both registrations, so the third Invoke adds nothing to the five values.
    handler.StopListening(twice);
    handler.Invoke(3);
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
}  // namespace tarnwell::core
