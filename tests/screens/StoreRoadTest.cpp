// The road of a purchase as a player takes it, clicked with the mouse through the window: the
// store, a refusal, the loadout screen from the store, equipping the new weapon, a level in which
// the character fires it, and the next start of the program, which finds it owned and equipped.

#include "core/commands/EquipItemCommand.h"
#include "core/commands/PurchaseItemCommand.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "tests/screens/StoreScenario.h"

#include <gtest/gtest.h>

namespace tarnwell::screens {
namespace {

using testing::StoreScenario;

class StoreRoadTest : public StoreScenario {
protected:
    void Buy(const std::string& article) {
        ui::UiElementBase* button = ButtonFor<core::PurchaseItemCommand>("BuyItem", article);
        ASSERT_NE(button, nullptr) << article;
        ClickOn(*button);
        Frames(6);
    }
    void Equip(const std::string& item) {
        ui::UiElementBase* button = ButtonFor<core::EquipItemCommand>("EquipItem", item);
        ASSERT_NE(button, nullptr) << item;
        ClickOn(*button);
        Frames(6);
    }
    [[nodiscard]] std::string MessageOf(const std::string& verb, const std::string& item) const {
        ui::UiElementBase* button = verb == "BuyItem" ? ButtonFor<core::PurchaseItemCommand>(verb, item)
                                                      : ButtonFor<core::EquipItemCommand>(verb, item);
        return button != nullptr ? button->Command()->Message() : "<no button>";
    }
};

TEST_F(StoreRoadTest, BoughtInTheStoreEquippedInTheLoadoutFiredInALevelAndStillThereAfterARestart) {
    WriteSave(PistolOnly(9000));
    Open("Store", "Main Menu", true);
    ClearEvents();
    Buy("ProtonCannon.weapon");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(Shows("Insufficient ZQ Money!"));
    EXPECT_TRUE(Shows("Play and earn money chests to purchase items."));
    EXPECT_TRUE(CloseDialog());
    Buy("Shotgun.weapon");
    Buy("ShotgunAmmoBox.ammo");
    EXPECT_EQ(MessageOf("BuyItem", "Shotgun.weapon"), "Owned");
    EXPECT_EQ(MessageOf("BuyItem", "ShotgunAmmoBox.ammo"), "");
    const float money = ReadSave().Money;
    EXPECT_LT(money, 3000.0f);
    EXPECT_TRUE(ReadSave().Inventory->Contains("Shotgun.weapon"));

    Click("Loadout");
    ASSERT_TRUE(UntilShown("Loadout", "Play Game"));
    EXPECT_EQ(MessageOf("EquipItem", "Shotgun.weapon"), "");
    Equip("Shotgun.weapon");
    EXPECT_EQ(MessageOf("EquipItem", "Shotgun.weapon"), "Equipped");
    EXPECT_TRUE(ReadSave().ActiveLoadout->Contains("Shotgun.weapon"));

    // Into the first level, where the character fires what it holds.
    int shotgunShots = 0;
    world->AppScope().Resolve<core::IEventManager>()->StartListening(
        core::EventType::WeaponFired, core::EventListener::FromClosure([&](const core::EventPayloadPtr& p) {
            auto fired = std::dynamic_pointer_cast<const core::GameObjectEventPayload>(p);
            if (fired != nullptr && fired->Config != nullptr &&
                fired->Config->PrefabName() == "Shotgun.weapon")
                ++shotgunShots;
        }));
    Click("Play Game");
    ASSERT_TRUE(UntilShown("Zones", "Outskirts"));
    Click("Outskirts");
    for (int i = 0; i < 600 && world->ActiveSceneName() != "Level"; ++i) Frame();
    ASSERT_EQ(world->ActiveSceneName(), "Level");
    Frames(100);  // the level builds, the player stands in it
    // The first level is a conversation without enemies, so the automatic fire has no target:
    // the character is made to fire the weapon it carries, as its controller does.
    core::IInventory* carried = nullptr;
    engine::GameObject* player = nullptr;
    for (auto* inventory : world->FindObjectsOfType<core::IInventory>()) {
        auto& owner = dynamic_cast<engine::Component*>(inventory)->Owner();
        if (owner.Name().rfind("PlayerCyberPunk.PlayerUnitActor", 0) == 0) {
            carried = inventory;
            player = &owner;
        }
    }
    ASSERT_NE(carried, nullptr);
    std::shared_ptr<core::IInventorySlot> shotgun;
    for (const auto& slot : carried->InventorySlots()) {
        if (slot->Item() != nullptr && slot->Item()->PrefabName() == "Shotgun.weapon")
            shotgun = slot;
    }
    ASSERT_NE(shotgun, nullptr) << "the level's character carries the bought weapon";
    carried->ActiveSlotChange(shotgun);
    Frames(5);
    for (int i = 0; i < 30 && shotgunShots == 0; ++i) {
        shotgun->Item()->GetCommands(player)[0]->Execute(shotgun);
        Frame();
    }
    EXPECT_GT(shotgunShots, 0) << "the bought weapon is fired";

    // The next start of the program reads the same data folder.
    shotgun.reset();  // the level's, before the world that made it ends
    world.reset();
    ClearEvents();
    Open("Store", "Main Menu");
    EXPECT_EQ(MessageOf("BuyItem", "Shotgun.weapon"), "Owned");
    Click("Loadout");
    ASSERT_TRUE(UntilShown("Loadout", "Play Game"));
    EXPECT_EQ(MessageOf("EquipItem", "Shotgun.weapon"), "Equipped");
    EXPECT_EQ(MessageOf("EquipItem", "Pistol.weapon"), "Equipped");
}

}  // namespace
}  // namespace tarnwell::screens
