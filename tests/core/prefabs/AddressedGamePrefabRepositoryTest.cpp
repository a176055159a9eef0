// The addressed template store over a content folder written by the test: every call loads for
// itself and answers on a later frame, collectables are composed, names are exact keys, and
// failures reach the caller's request without a log line.

#include "core/prefabs/AddressedGamePrefabRepository.h"
#include "engine/log/Log.h"
#include "tests/core/prefabs/PrefabWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwell::core {
namespace {

using Object = engine::Handle<engine::GameObject>;

// Inside a frame, after the asset store has served its loads: the parent goes at the end of this
// frame, before the template arrives in the next.
engine::Task AskThenDestroyParent(AddressedGamePrefabRepository& store, engine::World& world,
                                  engine::GameObject& parent, AddressedObject& out) {
    // Waiting here puts the request behind this frame's deliveries. Asked earlier, the template
    // might be served while the parent still exists, and the failure under test would not occur.
    co_await engine::NextFrame();
    // The request is made while the parent is alive and is destroyed right after. The result goes
    // through a reference, so the caller's variable must live until this task has run.
    out = store.GetPrefabInstance("Pistol.weapon", glm::vec3(0), glm::quat(1, 0, 0, 0), &parent);
    world.Destroy(parent);
}

// Gives each test its own content folder, a running PrefabWorld over it and composers that merely
// record their calls. SetUp writes the templates first, then swaps the composers and binds the
// store, and starts the world last, so the tests meet a complete setup.
class AddressedGamePrefabRepositoryTest : public ::testing::Test {
protected:
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("tarnwell-addressed-" + std::to_string(std::random_device{}()));
    std::unique_ptr<testing::PrefabWorld> fixture;
    std::vector<std::string> composed;  // "<composer> <object>" in call order
    engine::LogCapture capture;

    void SetUp() override {
        // Logging is switched on so that a test expecting no lines cannot pass just because
        // nothing was being logged.
        engine::Log::SetEnabled(true);
        Write("Prefabs/A/HealthPowerup.Collectable", R"({"name": "HealthPowerup.Collectable",
              "labels": ["Collectable"], "position": [0, 0.25, 0]})");
        Write("Prefabs/A/RDX.explosive", R"({"name": "RDX.explosive", "labels": ["Explosive"]})");
        Write("Prefabs/A/Pistol.weapon", R"({"name": "Pistol.weapon", "labels": ["Weapon"]})");
        Write("Prefabs/A/Rifle.weapon", R"({"name": "Rifle.weapon", "labels": ["Weapon"]})");
        Write("Prefabs/A/Droid.unitActor", R"({"name": "Droid.unitActor", "labels": ["UnitActor"]})");
        fixture = std::make_unique<testing::PrefabWorld>(root);
        EntityComposers& c = *fixture->composers;
        // These replace the composers in the world, so tests can see which ones ran and in what
        // order without the components a real composer would add.
        c.AsCollectable = Recorder("AsCollectable");
        c.AsExplosive = Recorder("AsExplosive");
        c.AsWeapon = Recorder("AsWeapon");
        c.AsUnitActor = Recorder("AsUnitActor");
        c.AsEnemy = Recorder("AsEnemy");
        // Bound once under the interface and the class as a single instance, so each Store() call
        // reaches the same object and its load count adds up across calls.
        fixture->scene->Scope()
            ->Bind<IAddressedGamePrefabRepository, AddressedGamePrefabRepository>()
            .To<AddressedGamePrefabRepository>()
            .AsSingle();
        fixture->Start();
    }
    void TearDown() override {
        // The world and its asset store go before the folder they read from is deleted.
        fixture.reset();
        std::filesystem::remove_all(root);
    }

    // Appends ".prefab.json" to the path, so "Prefabs/A/Pistol.weapon" becomes the file
    // Pistol.weapon.prefab.json, while tests ask for the plain name.
    void Write(const std::string& path, const std::string& json) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / (path + ".prefab.json")) << json;
    }
    // Builds a composer that notes its name and the object's, such as "AsWeapon
    // Rifle.weapon(Clone)", and hands the object back unchanged. It captures this test, so it must
    // not be called after the test object is gone.
    EntityComposer Recorder(std::string name) {
        return [this, name](engine::GameObject& o, engine::Container&) -> engine::GameObject& {
            composed.push_back(name + " " + o.Name());
            return o;
        };
    }
    // Resolves through the scene's scope on every call, so it must not be used once a test has
    // removed that scope.
    AddressedGamePrefabRepository& Store() {
        return *fixture->scene->Scope()->Resolve<AddressedGamePrefabRepository>();
    }
    GamePrefabRepository& Cached() { return fixture->Store(); }

    /// Steps frames until the request is answered; its result (rethrowing a failure).
    template <class T>
    const T& Await(const AssetRequest<T>& request) {
        // Stops after 20 steps, so a request that is never answered ends as a failed expectation
        // and not as an endless loop. Callers copy the result, because the request passed in is
        // often a temporary.
        for (int i = 0; i < 20 && !request.IsDone(); ++i) fixture->world.Step(0.02f);
        EXPECT_TRUE(request.IsDone());
        return request.Result();
    }
    template <class T>
    std::string FailureOf(const AssetRequest<T>& request) {
        // Turns a failed request into its message. The marker text below stands for success, so a
        // test can demand an exact message or merely any result other than the marker.
        try {
            (void)Await(request);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<no failure>";
    }
};

TEST_F(AddressedGamePrefabRepositoryTest, CollectablesAreComposedHereAndNotByTheTemplateStore) {
    const AddressedObject request = Store().GetGameObject("HealthPowerup.Collectable");
    EXPECT_FALSE(request.IsDone());  // never inside the call
    const Object made = Await(request);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Name(), "HealthPowerup.Collectable(Clone)");
    EXPECT_EQ(made->GetTransform().Position(), glm::vec3(0, 0.25f, 0));  // the template's own pose
    EXPECT_EQ(composed, std::vector<std::string>{"AsCollectable HealthPowerup.Collectable(Clone)"});

    // Cleared so that the empty check below covers the cached store alone. Loading and
    // instantiating the same template there runs no composer.
    composed.clear();
    fixture->Run(Cached().LoadAssetAsync("HealthPowerup.Collectable"));
    ASSERT_NE(Cached().GetGameObject("HealthPowerup.Collectable"), nullptr);
    EXPECT_TRUE(composed.empty());
}

TEST_F(AddressedGamePrefabRepositoryTest, EveryCallLoadsAgainAndNoLoadIsGivenBack) {
    // Starting the world may already hold loads, so the later counts are measured against this
    // number.
    const size_t held = fixture->assets->HeldLoadCount();
    const AddressedObject first = Store().GetPrefabInstance("Pistol.weapon");
    // Asked before the first request is awaited, so two loads of the same template are under way
    // together. They must not be merged: each brings its own object and its own held load.
    const AddressedObject second = Store().GetPrefabInstance("Pistol.weapon");
    const Object a = Await(first);
    const Object b = Await(second);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_TRUE(composed.empty());  // a plain instance is not composed
    EXPECT_EQ(Store().LoadCount(), 2u);
    EXPECT_EQ(fixture->assets->HeldLoadCount(), held + 2);
    // Even asking for a name loads the template, which raises the held count from two to three
    // above the start.
    EXPECT_EQ(Await(Store().GetPrefabName("Pistol.weapon")), "Pistol.weapon");
    EXPECT_EQ(fixture->assets->HeldLoadCount(), held + 3);
}

TEST_F(AddressedGamePrefabRepositoryTest, PlacementParentsAndTheCollectableFlag) {
    const glm::vec3 at(4, 0, 2);
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The last argument marks the object as collectable. It adds AsCollectable after the weapon's
    // own composer and does not replace it, so the order of the two entries matters.
    const Object loose = Await(Store().GetGameObject("Rifle.weapon", at, turned, true));
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->Parent(), nullptr);
    EXPECT_NEAR(glm::distance(loose->GetTransform().Position(), at), 0.0f, 1e-5f);
    EXPECT_EQ(composed, (std::vector<std::string>{"AsWeapon Rifle.weapon(Clone)",
                                                  "AsCollectable Rifle.weapon(Clone)"}));

    engine::GameObject& holder = fixture->world.CreateGameObject("Holder", fixture->scene);
    const Object child = Await(Store().GetGameObject("Rifle.weapon", at, turned, &holder));
    ASSERT_TRUE(child);
    EXPECT_EQ(child->Parent(), &holder);

    const Object placed = Await(Store().GetPrefabInstance("Pistol.weapon", at, turned, &holder));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->Parent(), &holder);

    // A parent gone before the template arrives: the call fails and makes nothing.
    engine::GameObject& doomed = fixture->world.CreateGameObject("Doomed", fixture->scene);
    // Counted with Doomed already in the scene. Its removal must bring the count to one less; an
    // orphan left at the root would bring it back to this number.
    const size_t roots = fixture->scene->RootCount();
    AddressedObject orphan;
    fixture->world.Tasks().Start(AskThenDestroyParent(Store(), fixture->world, doomed, orphan));
    // The variable still holds an empty request when it is passed in. Because it is passed by
    // reference, the wait sees the real request as soon as the task stores it during a step.
    EXPECT_EQ(FailureOf(orphan), "The parent of Pistol.weapon was destroyed before it loaded");
    EXPECT_EQ(fixture->scene->RootCount(), roots - 1);
}

TEST_F(AddressedGamePrefabRepositoryTest, ExplosivesNeedTheExactKeyAndTheKindArgumentChangesNothing) {
    const Object rdx =
        Await(Store().InstantiateExplosive("RDX.explosive", glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0)));
    ASSERT_TRUE(rdx);
    EXPECT_EQ(composed, std::vector<std::string>{"AsExplosive RDX.explosive(Clone)"});
    // "DX.explosive" is the tail of an existing name, so a lookup by partial match would find
    // RDX.explosive and wrongly succeed.
    EXPECT_NE(FailureOf(Store().InstantiateExplosive("DX.explosive", glm::vec3(0), glm::quat(1, 0, 0, 0))),
              "<no failure>");

    // None of these kinds fits a droid, yet the composers are the same each time: they follow from
    // the template and not from the argument.
    for (GamePrefabType kind : {GamePrefabType::Weapon, GamePrefabType::Money, GamePrefabType::Collectable}) {
        composed.clear();
        const Object droid = Await(Store().GetGameObject("Droid.unitActor", kind));
        ASSERT_TRUE(droid);
        EXPECT_EQ(composed, (std::vector<std::string>{"AsUnitActor Droid.unitActor(Clone)",
                                                      "AsEnemy Droid.unitActor(Clone)"}));
    }
}

TEST_F(AddressedGamePrefabRepositoryTest, FailedLoadsAndComposersFailTheRequestWithoutALogLine) {
    const size_t roots = fixture->scene->RootCount();
    const std::string missing = FailureOf(Store().GetGameObject("Nothing.weapon"));
    EXPECT_NE(missing.find("Nothing.weapon"), std::string::npos) << missing;
    EXPECT_NE(FailureOf(Store().GetPrefabName("pistol.weapon")), "<no failure>");  // keys are exact
    // No template carries this label. The listing fails in that case and does not come back empty,
    // so callers must be ready for an exception.
    EXPECT_NE(FailureOf(Store().GetPrefabNamesOfType(GamePrefabType::Money)), "<no failure>");
    EXPECT_EQ(fixture->scene->RootCount(), roots);
    // The asset store may log its own trouble. Any line without that prefix would mean the failure
    // was reported twice, once in the log and once to the caller.
    for (const engine::LogLine& line : capture.Lines()) {
        EXPECT_EQ(line.text.rfind("AssetStore: ", 0), 0u) << "a line of the store's own: " << line.text;
    }

    // Swapped after the world has started, so this also shows that the composer is looked up when
    // an object is made. The exception's text must reach the request unchanged.
    fixture->composers->AsWeapon = [](engine::GameObject&, engine::Container&) -> engine::GameObject& {
        throw std::runtime_error("no WeaponSettings");
    };
    EXPECT_EQ(FailureOf(Store().GetGameObject("Pistol.weapon")), "no WeaponSettings");
}

TEST_F(AddressedGamePrefabRepositoryTest, KindListingsLoadTheLabelAndMakeElementsOnlyWhenAsked) {
    const auto names = Await(Store().GetPrefabNamesOfType(GamePrefabType::Weapon));
    ASSERT_EQ(names.Count(), 2u);
    EXPECT_EQ(names.At(0).Result(), "Pistol.weapon");  // delivery order
    EXPECT_EQ(names.At(1).Result(), "Rifle.weapon");

    const size_t roots = fixture->scene->RootCount();
    const auto instances = Await(Store().GetPrefabInstancesOfType(GamePrefabType::Weapon));
    // The listing has loaded the templates but made no objects. At(0) makes the first one, already
    // done without a further step, and the root count rises by one.
    EXPECT_EQ(fixture->scene->RootCount(), roots);
    const AddressedObject pistol = instances.At(0);
    ASSERT_TRUE(pistol.IsDone());
    EXPECT_EQ(pistol.Result()->Name(), "Pistol.weapon(Clone)");
    EXPECT_EQ(fixture->scene->RootCount(), roots + 1);
    EXPECT_TRUE(composed.empty());

    // Entities: each element loads its template once more and is given once composed.
    const auto weapons = Await(Store().GetGameObjectsOfType(GamePrefabType::Weapon));
    // Taken after the listing was answered, so the one extra load counted below belongs to the
    // element alone.
    const size_t loads = Store().LoadCount();
    const AddressedObject rifle = weapons.At(1);
    EXPECT_FALSE(rifle.IsDone());
    ASSERT_TRUE(Await(rifle));
    EXPECT_EQ(Store().LoadCount(), loads + 1);
    EXPECT_EQ(composed, std::vector<std::string>{"AsWeapon Rifle.weapon(Clone)"});
}

TEST_F(AddressedGamePrefabRepositoryTest, ALoadOutlivingTheStoresScopeFailsAndTouchesNothing) {
    const auto weapons = Await(Store().GetPrefabNamesOfType(GamePrefabType::Weapon));
    const AddressedObject late = Store().GetGameObject("Pistol.weapon");
    // No frame is stepped between the request and this line, so its load is still pending when the
    // scope ends.
    fixture->scene->SetScope(nullptr);  // the scene's services end before the asset store delivers
    EXPECT_EQ(FailureOf(late), "The scope of the addressed template store ended during a load");
    // The list was answered while the scope existed, but its elements are worked out when asked
    // for, so they fail now too.
    EXPECT_NE(FailureOf(weapons.At(0)), "<no failure>");
    EXPECT_TRUE(composed.empty());
}

}  // namespace
}  // namespace tarnwell::core
