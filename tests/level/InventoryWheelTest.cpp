// The weapon control of a level as the player meets it, the mouse as the finger: the wheel of
// the occupied slots opens in slow motion and wields the slot chosen, every way out of it puts
// time back to normal, the fire button runs the wielded weapon's trigger every frame while held,
// and the readouts follow the ammunition every quarter second.

#include "core/commands/CommandBase.h"
#include "core/commands/CommandVerbs.h"
#include "core/events/payloads/GameMenuPayload.h"
#include "core/saves/WeaponInventoryItemMetaData.h"
#include "engine/time/Clock.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/Text.h"
#include "tests/level/WeaponHud.h"
#include "ui/hud/InventoryWheel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwell::ui {
namespace {

using tarnwell_testing::WeaponHud;

const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

core::ItemMetadataList Rounds(const std::string& ammo, int count) {
    return {std::make_shared<core::WeaponInventoryItemMetaData>(ammo, count)};
}

// Counts the executions of the trigger it wraps in the frame step, where the fire button's run;
// the automatic fire runs in the fixed step and is left out.
class CountingTrigger final : public core::CommandBase<std::shared_ptr<core::IInventorySlot>> {
public:
    CountingTrigger(std::shared_ptr<core::SlotCommand> real, const engine::Clock& clock)
        : CommandBase(std::string(core::CommandVerbs::Trigger), nullptr, "", {}, "", nullptr, nullptr, true,
                      false),
          real_(std::move(real)),
          clock_(clock) {}
    int executions = 0;

protected:
    void ExecuteCommand(std::shared_ptr<core::IInventorySlot> slot) override {
        if (!clock_.InFixedStep())
            ++executions;
        real_->Execute(std::move(slot));
    }

private:
    std::shared_ptr<core::SlotCommand> real_;
    const engine::Clock& clock_;
};

// A real weapon whose trigger is counted, or which offers no trigger at all. Its wielded object
// shoots for its own item only, so the counted trigger fires no real round.
class WatchedItem final : public core::IInventoryItem {
public:
    WatchedItem(std::shared_ptr<core::IInventoryItem> real, bool trigger, const engine::Clock& clock)
        : real_(std::move(real)), trigger_(trigger), clock_(clock) {}
    std::shared_ptr<CountingTrigger> counted;

    const core::IPrefabConfiguration* ItemConfiguration() const override {
        return real_->ItemConfiguration();
    }
    const std::string& Name() const override { return real_->Name(); }
    engine::Handle<engine::GameObject> GameObject() const override { return real_->GameObject(); }
    void SetGameObject(engine::Handle<engine::GameObject> object) override {
        real_->SetGameObject(std::move(object));
    }
    const std::string& PrefabName() const override { return real_->PrefabName(); }
    void SetPrefabName(std::string name) override { real_->SetPrefabName(std::move(name)); }
    core::ItemMetadataList GetMetaData() const override { return real_->GetMetaData(); }
    const std::vector<std::shared_ptr<core::SlotCommand>>& GetCommands(
        engine::Handle<engine::GameObject> wielder) override {
        commands_.clear();
        for (const auto& command : real_->GetCommands(std::move(wielder))) {
            const auto* described = dynamic_cast<const core::ICommand*>(command.get());
            if (described == nullptr || described->Verb() != core::CommandVerbs::Trigger) {
                commands_.push_back(command);
            } else if (trigger_) {
                if (counted == nullptr)
                    counted = std::make_shared<CountingTrigger>(command, clock_);
                commands_.push_back(counted);
            }
        }
        return commands_;
    }
    bool Add(const std::shared_ptr<core::IInventoryItem>& item) override { return real_->Add(item); }
    void Remove(const std::shared_ptr<core::IInventoryItem>& item) override { real_->Remove(item); }
    bool CanTake(const core::IInventoryItem& item) const override { return real_->CanTake(item); }
    void InitialiseFromMetaData(const core::ItemMetadataList& records) override {
        real_->InitialiseFromMetaData(records);
    }
    std::shared_ptr<core::IOrdnanaceInventoryItem> Reload(
        std::shared_ptr<core::IOrdnanaceInventoryItem> ordnance) override {
        return real_->Reload(std::move(ordnance));
    }

private:
    std::shared_ptr<core::IInventoryItem> real_;
    bool trigger_;
    const engine::Clock& clock_;
    std::vector<std::shared_ptr<core::SlotCommand>> commands_;
};

class InventoryWheelTest : public ::testing::Test {
protected:
    InventoryWheelTest() : hud(3) {
        for (auto* found : hud.run.test.world.FindObjectsOfType<InventoryWheel>(true)) control = found;
        EXPECT_NE(control, nullptr);
        hud.run.test.Steps(1);
    }

    // The sword in slot 0, the rifle in slot 2, slot 1 left empty by a pistol taken out again.
    void FillZeroAndTwo() {
        auto pistol = hud.Item("Pistol.weapon", Rounds("PistolShell.ammo", 12));
        ASSERT_TRUE(hud.inventory->AddInventoryItem(pistol));
        ASSERT_TRUE(hud.inventory->AddInventoryItem(hud.Item("Rifle.weapon", Rounds("RifleShell.ammo", 0))));
        hud.inventory->RemoveInventoryItem(*pistol);
        const auto& slots = hud.inventory->InventorySlots();
        ASSERT_EQ(slots.size(), 3u);
        ASSERT_NE(slots[0]->Item(), nullptr);
        ASSERT_EQ(slots[1]->Item(), nullptr);
        ASSERT_NE(slots[2]->Item(), nullptr);
    }

    void OpenWheel() {
        hud.Tap(*control->CurrentItemDisplay);
        ASSERT_NE(control->Wheel(), nullptr);
        ASSERT_TRUE(control->Wheel()->IsEnabled()) << "the display's tap opens the wheel";
        EXPECT_FLOAT_EQ(hud.TimeScale(), InventoryWheel::kSlowMotion);
    }

    void ExpectClosed(const std::string& how) {
        SCOPED_TRACE(how);
        EXPECT_FALSE(control->Wheel()->IsEnabled());
        EXPECT_FLOAT_EQ(hud.TimeScale(), 1.0f);
        EXPECT_FALSE(control->Background->ActiveSelf());
    }

    // Steps until the readouts were refreshed at least once more.
    void Refresh() { hud.run.test.Seconds(0.3f); }

    WeaponHud hud;
    InventoryWheel* control = nullptr;
};

TEST_F(InventoryWheelTest, TheWheelOpensInSlowMotionOnTheOccupiedSlotsAndWieldsTheOneChosen) {
    FillZeroAndTwo();
    ASSERT_NE(control->MainCommandButton.Get(), nullptr);
    OpenWheel();
    EXPECT_TRUE(control->Background->ActiveSelf());
    EXPECT_FALSE(control->CurrentItemDisplay->ActiveSelf());
    EXPECT_FALSE(control->MainCommandButton->Owner().ActiveSelf());
    std::vector<std::string> keys;
    for (const RadialMenuItem& item : control->Items()) keys.push_back(item.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"0", "2"}));
    const auto& buttons = control->Wheel()->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    // Each button shows its own slot: the rifle's picture and its rounds.
    EXPECT_EQ(buttons[1].info->key, "2");
    EXPECT_TRUE(buttons[1].icon->GetSprite().has_value());
    EXPECT_EQ(buttons[1].label->GetText(), "0");

    hud.Tap(*buttons[1].object);
    const auto rifle = hud.inventory->InventorySlots()[2];
    EXPECT_EQ(hud.inventory->ActiveInventorySlot(), rifle);
    ExpectClosed("a choice");
    EXPECT_TRUE(control->CurrentItemDisplay->ActiveSelf());
    EXPECT_TRUE(control->MainCommandButton->Owner().ActiveSelf());
    hud.run.test.Steps(3);  // the wield waits a fixed step
    ASSERT_TRUE(rifle->Item()->GameObject()) << "the rifle is in hand";
    EXPECT_TRUE(control->CurrentItem->Owner().ActiveSelf());
    EXPECT_TRUE(control->CurrentItem->GetSprite().has_value());
    EXPECT_EQ(control->Message->GetText(), "");
    EXPECT_TRUE(control->MainCommandButton->IsEnabledControl()) << "the rifle offers a trigger";
    EXPECT_TRUE(control->OrdnanceImage->Owner().ActiveSelf()) << "the rifle's ammunition picture";
}

TEST_F(InventoryWheelTest, EveryWayOutOfTheWheelPutsTimeBackToNormal) {
    FillZeroAndTwo();
    int menus = 0;
    hud.run.bus->StartListening(
        core::EventType::ShowOverlayDialog,
        core::EventListener::FromClosure([&](const core::EventPayloadPtr& payload) {
            menus += dynamic_cast<const core::GameMenuPayload*>(payload.get()) != nullptr ? 1 : 0;
        }));

    OpenWheel();
    // On the ring, off its buttons.
    hud.TapAt(hud.Centre(control->Wheel()->Owner()));
    ExpectClosed("a tap off the buttons");
    OpenWheel();
    hud.Tap(*control->Wheel()->Buttons()[0].object);
    ExpectClosed("the sword chosen");
    hud.run.test.Steps(3);
    ASSERT_NE(control->UnwieldButton.Get(), nullptr);
    hud.Tap(control->UnwieldButton->Owner());
    EXPECT_EQ(hud.inventory->ActiveInventorySlot(), nullptr);
    EXPECT_FALSE(hud.inventory->InventorySlots()[0]->Item()->GameObject()) << "put away";
    EXPECT_FALSE(control->CurrentItem->Owner().ActiveSelf());
    EXPECT_EQ(control->Message->GetText(), "Select Item");
    EXPECT_EQ(control->Message->Color(), kRed);
    EXPECT_TRUE(control->IsHintPulsing());
    ExpectClosed("unwield");

    // The menu covers the controls; the wheel waits under it at normal speed.
    OpenWheel();
    hud.Tap(control->GameMenuButton->Owner());
    EXPECT_EQ(menus, 1);
    EXPECT_FLOAT_EQ(hud.TimeScale(), 1.0f) << "the game menu";
    hud.run.bus->TriggerEvent(core::EventType::CloseDialog);
    hud.run.test.Steps(2);
    EXPECT_TRUE(control->Wheel()->IsEnabled());
    hud.TapAt(hud.Centre(control->Wheel()->Owner()));
    ExpectClosed("the wheel left open under the menu");

    // The slot emptied while the wheel was open: nothing is in hand afterwards.
    OpenWheel();
    control->WieldItem("1");
    EXPECT_EQ(hud.inventory->ActiveInventorySlot(), hud.inventory->InventorySlots()[1]);
    hud.run.test.Steps(3);
    for (const auto& slot : hud.inventory->InventorySlots())
        EXPECT_FALSE(slot->Item() != nullptr && slot->Item()->GameObject()) << "nothing in hand";
    EXPECT_EQ(control->Message->GetText(), "Select Item");
    ExpectClosed("an empty slot");
    control->WieldItem("7");  // no such slot: nothing changes
    EXPECT_EQ(hud.inventory->ActiveInventorySlot(), hud.inventory->InventorySlots()[1]);

    OpenWheel();
    hud.run.bus->TriggerEvent(core::EventType::LevelComplete);
    EXPECT_FLOAT_EQ(hud.TimeScale(), 1.0f);
    hud.run.test.Seconds(0.5f);
    EXPECT_FALSE(control->Owner().ActiveInHierarchy()) << "the control is gone with the level";
    EXPECT_FLOAT_EQ(hud.TimeScale(), 1.0f);
}

TEST_F(InventoryWheelTest, HoldingTheFireButtonRunsTheTriggerEveryFrame) {
    const engine::Clock& clock = hud.run.test.world.GetClock();
    auto rifle =
        std::make_shared<WatchedItem>(hud.Item("Rifle.weapon", Rounds("RifleShell.ammo", 30)), true, clock);
    auto quiet = std::make_shared<WatchedItem>(hud.Item("Pistol.weapon", Rounds("PistolShell.ammo", 12)),
                                               false, clock);
    ASSERT_TRUE(hud.inventory->AddInventoryItem(rifle));
    ASSERT_TRUE(hud.inventory->AddInventoryItem(quiet));
    engine::FireButton& fire = *control->MainCommandButton;

    OpenWheel();
    hud.Tap(*control->Wheel()->Buttons()[2].object);
    hud.run.test.Steps(3);
    EXPECT_FALSE(fire.IsEnabledControl()) << "an item without a trigger";
    EXPECT_FALSE(control->HasTriggerCommand());

    OpenWheel();
    hud.Tap(*control->Wheel()->Buttons()[1].object);
    hud.run.test.Steps(3);
    ASSERT_TRUE(fire.IsEnabledControl());
    ASSERT_NE(rifle->counted, nullptr);
    const glm::vec2 at = hud.Centre(fire.Owner());
    hud.finger->MouseMove(at);
    hud.finger->MouseButton(0, true, 1);
    hud.run.test.Steps(2);
    ASSERT_TRUE(control->IsTriggerDown());
    const int before = rifle->counted->executions;
    hud.run.test.Steps(30);
    EXPECT_EQ(rifle->counted->executions - before, 30) << "once a frame";
    hud.finger->MouseButton(0, false);
    hud.run.test.Steps(2);
    EXPECT_FALSE(control->IsTriggerDown());
    const int released = rifle->counted->executions;
    hud.run.test.Steps(10);
    EXPECT_EQ(rifle->counted->executions, released);
}

TEST_F(InventoryWheelTest, TheReadoutsFollowTheAmmunitionEveryQuarterSecond) {
    // Nothing in hand.
    hud.inventory->ActiveSlotChange(nullptr);
    control->Unwield();
    Refresh();
    EXPECT_EQ(control->Ordnance->GetText(), "-");
    EXPECT_EQ(control->ItemCount->GetText(), "-");
    EXPECT_EQ(control->Message->GetText(), "Select Item");
    EXPECT_EQ(control->Message->Color(), kRed);
    EXPECT_TRUE(control->IsHintPulsing());

    struct Case {
        const char* weapon;
        const char* ammo;
        int rounds;
        const char* shown;
        glm::vec4 colour;
        bool pulsing;
    };
    const Case cases[] = {
        {"Pistol.weapon", "PistolShell.ammo", 12, "12 / 0", kWhite, false},
        {"Rifle.weapon", "RifleShell.ammo", 0, "No Ammo!", kRed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        ASSERT_TRUE(hud.inventory->AddInventoryItem(hud.Item(c.weapon, Rounds(c.ammo, c.rounds))));
        OpenWheel();
        hud.Tap(*control->Wheel()->Buttons().back().object);
        hud.run.test.Steps(3);
        Refresh();
        EXPECT_EQ(control->Ordnance->GetText(), c.shown);
        EXPECT_EQ(control->Ordnance->Color(), c.colour);
        EXPECT_EQ(control->IsAmmoPulsing(), c.pulsing);
        EXPECT_EQ(control->ItemCount->GetText(), "1");
        EXPECT_FALSE(control->IsHintPulsing()) << "the hint went with a wielded item";
        EXPECT_EQ(control->Message->Owner().GetTransform().LocalScale(), glm::vec3(1.0f));
    }

    // Ammunition for the rifle: its rounds over the stock, in white, the pulse stopped; seen at
    // the next refresh, not before. (The automatic reload may move rounds from the stock into the
    // weapon meanwhile, so the figures are read as the refresh reads them.)
    auto save = hud.scope->Resolve<core::IPlayerInventoryRepository>();
    auto proxy = hud.scope->Resolve<core::IPlayerInventoryRepositoryProxy>();
    save->AddItem(hud.Item("Rifle.weapon"));
    save->AddItem(hud.Item("RifleShell.ammo"));
    auto stock = proxy->GetOrdnance("RifleShell.ammo");
    ASSERT_NE(stock, nullptr);
    stock->SetOrdnanaceCount(90);
    proxy->UpdateOrdnance(*stock);
    // Rounds fired since the refresh may already be gone from the weapon; the stock is not drawn
    // on again while the magazine holds rounds.
    const auto stockShown = [&] {
        return " / " + std::to_string(proxy->GetOrdnance("RifleShell.ammo")->OrdnanaceCount());
    };
    double changedAfter = -1.0;
    const double start = hud.run.test.world.GetClock().Time();
    for (int i = 0; i < 60 && changedAfter < 0.0; ++i) {
        hud.run.test.Steps(1);
        if (control->Ordnance->GetText() != "No Ammo!")
            changedAfter = hud.run.test.world.GetClock().Time() - start;
    }
    ASSERT_GE(changedAfter, 0.0) << control->Ordnance->GetText();
    EXPECT_LE(changedAfter, InventoryWheel::kRefreshSeconds + 0.05);
    const std::string text = control->Ordnance->GetText();
    ASSERT_GT(text.size(), stockShown().size());
    EXPECT_EQ(text.substr(text.size() - stockShown().size()), stockShown());
    EXPECT_NE(text.substr(0, text.size() - stockShown().size()), "0");
    EXPECT_EQ(control->Ordnance->Color(), kWhite);
    EXPECT_FALSE(control->IsAmmoPulsing());
    EXPECT_EQ(control->Ordnance->Owner().GetTransform().LocalScale(), glm::vec3(1.0f));
}

}  // namespace
}  // namespace tarnwell::ui
