/*
 * Checks the rules that turn a prefab's name into its kind, and the kind into the composers run on
 * an instance. The plain tests cover kind names, name matching and layers. The dispatch fixture
 * fills the shared composer slots with recorders, which show what the store calls and in what
 * order. No template is loaded there: the store is handed a name and a ready object, so the name
 * alone decides.
 */
#include "core/prefabs/GamePrefabTypeName.h"
#include "core/prefabs/Layers.h"
#include "core/prefabs/PrefabKind.h"
#include "engine/scene/World.h"
#include "tests/core/prefabs/PrefabWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwell::core {
namespace {

using T = GamePrefabType;

TEST(PrefabKindTest, KindNamesAreTheDeclaredSpellingsInNumberOrder) {
    EXPECT_EQ(GamePrefabTypeName(T::Resource), "Resource");
    EXPECT_EQ(GamePrefabTypeName(T::PlayerUnitActor), "PlayerUnitActor");
    // Label parsing is exact, so this spelling has to stay in step with the labels in the content.
    EXPECT_EQ(GamePrefabTypeName(T::Enviroment), "Enviroment");
    EXPECT_EQ(GamePrefabTypeName(T::Collectable), "Collectable");
    // Walks the numbers from 0 to GamePrefabTypeCount - 1, so the kinds must be numbered without
    // gaps; a kind whose name does not parse back to itself fails here.
    for (int i = 0; i < GamePrefabTypeCount; ++i) {
        const auto type = static_cast<T>(i);
        EXPECT_EQ(ParseGamePrefabType(GamePrefabTypeName(type)), type);
    }
    EXPECT_EQ(ParseGamePrefabType("unitActor"), std::nullopt);  // labels are exact
}

// The dot keeps kinds apart: ".UnitActor" does not occur in "PlayerCyberPunk.PlayerUnitActor",
// though "UnitActor" does. One name may hold several kinds, as Droid.unitActor.weapon does, so the
// order of asking matters where a single kind has to win.
TEST(PrefabKindTest, TheKindIsADotAndTheKindNameAnywhereInTheNameIgnoringCase) {
    const struct {
        const char* name;
        T type;
        bool is;
    } cases[] = {
        {"600.money", T::Money, true},
        {"Coin.MONEY", T::Money, true},
        {"Droid.unitActor", T::UnitActor, true},
        {"PlayerCyberPunk.PlayerUnitActor", T::PlayerUnitActor, true},
        {"PlayerCyberPunk.PlayerUnitActor", T::UnitActor, false},
        {"Pistol.weapon(Clone)", T::Weapon, true},
        {"Droid.unitActor.weapon", T::Weapon, true},
        {"Pistol_Ammo_Box.ammo", T::Ammo, true},
        {"money", T::Money, false},
        {"Money.gems", T::Money, false},
        {"Rock.GameObjectX", T::GameObject, true},  // containment, not a suffix test
        {"", T::Resource, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPrefabType(c.name, c.type), c.is) << c.name << " as " << GamePrefabTypeName(c.type);
    }
}

TEST(PrefabKindTest, LayersKeepTheirNumbersAndNameTheirTags) {
    EXPECT_EQ(static_cast<int>(Layers::UI), 5);
    EXPECT_EQ(static_cast<int>(Layers::Player), 19);
    EXPECT_EQ(static_cast<int>(Layers::Collectable), 22);
    EXPECT_EQ(static_cast<int>(Layers::Snapshot), 31);
    EXPECT_EQ(LayerName(Layers::Enemy), "Enemy");
    EXPECT_EQ(LayerName(Layers::Floor), "Floor");
    EXPECT_EQ(LayerAndTagsConstants::TagCameraMain, "MainCamera");

    engine::World world;
    engine::GameObject& root = world.CreateGameObject("Crate");
    engine::GameObject& lid = root.CreateChild("Lid");
    lid.SetActive(false);
    // Hinge sits below the inactive Lid, so a walk that skipped inactive objects would leave it on
    // its old layer.
    engine::GameObject& hinge = lid.CreateChild("Hinge");
    SetLayersRecursively(root, Layers::Damageable);
    EXPECT_EQ(root.Layer(), 17);
    EXPECT_EQ(hinge.Layer(), 17);  // inactive descendants too
}

// The dispatch, with every composer slot recording its calls.
class DispatchTest : public ::testing::Test {
protected:
    testing::PrefabWorld fixture;
    std::vector<std::string> calls;

    void SetUp() override {
        // Each recorder keeps its own copy of the name, since the parameter is gone by the time a
        // slot is called. The return type is spelled out because the lambda would otherwise return
        // a copy instead of the same object.
        auto record = [this](std::string name) {
            return [this, name](engine::GameObject& o, engine::Container& scope) -> engine::GameObject& {
                EXPECT_EQ(&scope, fixture.scene->Scope());
                calls.push_back(name);
                return o;
            };
        };
        // This same object is bound in the scene scope, so filling its slots here reaches the
        // store.
        EntityComposers& c = *fixture.composers;
        c.AsResource = record("AsResource");
        c.AsMoney = record("AsMoney");
        c.AsExplosive = record("AsExplosive");
        c.AsWeapon = record("AsWeapon");
        c.AsProjectile = record("AsProjectile");
        c.AsUnitActor = record("AsUnitActor");
        c.AsEnemy = record("AsEnemy");
        c.AsPlayer = record("AsPlayer");
        c.AsGameObject = record("AsGameObject");
        c.AsObjective = record("AsObjective");
        c.AsTerrain = record("AsTerrain");
        c.AsPlayerController = record("AsPlayerController");
        c.AsCamera = record("AsCamera");
        // Filled although no case below expects it, so that an unwanted call for
        // Health.collectable would show up.
        c.AsCollectable = record("AsCollectable");
    }
};

// Droid.unitActor.weapon holds two kinds and shows the order: weapon is tested before unit actor,
// so AsWeapon runs alone. Actors get two composers, the shared AsUnitActor first and then AsEnemy
// or AsPlayer. An empty list means that no composer runs for that kind.
TEST_F(DispatchTest, TheFirstKindInTestOrderDecidesTheComposers) {
    const struct {
        const char* name;
        std::vector<std::string> composers;
    } cases[] = {
        {"Metal.resource", {"AsResource"}},
        {"600.money", {"AsMoney"}},
        {"RDX.explosive", {"AsExplosive"}},
        {"Droid.unitActor", {"AsUnitActor", "AsEnemy"}},
        {"PlayerCyberPunk.PlayerUnitActor", {"AsUnitActor", "AsPlayer"}},
        {"Droid.unitActor.weapon", {"AsWeapon"}},
        {"Bullet.projectile", {"AsProjectile"}},
        {"City.enviroment", {}},
        {"WoodenCrate.gameObject", {"AsGameObject"}},
        {"Wave.objective", {"AsObjective"}},
        {"Floor.terrain", {"AsTerrain"}},
        {"Auto.playerController", {"AsPlayerController"}},
        {"TopDown.camera", {"AsCamera"}},
        {"Pistol_Ammo_Box.ammo", {}},
        {"One.gems", {}},
        {"Wooden.chest", {}},
        {"HitSpark.particles", {}},
        {"Health.collectable", {}},
    };
    // One object can serve all the cases because the recorders add nothing to it; the call list,
    // in contrast, has to be cleared for each case.
    engine::GameObject& object = fixture.world.CreateGameObject("Instance");
    for (const auto& c : cases) {
        calls.clear();
        EXPECT_EQ(&fixture.Store().CreateGameObjectWithComponents(c.name, object), &object);
        EXPECT_EQ(calls, c.composers) << c.name;
    }
}

TEST_F(DispatchTest, EmptySlotsLeaveTheInstanceAsMade) {
    *fixture.composers = EntityComposers{};
    // This name would run AsUnitActor and AsEnemy; with the slots emptied both must be skipped,
    // the same object returned and no component added.
    engine::GameObject& object = fixture.world.CreateGameObject("Droid.unitActor(Clone)");
    EXPECT_EQ(&fixture.Store().CreateGameObjectWithComponents("Droid.unitActor", object), &object);
    EXPECT_EQ(object.ComponentCount(), 0u);
}

}  // namespace
}  // namespace tarnwell::core
