/*
 * Checks which callbacks a world makes on its components, in what order, and how objects are found
 * and referred to. Small component types override different callbacks; the logging ones append a
 * line per call to a list the fixture owns, so a test steps the world and compares the whole list.
 * The remaining tests cover look-up by type, including base types, and handles that outlive their
 * object.
 */
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

using Lines = std::vector<std::string>;

struct UpdateOnly : Component {
    void Update() override {}
};
struct StartAndLate : Component {
    void Start() override {}
    void LateUpdate() override {}
};
struct Nothing : Component {};
// Overrides nothing itself, yet must still be counted for the Update it inherits.
struct FromUpdateOnly : UpdateOnly {};
class Hidden : public Component {
    void FixedUpdate() override {}  // private: cannot be told, so counted
};

TEST(ComponentCallsTest, ATypeIsCalledOnlyForTheCallbacksItOverrides) {
    using engine::kCallsFixedUpdate;
    using engine::kCallsLateUpdate;
    using engine::kCallsStart;
    using engine::kCallsUpdate;
    EXPECT_EQ(Component::CallbacksOf<UpdateOnly>(), kCallsUpdate);
    EXPECT_EQ(Component::CallbacksOf<StartAndLate>(), kCallsStart | kCallsLateUpdate);
    EXPECT_EQ(Component::CallbacksOf<Nothing>(), 0);
    EXPECT_EQ(Component::CallbacksOf<FromUpdateOnly>(), kCallsUpdate);
    // Masked to one bit: the test asks only that the private override is not missed and leaves the
    // other bits open.
    EXPECT_EQ(Component::CallbacksOf<Hidden>() & kCallsFixedUpdate, kCallsFixedUpdate);
}

// Writes "<object>.<callback>".
struct Logger : Component {
    // Must be set before the world first steps, since Log dereferences it unchecked. The list is
    // not owned.
    Lines* lines = nullptr;
    void Log(const char* what) const { lines->push_back(Name() + "." + what); }
};
struct Updater : Logger {
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
};
struct Later : Logger {
    void LateUpdate() override { Log("LateUpdate"); }
};
struct Both : Logger {
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
};
// A type the world cannot see through: made as a plain Component pointer.
struct Opaque : Logger {
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
};

class ComponentCallsWorld : public ::testing::Test {
protected:
    Lines lines;
    World world;
    void SetUp() override { world.CreateEmptyScene("Test"); }
    template <class T>
    T& Make(const std::string& name) {
        // `lines` is set after AddComponent returns, which is soon enough because these types log
        // only from callbacks made during a step.
        T& c = world.CreateGameObject(name).AddComponent<T>();
        c.lines = &lines;
        return c;
    }
};

TEST_F(ComponentCallsWorld, EachPhaseCallsItsComponentsInCreationOrder) {
    Make<Later>("A");
    Make<Updater>("B");
    Both& c = Make<Both>("C");
    Make<Updater>("D");
    world.Step(0.0f);
    // Phases run across the whole world: every Start, then every Update, then every LateUpdate. So
    // A, though created first, comes last but one, and C keeps its place between B and D despite
    // its different type.
    EXPECT_EQ(lines, (Lines{"B.Start", "D.Start", "B.Update", "C.Update", "D.Update", "A.LateUpdate",
                            "C.LateUpdate"}));
    // Holes left by the dead are skipped and the order stays.
    world.Destroy(c.Owner());
    world.Step(0.0f);
    Make<Both>("E");
    lines.clear();
    world.Step(0.0f);
    EXPECT_EQ(lines, (Lines{"B.Update", "D.Update", "E.Update", "A.LateUpdate", "E.LateUpdate"}));
}

TEST_F(ComponentCallsWorld, AComponentAddedAsAMadePointerGetsEveryCallback) {
    GameObject& o = world.CreateGameObject("O");
    auto made = std::make_unique<Opaque>();
    made->lines = &lines;
    // The static type is now plain Component, so the overrides cannot be read from it. Opaque must
    // still get both its callbacks.
    o.AddComponent(std::unique_ptr<Component>(std::move(made)));
    world.Step(0.02f);
    EXPECT_EQ(lines, (Lines{"O.Start", "O.FixedUpdate"}));
}

TEST_F(ComponentCallsWorld, ADisabledComponentStartsWhenFirstEnabledAndOnlyOnce) {
    Updater& u = Make<Updater>("U");
    u.SetEnabled(false);
    world.Step(0.0f);
    EXPECT_TRUE(lines.empty());
    u.SetEnabled(true);
    // Switching the object off and on before the first step must not queue a second Start.
    u.Owner().SetActive(false);
    u.Owner().SetActive(true);
    world.Step(0.0f);
    world.Step(0.0f);
    EXPECT_EQ(lines, (Lines{"U.Start", "U.Update", "U.Update"}));
}

TEST_F(ComponentCallsWorld, FindByTypeSeesBaseTypesAndKeepsCreationOrderAcrossTypes) {
    Updater& first = Make<Updater>("First");
    Both& second = Make<Both>("Second");
    Updater& third = Make<Updater>("Third");
    std::vector<Logger*> all = world.FindObjectsOfType<Logger>();
    // Grouping by concrete type would give First, Third, Second; creation order has to hold across
    // types.
    EXPECT_EQ(all, (std::vector<Logger*>{&first, &second, &third}));
    EXPECT_EQ(world.FindObjectOfType<Logger>(), &first);
    // A type whose every member died still answers once a new member comes.
    world.Destroy(second.Owner());
    world.Step(0.0f);
    EXPECT_EQ(world.FindObjectsOfType<Both>().size(), 0u);
    Both& again = Make<Both>("Again");
    EXPECT_EQ(world.FindObjectsOfType<Logger>(), (std::vector<Logger*>{&first, &third, &again}));
    // An inactive object's component is left out unless the argument asks for inactive ones too.
    third.Owner().SetActive(false);
    EXPECT_EQ(world.FindObjectsOfType<Logger>().size(), 2u);
    EXPECT_EQ(world.FindObjectsOfType<Logger>(true).size(), 3u);
    EXPECT_EQ(world.FindObjectOfType<Later>(), nullptr);
}

struct Thing : engine::Object {};

TEST(HandleTest, AHandleOfADestroyedObjectIsNotANewObjectAtTheSameAddress) {
    // Building both objects in the same storage makes the reuse of the address certain, where the
    // heap would leave it to chance. A handle that compared addresses alone would take the new
    // object for the old.
    alignas(Thing) unsigned char place[sizeof(Thing)];
    auto* old = new (place) Thing;
    engine::Handle<Thing> kept(old);
    engine::Handle<Thing> same(old);
    EXPECT_EQ(kept, same);
    old->~Thing();
    auto* fresh = new (place) Thing;
    engine::Handle<Thing> now(fresh);
    EXPECT_EQ(static_cast<void*>(fresh), static_cast<void*>(old));
    EXPECT_FALSE(kept == now);
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(kept, same);  // both name the destroyed one
    fresh->~Thing();
}

}  // namespace
