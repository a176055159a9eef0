/*
 * Builds small scenes in a World, advances them with Step, and compares what the engine did with
 * what was expected. Most cases run on a fixture whose Recorder components write their callbacks
 * into one shared Journal, so the order and number of callbacks can be read back as plain strings.
 * Time moves only by the amounts given to Step, which keeps delays and timers independent of the
 * machine's speed. Destruction is queued and carried out during a Step, so a test steps before it
 * checks that an object is gone, and watches it through a Handle because a reference would dangle.
 */
#include "engine/log/Log.h"
#include "engine/scene/ObjectDesc.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::World;

// Delays in the tests are chosen against this length: three frames make the 0.1 s that
// DestroyLater waits, and eight make about 0.267 s, just past a delay of 0.25 s.
constexpr float kFrame = 1.0f / 30.0f;

// Records every callback as "<object>.<callback>" into a shared journal.
struct Journal {
    // Kept in call order, so comparing the whole vector checks the sequence as well as the
    // content.
    std::vector<std::string> lines;
    void Add(const Component& c, const char* what) { lines.push_back(c.Name() + "." + what); }
    // Matches whole lines only, and gives 0 for a callback that never ran.
    size_t CountOf(const std::string& line) const {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
};

// Reports its callbacks to the journal and lets a test run code of its own inside Update and
// OnDestroy, which is how the tests create, destroy or throw in the middle of a frame.
class Recorder : public Component {
public:
    explicit Recorder(Journal& j) : journal(j) {}
    // Held by reference, so the journal must live until the last OnDestroy has been written.
    Journal& journal;
    // May stay empty; Update checks before calling, since calling an empty std::function throws.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDestroy;
    void Awake() override { journal.Add(*this, "Awake"); }
    void OnEnable() override { journal.Add(*this, "OnEnable"); }
    void Start() override { journal.Add(*this, "Start"); }
    void Update() override {
        journal.Add(*this, "Update");
        if (onUpdate)
            onUpdate(*this);
    }
    void OnDisable() override { journal.Add(*this, "OnDisable"); }
    void OnDestroy() override {
        // Written before the hook runs, so callbacks that the hook sets off come later in the
        // journal than the line that caused them.
        journal.Add(*this, "OnDestroy");
        if (onDestroy)
            onDestroy(*this);
    }
};

class WorldTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the world: the last callbacks write to it
    World world;
    void SetUp() override { world.CreateEmptyScene("Test"); }
    // Gives back the component instead of the object, because tests set hooks on it and can still
    // reach the object through Owner().
    Recorder& Make(const std::string& name) {
        return world.CreateGameObject(name).AddComponent<Recorder>(journal);
    }
};

// Every pending Start of a frame runs before that frame's first Update.
TEST_F(WorldTest, ObjectsMadeDuringUpdateAwakeAtOnceAndStartNextFrame) {
    Recorder& a = Make("A");
    bool spawned = false;
    a.onUpdate = [&](Recorder& self) {
        // A updates in both steps; without this guard the second one would create another B and
        // lengthen the journal.
        if (spawned)
            return;
        spawned = true;
        // Awake and OnEnable of B run inside AddComponent, so their lines land directly after the
        // A.Update that is still in progress.
        self.GetWorld().CreateGameObject("B").AddComponent<Recorder>(journal);
    };
    world.Step(kFrame);
    world.Step(kFrame);
    // The first step ends with B.OnEnable. The second opens with B.Start, ahead of A.Update,
    // although A is the older object.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "B.Awake",
                                        "B.OnEnable", "B.Start", "A.Update", "B.Update"}));
}

TEST_F(WorldTest, DeactivationPairsEnableWithDisableAndStartRunsOnce) {
    Recorder& a = Make("A");
    world.Step(kFrame);
    a.Owner().SetActive(false);
    world.Step(kFrame);  // no Update while inactive
    // Activating the object again brings OnEnable but no second Start.
    a.Owner().SetActive(true);
    a.SetEnabled(false);
    a.SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(journal.CountOf("A.Start"), 1u);
    // The first and third steps count; the second found the object inactive.
    EXPECT_EQ(journal.CountOf("A.Update"), 2u);
    // Three enables come from creation, SetActive(true) and SetEnabled(true); two disables come
    // from SetActive(false) and SetEnabled(false). The one left over is right because A ends the
    // test enabled.
    EXPECT_EQ(journal.CountOf("A.OnEnable"), 3u);
    EXPECT_EQ(journal.CountOf("A.OnDisable"), 2u);
}

TEST_F(WorldTest, DestroyFromACallbackHappensAtTheEndOfTheFrame) {
    Recorder& a = Make("A");
    Recorder& b = Make("B");
    // One handle watches the object and one its component, as both must turn empty when B goes.
    Handle<GameObject> handleB(&b.Owner());
    Handle<Recorder> componentB(&b);
    a.onUpdate = [&](Recorder& self) {
        // A's hook runs again in the second step, when B no longer exists, so the handle has to be
        // tested before it is dereferenced.
        if (handleB)
            self.GetWorld().Destroy(*handleB);
    };
    world.Step(kFrame);
    // B still updated in the frame it was destroyed, then went.
    EXPECT_EQ(journal.CountOf("B.Update"), 1u);
    EXPECT_EQ(journal.CountOf("B.OnDestroy"), 1u);
    EXPECT_FALSE(handleB);
    EXPECT_FALSE(componentB);
    EXPECT_EQ(handleB.Get(), nullptr);
    world.Step(kFrame);
    // Still 1 after another step: B got no update after its end.
    EXPECT_EQ(journal.CountOf("B.Update"), 1u);
}

// Takes a handle and not a reference, since the target may be destroyed by someone else during the
// wait. The world is taken by reference and must outlive the task.
engine::Task DestroyLater(World& world, Handle<GameObject> target) {
    co_await engine::WaitSeconds(0.1f);
    if (target)
        world.Destroy(*target);
}

TEST_F(WorldTest, DestroyFromATaskAndAfterADelay) {
    Recorder& a = Make("A");
    Recorder& b = Make("B");
    Recorder& c = Make("C");
    Handle<GameObject> hb(&b.Owner());
    Handle<GameObject> hc(&c.Owner());
    // The task runs on A and not on B, so it does not depend on the object it is about to destroy.
    a.StartTask(DestroyLater(world, hb));
    world.Destroy(c.Owner(), 0.25f);
    // Three frames reach 0.1 s, enough for the task but not for C's 0.25 s.
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    EXPECT_FALSE(hb);  // 0.1 s after start
    EXPECT_TRUE(hc);
    // Eight frames in total. After seven the time is about 0.233 s and C would still be there; the
    // eighth passes 0.25 s.
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    EXPECT_FALSE(hc);
}

TEST_F(WorldTest, DestroyingAParentEndsChildrenAndTheirTasks) {
    GameObject& parent = world.CreateGameObject("Parent");
    GameObject& child = parent.CreateChild("Child");
    Recorder& r = child.AddComponent<Recorder>(journal);
    int ticks = 0;
    // The lambda captures nothing and receives the counter as a parameter. Parameters live in the
    // coroutine's frame, while captures would live in the temporary lambda, which is gone after
    // this statement although the task goes on.
    r.StartTask([](int& n) -> engine::Task {
        for (;;) {
            ++n;
            co_await engine::NextFrame();
        }
    }(ticks));
    Handle<GameObject> hc(&child);
    world.Step(kFrame);
    world.Destroy(parent);
    world.Step(kFrame);
    // Read after the step in which the parent goes, because the child's task may still tick during
    // that frame. Only ticks after it would be wrong.
    const int after = ticks;
    world.Step(kFrame);
    EXPECT_FALSE(hc);
    EXPECT_EQ(ticks, after);
    // The child was never destroyed by name; its callbacks come from the parent's end, and only
    // once.
    EXPECT_EQ(journal.CountOf("Child.OnDisable"), 1u);
    EXPECT_EQ(journal.CountOf("Child.OnDestroy"), 1u);
}

TEST_F(WorldTest, AnEntryOfAnObjectAlreadyGoneDestroysNothingElse) {
    // Queued twice, and queued beside its parent: both objects are gone before their second
    // entries come up. Objects made in between are likely to take the memory they left, so a
    // queue that acted on those entries would destroy the newcomers, sanitizer or not.
    GameObject& twice = world.CreateGameObject("Twice");
    twice.AddComponent<Recorder>(journal);
    GameObject& parent = world.CreateGameObject("Parent");
    parent.CreateChild("Child").AddComponent<Recorder>(journal);
    Recorder& maker = Make("Maker");
    // Handles let a newcomer that was wrongly destroyed show up as false, where a raw pointer
    // would tell nothing.
    std::vector<Handle<GameObject>> newcomers;
    // Runs while the destroy queue is being worked through, after Twice and Parent have gone and
    // before their later entries are reached.
    maker.onDestroy = [&](Recorder& self) {
        for (int i = 0; i < 8; ++i) newcomers.emplace_back(&self.GetWorld().CreateGameObject("New"));
    };
    world.Step(kFrame);
    world.Destroy(twice);
    world.Destroy(parent);
    // The position of this call is the point of the test: Maker has to stand between the first
    // entries and the repeated ones, so that its newcomers exist when the stale entries come up.
    world.Destroy(maker.Owner());
    world.Destroy(twice);
    // Finding the child still works here, since the parent has only been queued and stays whole
    // until the step.
    world.Destroy(*parent.Find("Child"));
    world.Step(kFrame);
    EXPECT_EQ(journal.CountOf("Twice.OnDestroy"), 1u);
    EXPECT_EQ(journal.CountOf("Child.OnDestroy"), 1u);
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_EQ(newcomers.size(), 8u);
    for (const auto& made : newcomers) EXPECT_TRUE(made) << "destroyed through another object's entry";
}

TEST_F(WorldTest, AnExceptionInACallbackIsLoggedAndOthersGoOn) {
    engine::LogCapture capture;
    // The switch is static and shared with other tests in the process, so it is set here instead
    // of relied upon.
    engine::Log::SetEnabled(true);
    Recorder& a = Make("A");
    // Made after A, so B's update comes after the one that throws. An exception that broke off the
    // frame would leave B without updates.
    Make("B");
    a.onUpdate = [](Recorder&) { throw std::runtime_error("bad update"); };
    world.Step(kFrame);
    world.Step(kFrame);
    // One update per step: A's failure cost B neither frame.
    EXPECT_EQ(journal.CountOf("B.Update"), 2u);
    EXPECT_TRUE(capture.ContainsPart("bad update"));
}

TEST_F(WorldTest, TimedCallsRunRepeatAndCancel) {
    Recorder& a = Make("A");
    int once = 0;
    int repeated = 0;
    a.Invoke("Once", 0.1f, [&] { ++once; });
    // First delay 0, then every 0.1 s. Even with no delay the call waits for a Step and does not
    // run in here.
    a.InvokeRepeating("Tick", 0.0f, 0.1f, [&] { ++repeated; });
    for (int i = 0; i < 10; ++i) world.Step(0.05f);  // 0.5 s: calls at 0, 0.1, ... 0.5
    EXPECT_EQ(once, 1);
    // Both ends count: 0, 0.1, 0.2, 0.3, 0.4 and 0.5 s make six calls in ten steps.
    EXPECT_EQ(repeated, 6);
    // A repeating call stays pending after it has fired, until it is cancelled.
    EXPECT_TRUE(a.IsInvoking("Tick"));
    a.CancelInvoke("Tick");
    // Moves the time from 0.5 to 0.7 s, past the 0.6 s at which the next call would have been due.
    world.Step(0.2f);
    EXPECT_EQ(repeated, 6);
    EXPECT_FALSE(a.IsInvoking("Tick"));
}

TEST_F(WorldTest, ATimerMadeAfterAnotherWasCancelledOrDiedWithItsComponentIsItsOwn) {
    Recorder& a = Make("A");
    Recorder& b = Make("B");
    std::vector<std::string> fired;
    a.Invoke("X", 1.0f, [&] { fired.emplace_back("A.X"); });
    a.CancelInvoke("X");
    b.Invoke("X", 0.1f, [&] { fired.emplace_back("B.X"); });  // takes the slot A's timer left
    // Both components used the name X. A must not see B's timer as its own, even if it sits where
    // A's used to be.
    EXPECT_FALSE(a.IsInvoking("X"));
    EXPECT_TRUE(b.IsInvoking("X"));
    world.Step(0.2f);
    EXPECT_EQ(fired, (std::vector<std::string>{"B.X"}));

    Recorder& c = Make("C");
    c.Invoke("Y", 0.5f, [&] { fired.emplace_back("C.Y"); });
    world.Destroy(c.Owner());
    // A step of no length carries out the destroy without moving the time, so C's timer would
    // still have its full 0.5 s to go.
    world.Step(0.0f);
    Recorder& d = Make("D");  // may live where C lived
    // Same name as C's timer and possibly the same address, so neither of the two is enough to
    // tell the timers apart.
    d.Invoke("Y", 1.0f, [&] { fired.emplace_back("D.Y"); });
    for (int i = 0; i < 6; ++i) world.Step(0.1f);  // past C's 0.5 s, before D's 1 s
    EXPECT_EQ(fired, (std::vector<std::string>{"B.X"}));
    EXPECT_TRUE(d.IsInvoking("Y"));
    // Now 1.1 s after D's timer was made, past its 1 s, so it fires once and is no longer pending.
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"B.X", "D.Y"}));
    EXPECT_FALSE(d.IsInvoking("Y"));
}

TEST_F(WorldTest, FixedStepsFollowAccumulatedTimeAndAreCapped) {
    struct Fixed : Component {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto& f = world.CreateGameObject("F").AddComponent<Fixed>();
    // Two whole steps use up 0.04 s and 0.01 s stays in the accumulator for the next frame.
    world.Step(0.05f);  // 2.5 steps of 0.02
    EXPECT_EQ(f.n, 2);
    world.Step(0.01f);  // the half step left over completes
    EXPECT_EQ(f.n, 3);
    // A third of a second alone would still allow 16 steps of 0.02 s, so it is the cap that
    // decides: 3 + 8 = 11.
    world.Step(5.0f);  // clamped to a third of a second, capped at 8 steps
    EXPECT_EQ(f.n, 11);
}

TEST_F(WorldTest, HierarchyQueriesAndReparenting) {
    GameObject& root = world.CreateGameObject("Root");
    GameObject& a = root.CreateChild("A");
    GameObject& b = a.CreateChild("B");
    GameObject& c = b.CreateChild("C");
    // Switches off B's whole branch: C keeps its own active flag but is no longer active in the
    // hierarchy.
    b.SetActive(false);
    struct Marker : Component {};
    c.AddComponent<Marker>();
    // The path is read from the root's children downwards and passes through the inactive B; a
    // name that does not match gives nullptr.
    EXPECT_EQ(root.Find("A/B/C"), &c);
    EXPECT_EQ(root.Find("A/X"), nullptr);
    EXPECT_EQ(root.FindInDescendants("C"), &c);
    // The component search skips inactive objects unless told otherwise, and the only Marker sits
    // on C, under the inactive B.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_FALSE(c.ActiveInHierarchy());

    root.GetTransform().SetPosition({10, 0, 0});
    c.GetTransform().SetLocalPosition({1, 2, 3});
    const glm::vec3 before = c.GetTransform().Position();
    // Keeps the world pose. A and B have no offset, so C stands at (11, 2, 3), and without a
    // parent that becomes its local position too.
    c.SetParent(nullptr, true);
    EXPECT_NEAR(glm::distance(c.GetTransform().Position(), before), 0.0f, 1e-5f);
    // Leaving B's branch is enough to make C active again, as its own flag was never cleared.
    EXPECT_TRUE(c.ActiveInHierarchy());
    c.SetParent(&root, false);  // the local pose stays, so the world one moves with the parent
    // The local (11, 2, 3) under a root at (10, 0, 0) gives (21, 2, 3).
    EXPECT_NEAR(glm::distance(c.GetTransform().Position(), glm::vec3(21, 2, 3)), 0.0f, 1e-5f);
}

TEST_F(WorldTest, SiblingsLeavingInAnyOrderKeepTheOthersInOrder) {
    GameObject& squad = world.CreateGameObject("Squad");
    // Indexes follow creation, 0 for A up to 5 for F, whatever place a child holds later. Entries
    // 1 and 4 dangle once B and E are destroyed and must not be used after that.
    std::vector<GameObject*> members;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) members.push_back(&squad.CreateChild(name));
    auto names = [&] {
        std::string out;
        for (size_t i = 0; i < squad.ChildCount(); ++i) out += squad.Child(i).Name();
        return out;
    };
    // E goes before B, so the places to close are not handled from front to back.
    world.Destroy(*members[4]);
    world.Destroy(*members[1]);
    world.Step(0.0f);
    EXPECT_EQ(names(), "ACDF");
    members[5]->SetParent(nullptr);  // F, noted at place 5, is now at 3
    // With F and A gone only C and D are left; F then comes back at the end, which gives CDF.
    members[0]->SetParent(nullptr);
    members[5]->SetParent(&squad);
    EXPECT_EQ(names(), "CDF");
    world.Destroy(*members[2]);
    world.Destroy(*members[5]);
    world.Step(0.0f);
    EXPECT_EQ(names(), "D");
    // A was detached and never put back, so it counts as a root. F also left for a while, but it
    // returned to the squad and ended there.
    EXPECT_EQ(world.ActiveScene()->RootCount(), 2u);  // the squad and A
}

TEST(LayerNamesTest, NamesBothWaysAndMasks) {
    engine::LayerNames layers;
    layers.Set(19, "Player");
    // Outside the 32 layers that fit a mask, so the name is not stored and the lookup below gives
    // -1.
    layers.Set(40, "Nowhere");
    EXPECT_EQ(layers.NameToLayer("Player"), 19);
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.NameToLayer("Nowhere"), -1);
    // Layers without a name read back as an empty string, yet looking up the empty string must not
    // find one of them.
    EXPECT_EQ(layers.NameToLayer(""), -1);
    EXPECT_EQ(layers.LayerToName(19), "Player");
    EXPECT_EQ(layers.LayerToName(3), "");
    // Bits 0, 19 and 31 are 0x1, 0x80000 and 0x80000000, which add up to 0x80080001.
    EXPECT_EQ(engine::LayerNames::Mask({0, 19, 31}), 0x80080001u);
}

TEST(TransformTest, EulerRoundTripAndDirections) {
    World world;
    GameObject& o = world.CreateGameObject("T");
    auto& t = o.GetTransform();
    for (glm::vec3 e :
         {glm::vec3(0, 90, 0), glm::vec3(30, 45, 60), glm::vec3(10, 200, 300), glm::vec3(90, 0, 0)}) {
        t.SetEulerAngles(e);
        // Reads the angles back and applies them again. The angles may differ from e, above all at
        // a pitch of 90 degrees where they are not unique, so the rotations are compared instead.
        t.SetEulerAngles(t.EulerAngles());
        const glm::quat again = t.Rotation();
        t.SetEulerAngles(e);
        // A quaternion and its negative are the same rotation, hence the absolute value: a dot
        // product of 1 or -1 means equal.
        EXPECT_NEAR(std::abs(glm::dot(again, t.Rotation())), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    t.SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(glm::distance(t.Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    // At the origin the target point and the viewing direction coincide, which makes the expected
    // vectors easy to read.
    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, -5});
    EXPECT_NEAR(glm::distance(t.Forward(), glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
    t.LookAt({3, 4, 0});
    // (3, 4, 0) has length 5, so the unit direction is (0.6, 0.8, 0).
    EXPECT_NEAR(glm::distance(t.Forward(), glm::vec3(0.6f, 0.8f, 0)), 0.0f, 1e-5f);
}

// A component with data fields, for templates and copies.
struct Health : Component {
    // Differs from the 42 set on the original, so a clone whose fields were not copied would show
    // 100.
    int health = 100;
    std::string label;
    glm::vec3 offset{0};
};

TEST_F(WorldTest, ACopyIsADeepIndependentCloneWithItsFields) {
    // Member pointers give the world access to the fields of a type it does not know, and they are
    // registered before anything is cloned.
    world.Registry()
        .Register<Health>("Health")
        .Field("health", &Health::health)
        .Field("label", &Health::label)
        .Field("offset", &Health::offset);
    GameObject& original = world.CreateGameObject("Crate");
    auto& h = original.AddComponent<Health>();
    h.health = 42;
    h.label = "crate";
    GameObject& child = original.CreateChild("Lid");
    child.AddComponent<Health>().offset = {1, 2, 3};
    child.SetActive(false);

    GameObject& copy = world.Instantiate(original);
    // Only the top object gets the suffix; the child below keeps its plain name.
    EXPECT_EQ(copy.Name(), "Crate(Clone)");
    ASSERT_EQ(copy.ChildCount(), 1u);
    EXPECT_EQ(copy.Child(0).Name(), "Lid");
    // The child's own inactive flag belongs to what is copied.
    EXPECT_FALSE(copy.Child(0).ActiveSelf());
    auto* ch = copy.GetComponent<Health>();
    ASSERT_NE(ch, nullptr);
    EXPECT_NE(ch, &h);
    EXPECT_EQ(ch->health, 42);
    EXPECT_EQ(ch->label, "crate");
    EXPECT_EQ(copy.Child(0).GetComponent<Health>()->offset, glm::vec3(1, 2, 3));
    // Writing to the copy must not reach the original, and below, the original's end must not
    // reach the copy.
    ch->health = 1;
    EXPECT_EQ(h.health, 42);
    world.Destroy(original);
    world.Step(kFrame);
    EXPECT_EQ(copy.GetComponent<Health>()->health, 1);
}

TEST_F(WorldTest, FindObjectsOfTypeSeesInterfacesAcrossScenes) {
    // Not derived from Component, so the search has to go by what an object also implements and
    // not by its component type alone.
    struct IDamageable {
        virtual ~IDamageable() = default;
        virtual int Id() const = 0;
    };
    struct Target : Component, IDamageable {
        int Id() const override { return 7; }
    };
    world.CreateGameObject("A").AddComponent<Target>();
    world.RegisterScene("Other", [](engine::Scene& s) { s.CreateGameObject("B").AddComponent<Target>(); });
    // Additive keeps the first scene loaded; the builder given to RegisterScene adds the second
    // target, so both scenes contribute one.
    world.LoadScene("Other", engine::LoadSceneMode::Additive);
    auto found = world.FindObjectsOfType<IDamageable>();
    ASSERT_EQ(found.size(), 2u);
    Handle<IDamageable> h(found[1]);
    EXPECT_EQ(h->Id(), 7);
}

}  // namespace

namespace {

TEST_F(WorldTest, FindWithTagAnswersTheFirstActiveMatchInHierarchyOrder) {
    GameObject& a = world.CreateGameObject("A");
    GameObject& b = world.CreateGameObject("B");
    GameObject& c = world.CreateGameObject("C");
    for (GameObject* o : {&c, &b, &a}) o->SetTag("Enemy");  // indexed in another order
    EXPECT_EQ(world.FindWithTag("Enemy"), &a);
    GameObject& child = b.CreateChild("Child");
    child.SetTag("Player");
    GameObject& later = world.CreateGameObject("Later");
    later.SetTag("Player");
    EXPECT_EQ(world.FindWithTag("Player"), &child);
    b.SetActive(false);
    // The child still carries the tag but its parent is inactive, so the answer moves on to the
    // next active match.
    EXPECT_EQ(world.FindWithTag("Player"), &later);
    a.SetTag("Untagged");
    // A has lost the tag and B is inactive, which leaves C.
    EXPECT_EQ(world.FindWithTag("Enemy"), &c);
    EXPECT_EQ(world.FindWithTag("Untagged"), &a);
    world.Destroy(c);
    world.Step(kFrame);
    // B still has the tag, but it is inactive, so there is no match.
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
    EXPECT_EQ(world.FindWithTag("Nobody"), nullptr);
    // The persistent scene comes after the loaded ones.
    GameObject& kept = world.CreateGameObject("Kept");
    kept.SetTag("Boss");
    world.DontDestroyOnLoad(kept);
    GameObject& boss = world.CreateGameObject("Boss");
    boss.SetTag("Boss");
    // Kept was made and tagged first, yet it now lives in the persistent scene and comes second.
    EXPECT_EQ(world.FindWithTag("Boss"), &boss);
}

TEST_F(WorldTest, FindWithTagOrdersDeepMatchesDepthFirstAndSurvivesRetagging) {
    GameObject& first = world.CreateGameObject("First");
    GameObject& b = world.CreateGameObject("B");
    GameObject& c = world.CreateGameObject("C");
    GameObject& cousin = c.CreateChild("Cousin");
    GameObject& grandchild = b.CreateChild("Child").CreateChild("Grandchild");
    GameObject& lastChildOfB = b.CreateChild("Last");
    // Tagged in an order unlike the hierarchy's, so an answer in tagging order would be Cousin.
    for (GameObject* o : {&cousin, &lastChildOfB, &grandchild}) o->SetTag("Enemy");
    EXPECT_EQ(world.FindWithTag("Enemy"),
              &grandchild);  // B's subtree before C's, child's before later sibling's
    b.SetTag("Enemy");
    EXPECT_EQ(world.FindWithTag("Enemy"), &b);  // a parent before its children
    // A removed sibling moves the later ones forward; order still holds.
    world.Destroy(first);
    world.Step(kFrame);
    b.SetTag("Untagged");
    grandchild.SetTag("Untagged");  // taken out from the middle of the tag's list
    EXPECT_EQ(world.FindWithTag("Enemy"), &lastChildOfB);
    lastChildOfB.SetTag("Untagged");
    // With B's branch cleared, the search reaches C's subtree.
    EXPECT_EQ(world.FindWithTag("Enemy"), &cousin);
    world.Destroy(cousin);
    world.Step(kFrame);
    EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
}

}  // namespace

namespace {

TEST_F(WorldTest, DueTimedCallsFireInTheOrderMadeAtMostOnceAFrameAndDieWithTheirComponent) {
    Recorder& a = Make("A");
    Recorder& b = Make("B");
    std::vector<std::string> fired;
    // Made first but due later than Early. In one long step both are due, and the order of making
    // decides.
    a.Invoke("Late", 0.2f, [&] { fired.emplace_back("A.Late"); });
    b.Invoke("Early", 0.1f, [&] { fired.emplace_back("B.Early"); });
    // A step of 0.25 s covers some 25 intervals of this timer; it fires once and does not catch up
    // within the frame.
    a.InvokeRepeating("Fast", 0.0f, 0.01f, [&] {
        fired.emplace_back("A.Fast");
        EXPECT_TRUE(a.IsInvoking("Fast"));
    });
    b.Invoke("Self", 0.0f, [&] {
        fired.emplace_back("B.Self");
        EXPECT_FALSE(b.IsInvoking("Self"));  // a single call is no longer pending in its call
        // Has no delay either, but a call made while calls are firing waits for the next frame.
        b.Invoke("Again", 0.0f, [&] { fired.emplace_back("B.Again"); });
    });
    world.Step(0.25f);  // everything is due; the fast one fires once, the new one next frame
    EXPECT_EQ(fired, (std::vector<std::string>{"A.Late", "B.Early", "A.Fast", "B.Self"}));
    fired.clear();
    world.Step(0.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"A.Fast", "B.Again"}));
    a.InvokeRepeating("Cancels", 0.0f, 0.1f, [&] {
        fired.emplace_back("A.Cancels");
        // Cancelling from inside the call must also stop the repeat that would follow it.
        a.CancelInvoke("Cancels");
    });
    world.Destroy(b.Owner());
    // B is only queued for destruction here, so using it is still valid. The first step below
    // destroys it at 0.1 s, before this call is due.
    b.Invoke("Never", 0.15f, [&] { fired.emplace_back("B.Never"); });  // due after B is gone
    fired.clear();
    world.Step(0.1f);
    world.Step(0.1f);
    // The first step gives A.Fast and A.Cancels, the second only A.Fast.
    EXPECT_EQ(fired, (std::vector<std::string>{"A.Fast", "A.Cancels", "A.Fast"}));
    EXPECT_FALSE(a.IsInvoking("Cancels"));
}

}  // namespace
