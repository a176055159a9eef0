// The slot inventory and the wielded item objects on the player's character from its template:
// where added items go, the timing of a wield, placement at the hand bone with its fallbacks,
// persistence, use and the orphan clean-up of a pick-up.

#include "actors/UnitActor.h"
#include "core/commands/ICommand.h"
#include "core/contracts/inventory/ICollectable.h"
#include "core/events/payloads/InventoryItemEventPayload.h"
#include "core/prefabs/Layers.h"
#include "inventory/items/InventoryItem.h"
#include "tests/inventory/ArmedWorld.h"

#include <gtest/gtest.h>

namespace tarnwell::inventory::testing {
namespace {

// Owner().Find follows this path to the right hand. The wield test compares the object it finds
// with the wielded item's parent by address, so a bone renamed in the player's template fails
// there.
constexpr const char* kHandPath = "Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_R/Shoulder_R/Elbow_R/Hand_R";

// gtest builds a new fixture for each test, so slots, recorded events and log lines do not carry
// over from one test to the next. log is built after armed and destroyed before it.
class InventoryTest : public ::testing::Test {
protected:
    ArmedWorld armed;
    engine::LogCapture log;

    // The index is not checked, so a test has to stay within the character's slots. The caller
    // shares ownership, which lets a slot outlive a later Init that gives the inventory a new
    // list.
    std::shared_ptr<core::IInventorySlot> Slot(Inventory& inventory, int index) {
        return inventory.InventorySlots()[static_cast<size_t>(index)];
    }
    std::shared_ptr<InventoryItem> Plain(const std::string& key) {
        auto item = std::make_shared<InventoryItem>(armed.configs->GetConfigFor(key));
        item->SetPrefabName(key);
        return item;
    }
};

// The first two rifles go in through the slots themselves, which fixes who sits where;
// AddInventoryItem would pick the slot on its own. An added weapon then meets one of three ends:
// an empty slot takes it whole, a rifle in hand empties it, or it finds no taker and gets the
// lowest empty slot.
TEST_F(InventoryTest, AddedItemsStackIntoTheActiveSlotFirstElseTheLowestEmptySlot) {
    Inventory& inventory = armed.Character();
    // Both rifles fire the same rounds, so either slot could take a third rifle.
    ASSERT_TRUE(Slot(inventory, 0)->Add(armed.Weapon("Rifle.weapon", "RifleShell.ammo", 5)));
    ASSERT_TRUE(Slot(inventory, 1)->Add(armed.Weapon("SlowRifle.weapon", "RifleShell.ammo", 5)));
    inventory.ActiveSlotChange(Slot(inventory, 1));
    armed.heard.clear();

    // Neither rifle is in hand yet, so neither can load the third one's rounds: both pass it on
    // and it takes the empty slot, its rounds with it.
    auto third = armed.Weapon("Rifle.weapon", "RifleShell.ammo", 7);
    EXPECT_TRUE(inventory.AddInventoryItem(third));
    EXPECT_EQ(Slot(inventory, 1)->Item()->PrefabName(), "SlowRifle.weapon");
    EXPECT_EQ(Slot(inventory, 2)->Item(), third);
    EXPECT_EQ(third->CurrentAmmunition()->OrdnanaceCount(), 7);
    ASSERT_EQ(armed.Count(core::EventType::OnAddedInventoryItem), 1);
    const auto* added =
        dynamic_cast<const core::InventoryItemEventPayload*>(armed.heard.back().payload.get());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Slot, Slot(inventory, 2));
    EXPECT_EQ(added->Item, third);

    // In hand, a rifle loads what its magazine holds and takes a weapon it empties.
    inventory.ActiveSlotChange(Slot(inventory, 0));
    armed.Steps(2);
    ASSERT_TRUE(Slot(inventory, 0)->Item()->GameObject());
    // With slot 2 free again the fourth rifle would have a place to go. That the slot stays empty
    // and the fourth rifle's count falls from 2 to 0 shows its rounds went into the rifle in hand.
    Slot(inventory, 2)->Clear();
    auto fourth = armed.Weapon("Rifle.weapon", "RifleShell.ammo", 2);
    EXPECT_TRUE(inventory.AddInventoryItem(fourth));
    EXPECT_EQ(fourth->CurrentAmmunition()->OrdnanaceCount(), 0);
    EXPECT_TRUE(Slot(inventory, 2)->IsEmpty());

    // A weapon nobody takes goes to the lowest empty slot, not to an active empty one.
    inventory.Init(
        {std::make_shared<InventorySlot>(), Slot(inventory, 0), std::make_shared<InventorySlot>()});
    // Slot(inventory, 0) was read before Init ran, so the old first slot with its rifle now sits
    // at index 1 between two new empty slots. The rifle does not take sniper rounds, and the
    // sniper goes to index 0 although index 2 is active.
    inventory.ActiveSlotChange(Slot(inventory, 2));
    EXPECT_TRUE(inventory.AddInventoryItem(armed.Weapon("Sniper.weapon", "SniperShell.ammo", 3)));
    EXPECT_EQ(Slot(inventory, 0)->Item()->PrefabName(), "Sniper.weapon");
    EXPECT_FALSE(Slot(inventory, 0)->Item()->GameObject());
}

// The character has two slots here. Three weapons with three different kinds of rounds rule out
// merging, so the third one must be refused for lack of space: the call returns false, logs a line
// and raises no added event.
TEST_F(InventoryTest, AFullInventoryRefusesQuietlyAndStocksGoToTheSave) {
    Inventory& inventory = armed.Character("PlayerCyberPunk.PlayerUnitActor", 2);
    ASSERT_TRUE(inventory.AddInventoryItem(armed.Weapon("Pistol.weapon", "PistolShell.ammo", 5)));
    ASSERT_TRUE(inventory.AddInventoryItem(armed.Weapon("Sniper.weapon", "SniperShell.ammo", 5)));
    armed.heard.clear();

    EXPECT_FALSE(inventory.AddInventoryItem(armed.Weapon("Rifle.weapon", "RifleShell.ammo", 5)));
    EXPECT_TRUE(log.ContainsPart("No available space."));
    EXPECT_EQ(armed.Count(core::EventType::OnAddedInventoryItem), 0);

    // A stock of rounds needs no slot: it is accepted with both slots taken, and the save receives
    // the same object, not a copy. It raises no added event either.
    auto stock = std::make_shared<OrdnanaceInventoryItem>("RifleShell.ammo", 10,
                                                          armed.configs->GetConfigFor("RifleShell.ammo"));
    EXPECT_TRUE(inventory.AddInventoryItem(stock));
    ASSERT_EQ(armed.save->added.size(), 1u);
    EXPECT_EQ(armed.save->added[0], stock);
    EXPECT_EQ(armed.Count(core::EventType::OnAddedInventoryItem), 0);
}

// The slot change itself is announced at once, while the object in the hand appears in the next
// fixed step. Code that chooses a slot must therefore not expect GameObject() to be set when
// ActiveSlotChange returns.
TEST_F(InventoryTest, AWieldComesOneFixedStepAfterTheSlotChangeAtTheHandBone) {
    Inventory& inventory = armed.Character();
    ASSERT_TRUE(inventory.AddInventoryItem(armed.Weapon("Rifle.weapon", "RifleShell.ammo", 5)));
    armed.heard.clear();
    const auto slot = Slot(inventory, 0);

    inventory.ActiveSlotChange(slot);
    EXPECT_EQ(armed.Count(core::EventType::OnInventoryActiveSlotChanged), 1);
    EXPECT_FALSE(slot->Item()->GameObject());
    armed.Steps(1);
    ASSERT_TRUE(slot->Item()->GameObject());
    EXPECT_EQ(armed.Count(core::EventType::InventoryItemWielded), 1);
    engine::GameObject& rifle = *slot->Item()->GameObject();
    ASSERT_NE(rifle.Parent(), nullptr);
    EXPECT_EQ(rifle.Parent(), inventory.Owner().Find(kHandPath));
    EXPECT_EQ(rifle.Tag(), "Player");
    EXPECT_TRUE(rifle.GetComponent<WeaponInventoryGameObject>()->IsWielding());

    // Choosing the active slot again makes a fresh object one fixed step later.
    const engine::Handle<engine::GameObject> first = &rifle;
    inventory.ActiveSlotChange(slot);
    EXPECT_FALSE(slot->Item()->GameObject());
    armed.Steps(1);
    // The handle turns false once its object is destroyed. The reference rifle gives no such sign
    // and must not be used from here on.
    EXPECT_FALSE(first);
    ASSERT_TRUE(slot->Item()->GameObject());
    EXPECT_EQ(armed.Count(core::EventType::InventoryItemWielded), 2);

    // Two changes before the wield leave one object in the hand.
    inventory.ActiveSlotChange(slot);
    inventory.ActiveSlotChange(slot);
    armed.Steps(2);
    EXPECT_EQ(inventory.Owner().Find(kHandPath)->GetComponentsInChildren<WeaponInventoryGameObject>().size(),
              1u);

    // No slot: put away, no event.
    const int changes = armed.Count(core::EventType::OnInventoryActiveSlotChanged);
    // A null slot is a valid choice and means empty hands: the active slot becomes null and the
    // object goes, while the item stays in its slot.
    inventory.ActiveSlotChange(nullptr);
    armed.Steps(1);
    EXPECT_EQ(inventory.ActiveInventorySlot(), nullptr);
    EXPECT_FALSE(slot->Item()->GameObject());
    EXPECT_EQ(armed.Count(core::EventType::OnInventoryActiveSlotChanged), changes);
}

TEST_F(InventoryTest, PlacementFallsBackToTheKindDefaultAndFailsWithItsOwnMessage) {
    struct Case {
        std::map<std::string, glm::vec3> map;
        std::string name;
        glm::vec3 expected;
    };
    const glm::vec3 own(1, 2, 3);
    const glm::vec3 fallback(4, 5, 6);
    // In turn: the exact key wins over the default, the kind's default stands in for a missing
    // key, and a third part in the name does not alter the kind, so Pistol.weapon.extra still ends
    // at Default.weapon.
    for (const Case& c : {Case{{{"Pistol.weapon", own}, {"Default.weapon", fallback}}, "Pistol.weapon", own},
                          Case{{{"Default.weapon", fallback}}, "Pistol.weapon", fallback},
                          Case{{{"Default.weapon", fallback}}, "Pistol.weapon.extra", fallback}}) {
        EXPECT_EQ(Inventory::GetVectorFromConfig(c.map, c.name).Value(), c.expected) << c.name;
    }
    // A default serves its own kind alone: Default.resource is no answer for a weapon. The failure
    // comes back as a result whose message holds the full name asked for.
    const auto missing = Inventory::GetVectorFromConfig({{"Default.resource", own}}, "Pistol.weapon");
    ASSERT_FALSE(missing) << "no placement should fail";
    EXPECT_EQ(missing.Error().message, "Cannot locate spawn position config for:Pistol.weapon");

    // The player has no placement of its own for the slow rifle, and none at all for timber.
    Inventory& inventory = armed.Character();
    ASSERT_TRUE(inventory.AddInventoryItem(armed.Weapon("SlowRifle.weapon", "RifleShell.ammo", 5)));
    inventory.ActiveSlotChange(Slot(inventory, 0));
    armed.Steps(1);
    ASSERT_TRUE(Slot(inventory, 0)->Item()->GameObject());
    const auto& placements =
        armed.configs->GetConfigFor("PlayerCyberPunk.PlayerUnitActor")
            ->GetConfigurationValue<std::map<std::string, glm::vec3>>(core::Config::SpawnPosition);
    const glm::vec3 at = Slot(inventory, 0)->Item()->GameObject()->GetTransform().LocalPosition();
    EXPECT_NEAR(glm::distance(at, placements.at("Default.weapon")), 0.0f, 1e-5f);

    ASSERT_TRUE(inventory.AddInventoryItem(Plain("Timber.resource")));
    inventory.ActiveSlotChange(Slot(inventory, 1));
    // A missing placement does not empty the slot: the timber stays there without an object, and
    // the reason is logged.
    armed.Steps(2);
    EXPECT_FALSE(Slot(inventory, 1)->Item()->GameObject());
    EXPECT_TRUE(log.ContainsPart("Cannot locate spawn position config for:Timber.resource"));
}

// Both counts are totals since the world was built. Stepping 1.1 s passes the first save at 1 s;
// 5.0 s more ends at 6.1 s, past the second save at 6 s and well before one at 11 s. The main menu
// and a holder with another name stay at 0.
TEST_F(InventoryTest, OnlyThePlayersHolderInALevelSavesItsLoadoutAfterOneSecondThenEveryFive) {
    struct Case {
        std::string scene;
        std::string holderName;
        int afterOne;
        int afterSix;
    };
    for (const Case& c :
         {Case{"Level", "PlayerCyberPunk.PlayerUnitActor", 1, 2}, Case{"Level", "PLAYERhero", 1, 2},
          Case{"MainMenu", "PlayerCyberPunk.PlayerUnitActor", 0, 0}, Case{"Level", "Trooper", 0, 0}}) {
        ArmedWorld world(nullptr, c.scene);
        Inventory& inventory = world.Character();
        // The name is changed after the inventory exists but before the first step, and still
        // decides whether it saves. PLAYERhero counts as the player, so the match ignores letter
        // case and tolerates further text.
        inventory.Owner().SetName(c.holderName);
        world.StepSeconds(1.1f);
        EXPECT_EQ(world.save->loadoutUpdates, c.afterOne) << c.scene << " " << c.holderName;
        world.StepSeconds(5.0f);
        EXPECT_EQ(world.save->loadoutUpdates, c.afterSix) << c.scene << " " << c.holderName;
    }
}

TEST_F(InventoryTest, AHealthPackHealsAfterItsDelayAndStaysInItsSlot) {
    Inventory& inventory = armed.Character();
    auto& actor = inventory.Owner().AddComponent<actors::UnitActor>(armed.bus, armed.configs);
    // Health starts at 40 and each use adds 25: 65 after the first, 90 after the second.
    actor.Init(40.0f, actors::UnitActor::kNeverDestroy, 0.0f, 0.0f, 100.0f);
    ASSERT_TRUE(inventory.AddInventoryItem(Plain("SmallHealthPack.resource")));
    const auto slot = Slot(inventory, 0);
    inventory.ActiveSlotChange(slot);
    armed.Steps(1);
    ASSERT_TRUE(slot->Item()->GameObject());

    const auto commands = slot->Item()->GetCommands(&inventory.Owner());
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(dynamic_cast<core::ICommand&>(*commands[1]).Verb(), "Use");
    commands[1]->Execute(slot);
    // The heal is delayed: nothing at 0.2 s, done by 0.5 s. It does not come from Execute itself,
    // so the caller has to let the world step.
    armed.StepSeconds(0.2f);
    EXPECT_EQ(actor.Health(), 40.0f);
    armed.StepSeconds(0.3f);
    EXPECT_EQ(actor.Health(), 65.0f);
    EXPECT_TRUE(log.ContainsPart("Healed for 25"));
    // The slot keeps the item: it heals again.
    EXPECT_EQ(slot->Count(), 1.0f);
    ASSERT_NE(slot->Item(), nullptr);
    EXPECT_TRUE(slot->Item()->GameObject());
    commands[1]->Execute(slot);
    armed.StepSeconds(0.5f);
    EXPECT_EQ(actor.Health(), 90.0f);
    EXPECT_EQ(slot->Count(), 1.0f);
}

// The first drop meets an item with no object in hand and changes nothing. The second destroys the
// held object and clears the slot, but without collectable settings no drop event is raised;
// ADroppedWeaponLiesWithTheSameAmmunitionList shows the other outcome.
TEST_F(InventoryTest, DroppingAWeaponWithoutCollectableSettingsLeavesNothingAndEmptiesTheSlot) {
    Inventory& inventory = armed.Character();
    ASSERT_TRUE(inventory.AddInventoryItem(armed.Weapon("Rifle.weapon", "RifleShell.ammo", 5)));
    const auto slot = Slot(inventory, 0);
    inventory.DropItem(slot);  // not wielded: nothing
    EXPECT_FALSE(slot->IsEmpty());
    inventory.ActiveSlotChange(slot);
    armed.Steps(1);
    const engine::Handle<engine::GameObject> rifle = slot->Item()->GameObject();
    armed.heard.clear();

    inventory.DropItem(slot);
    armed.Steps(1);
    EXPECT_FALSE(rifle);
    EXPECT_TRUE(slot->IsEmpty());
    EXPECT_EQ(slot->Count(), 0.0f);
    EXPECT_EQ(armed.Count(core::EventType::OnDropInventoryItem), 0);
}

/// A pick-up that is always used up.
class Pickup final : public engine::Component, public core::ICollectable {
public:
    bool Collect(engine::GameObject&) override { return true; }
    [[nodiscard]] float ScaleModifer() const override { return 1.0f; }
    void SetScaleModifer(float) override {}
};

TEST_F(InventoryTest, APickUpClearsOrphanedItemObjectsButKeepsTheWieldedOne) {
    Inventory& inventory = armed.Character();
    inventory.Owner().SetLayer(static_cast<int>(core::Layers::Player));
    ASSERT_TRUE(inventory.AddInventoryItem(armed.Weapon("Rifle.weapon", "RifleShell.ammo", 5)));
    inventory.ActiveSlotChange(Slot(inventory, 0));
    armed.Steps(1);
    const engine::Handle<engine::GameObject> rifle = Slot(inventory, 0)->Item()->GameObject();
    ASSERT_TRUE(rifle);
    // Built under the holder straight from the store, so no slot item refers to this object. That
    // is what makes it an orphan, while the rifle belongs to the item in slot 0.
    engine::GameObject* orphan = armed.store->GetGameObject("Pistol.weapon", glm::vec3(0.0f),
                                                            glm::quat(1, 0, 0, 0), &inventory.Owner());
    ASSERT_NE(orphan, nullptr);
    const engine::Handle<engine::GameObject> orphanHandle = orphan;

    engine::GameObject& lying = armed.world.CreateGameObject("Sniper.weapon");
    lying.AddComponent<Pickup>();
    auto& trigger = lying.AddComponent<engine::SphereCollider>();
    inventory.OnTriggerEnter(trigger);
    armed.Steps(1);
    EXPECT_FALSE(orphanHandle);
    EXPECT_TRUE(rifle);
    EXPECT_TRUE(log.ContainsPart("Found Orphaned Item: Pistol.weapon"));
    EXPECT_FALSE(log.ContainsPart("Found Orphaned Item: Rifle.weapon"));
}

}  // namespace
}  // namespace tarnwell::inventory::testing
