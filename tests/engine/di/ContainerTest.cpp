/*
 * Exercises the dependency container with small greeter and journal types. Bindings name a
 * contract, a class and a lifetime; resolving then looks in the scope asked and in its parent.
 * Start makes and initialises the singles bound to hook interfaces, and Tick and LateTick reach
 * them afterwards. The journal, shared by the services, records the order of those calls, and the
 * last test ties a scope's life to a scene in a world.
 */
#include "engine/di/Container.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Container;

// The text returned by Greet tells a test which class stands behind the contract.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};
struct Hello : IGreeter {
    std::string Greet() const override { return "hello"; }
};
struct Hi : IGreeter {
    std::string Greet() const override { return "hi"; }
};

// Records hook calls into a shared journal.
struct Journal {
    std::vector<std::string> lines;
};

// Writes a line from the constructor as well as from each hook, so a test can tell when the object
// was made from when it was initialised.
struct HookedService : engine::IInitializable, engine::ITickable, engine::ILateTickable {
    using Inject = engine::Deps<Journal>;
    explicit HookedService(std::shared_ptr<Journal> j) : journal(std::move(j)) {
        journal->lines.push_back("made");
    }
    void Initialize() override { journal->lines.push_back("init"); }
    void Tick() override { journal->lines.push_back("tick"); }
    void LateTick() override { journal->lines.push_back("late"); }
    std::shared_ptr<Journal> journal;
};

struct Second : engine::IInitializable {
    using Inject = engine::Deps<Journal>;
    explicit Second(std::shared_ptr<Journal> j) : journal(std::move(j)) {}
    void Initialize() override { journal->lines.push_back("second init"); }
    std::shared_ptr<Journal> journal;
};

// Takes one dependency of each form: All becomes a list, Maybe a pointer that may be null, Named a
// binding picked by its id, and Container the scope doing the resolving. The constructor
// parameters follow the order of the Deps list.
struct Consumer {
    using Inject =
        engine::Deps<engine::All<IGreeter>, engine::Maybe<Hi>, engine::Named<"Special", IGreeter>, Container>;
    Consumer(std::vector<std::shared_ptr<IGreeter>> all, std::shared_ptr<Hi> hi,
             std::shared_ptr<IGreeter> special, Container& scope)
        : all(std::move(all)), hi(std::move(hi)), special(std::move(special)), scope(&scope) {}
    std::vector<std::shared_ptr<IGreeter>> all;
    std::shared_ptr<Hi> hi;
    std::shared_ptr<IGreeter> special;
    // Not owned, so the container must outlive the consumer.
    Container* scope;
};

TEST(ContainerTest, ListsKeepBindingOrderAndNamedBindingsStayOutOfThem) {
    Container app;
    app.Bind<IGreeter>().To<Hello>().AsSingle();
    Container scene(&app);
    scene.Bind<IGreeter>().To<Hi>().AsSingle();
    scene.Bind<IGreeter>().WithId("Special").To<Hi>().AsSingle();
    // Consumer itself is not bound; Instantiate builds it directly and fills its arguments from
    // the scene scope. The parent's Hello comes first in the list, then the scene's own Hi.
    auto consumer = scene.Instantiate<Consumer>();
    ASSERT_EQ(consumer->all.size(), 2u);
    EXPECT_EQ(consumer->all[0]->Greet(), "hello");
    EXPECT_EQ(consumer->all[1]->Greet(), "hi");
    EXPECT_EQ(consumer->hi, nullptr);  // bound only as IGreeter
    ASSERT_NE(consumer->special, nullptr);
    // Both are of class Hi, but the named binding keeps a single of its own.
    EXPECT_NE(consumer->special, consumer->all[1]);
    EXPECT_EQ(consumer->scope, &scene);
    // For an unknown id the Try form returns null, while the plain form throws.
    EXPECT_EQ(scene.TryResolveId<IGreeter>("Other"), nullptr);
    EXPECT_THROW(scene.ResolveId<IGreeter>("Other"), engine::ResolveError);
}

TEST(ContainerTest, SingleTransientAndInstanceLifetimes) {
    Container app;
    auto instance = std::make_shared<Hello>();
    app.Bind<Hello>().FromInstance(instance);
    app.Bind<IGreeter, Hi>().To<Hi>().AsSingle();
    app.Bind<Journal>().To<Journal>().AsTransient();
    EXPECT_EQ(app.Resolve<Hello>(), instance);
    // One single shared by all contracts of its binding.
    EXPECT_EQ(app.Resolve<IGreeter>().get(), static_cast<IGreeter*>(app.Resolve<Hi>().get()));
    // Both temporary pointers live until the comparison is done, so the second object cannot reuse
    // the first one's address.
    EXPECT_NE(app.Resolve<Journal>(), app.Resolve<Journal>());
    EXPECT_THROW(app.Resolve<Consumer>(), engine::ResolveError);
    EXPECT_EQ(app.TryResolve<Consumer>(), nullptr);
}

TEST(ContainerTest, AClassAskedForByItsTypeComesFromItsOwnBinding) {
    Container app;
    app.Bind<IGreeter>().To<Hello>().AsSingle();
    Container scene(&app);
    // The named Hi is bound before the unnamed one, so a lookup that took the first binding of
    // that class would return the wrong object. The last Hi check below guards against this.
    scene.Bind<IGreeter>().WithId("Special").To<Hi>().AsSingle();
    scene.Bind<IGreeter>().To<Hi>().AsTransient();
    // Holding on to this pointer keeps its address taken, which makes the comparison with a later
    // transient meaningful.
    const auto hi = scene.ResolveClass<IGreeter>(typeid(Hi));
    ASSERT_NE(hi, nullptr);
    EXPECT_EQ(hi->Greet(), "hi");
    EXPECT_NE(scene.ResolveClass<IGreeter>(typeid(Hi)), hi) << "a transient makes a new one";
    EXPECT_NE(scene.ResolveClass<IGreeter>(typeid(Hi)), scene.ResolveId<IGreeter>("Special"));
    EXPECT_EQ(scene.ResolveClass<IGreeter>(typeid(Hello)), app.Resolve<IGreeter>()) << "found in the parent";
    EXPECT_EQ(scene.ResolveClass<IGreeter>(typeid(Journal)), nullptr);
}

TEST(ContainerTest, HookSinglesAreMadeAtStartAndInitialisedInBindingOrder) {
    Container app;
    auto journal = std::make_shared<Journal>();
    app.Bind<Journal>().FromInstance(journal);
    // Second is bound ahead of HookedService, which is why "second init" comes before "init" in
    // the journal.
    app.Bind<Second, engine::IInitializable>().To<Second>().AsSingle();
    app.Bind<HookedService, engine::IInitializable, engine::ITickable, engine::ILateTickable>()
        .To<HookedService>()
        .AsSingle();
    app.Bind<Hello>().To<Hello>().AsSingle();  // no hook: stays unmade
    EXPECT_TRUE(journal->lines.empty());
    app.Start();
    app.Tick();
    app.LateTick();
    // "made" comes before "second init": the hook singles are all constructed before the first of
    // them is initialised.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"made", "second init", "init", "tick", "late"}));
}

// Scene singles are made anew with each scene; application singles and hooks live on.
TEST(ContainerTest, SceneScopesEndWithTheirSceneWhileApplicationHooksGoOn) {
    engine::World world;
    auto journal = std::make_shared<Journal>();
    world.AppScope().Bind<Journal>().FromInstance(journal);
    world.AppScope().Bind<HookedService, engine::ITickable>().To<HookedService>().AsSingle();
    world.AppScope().Start();
    std::vector<std::shared_ptr<IGreeter>> seen;
    // Runs for each load of "S". It makes a new scope under the application scope, starts it,
    // notes the greeter it resolved, and hands the scope to the scene, which owns it from then on.
    world.RegisterScene("S", [&](engine::Scene& scene) {
        auto scope = std::make_unique<Container>(&world.AppScope(), "S");
        scope->Bind<IGreeter>().To<Hello>().AsSingle();
        scope->Start();
        seen.push_back(scope->Resolve<IGreeter>());
        scene.SetScope(std::move(scope));
    });
    world.LoadScene("S");
    world.Step(0.02f);
    // Only a weak pointer is kept and the list is cleared, because a strong one left in seen would
    // keep the greeter alive and hide whether the old scope had gone.
    std::weak_ptr<IGreeter> first = seen[0];
    seen.clear();
    world.LoadScene("S");
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_TRUE(first.expired());
    ASSERT_EQ(seen.size(), 1u);
    // One step in the first scene and two in the second give three ticks, so the application's
    // service neither missed the change of scene nor ticked twice in a step.
    EXPECT_EQ(std::count(journal->lines.begin(), journal->lines.end(), "tick"), 3);
    EXPECT_EQ(world.AppScope().Resolve<HookedService>(), world.AppScope().Resolve<HookedService>());
}

}  // namespace
