/*
 * Lets tests follow automatic shooting as a sequence of journal entries. The controller runs the
 * commands of the item in the active slot; the fire command goes through the item's linked object,
 * whose double writes to the journal, and then spends a round. The reload command, the aim rig's
 * weights and the TargetAcquired listener write to the same journal, so a test can compare the
 * order of events across all of them. SetUp registers the configurations that ArmedPlayer looks up
 * by name, and the fixture's pointers are null until ArmedPlayer has run.
 */
#pragma once
// The movement world with an armed player: an inventory with one active slot holding a rifle
// item whose wielded object stands in for the weapon (it notes Activate, DeActivate and
// Trigger), an aim rig that notes what it is told, and the automatic shoot controller under
// the player. Targets are the combat world's troopers and crates.

#include "MovementWorld.h"
#include "actors/PlayerAutoShootController.h"
#include "core/commands/DelegateCommand.h"
#include "core/contracts/actors/IAimIK.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryGameObject.h"
#include "core/contracts/inventory/IWeaponInventoryItem.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/settings/PlayerControllerSettings.h"
#include "inventory/items/InventoryItem.h"
#include "inventory/items/InventorySlot.h"
#include "inventory/items/OrdnanaceInventoryItem.h"

namespace actors_test {

/// One slot, active from the start.
struct OneSlotInventory final : engine::Component, core::IInventory {
    std::shared_ptr<core::IInventorySlot> slot = std::make_shared<inventory::InventorySlot>();
    // Holds the same slot object as `slot`, which must be declared first because this initializer
    // copies it.
    std::vector<std::shared_ptr<core::IInventorySlot>> slots{slot};
    // Cleared by a test to leave the player with no active slot while InventorySlots still lists
    // the filled one.
    bool active = true;
    std::shared_ptr<core::IInventorySlot> ActiveInventorySlot() const override {
        return active ? slot : nullptr;
    }
    const std::vector<std::shared_ptr<core::IInventorySlot>>& InventorySlots() const override {
        return slots;
    }
    // Fixed at false whatever SetIsWielding is given; the wielding flag a test can change is on
    // WeaponObjectDouble.
    bool IsWielding() const override { return false; }
    void SetIsWielding(bool) override {}
    void DropItem(const std::shared_ptr<core::IInventorySlot>&) override {}
    void Discard(const std::shared_ptr<core::IInventorySlot>&) override {}
    void ActiveSlotChange(const std::shared_ptr<core::IInventorySlot>&) override {}
    bool AddInventoryItem(const std::shared_ptr<core::IInventoryItem>&) override { return false; }
    void RemoveInventoryItem(const core::IInventoryItem&) override {}
    void Init(std::vector<std::shared_ptr<core::IInventorySlot>>) override {}
};

/// The weapon's object in the hand: notes what the controller asks of it.
struct WeaponObjectDouble final : engine::Component, core::IInventoryGameObject {
    // Keeps a reference to the caller's journal, so the journal has to outlive this component.
    explicit WeaponObjectDouble(std::vector<std::string>& journal) : journal_(journal) {}
    void Init() override {}
    // Only notes the call. The round is spent by RifleItem's fire command, so triggering this
    // object directly leaves the stock alone.
    void Trigger(engine::Handle<engine::GameObject>, std::shared_ptr<core::IInventorySlot>) override {
        journal_.emplace_back("Trigger");
    }
    void Use(engine::Handle<engine::GameObject>, std::shared_ptr<core::IInventorySlot>) override {}
    void Drop(engine::Handle<engine::GameObject>, std::shared_ptr<core::IInventorySlot>, bool,
              core::InventoryDropContext) override {}
    void Weild(engine::Handle<engine::GameObject>, std::shared_ptr<core::IInventoryItem>) override {}
    void Activate(engine::Handle<engine::GameObject>, std::shared_ptr<core::IInventoryItem>) override {
        journal_.emplace_back("Activate");
    }
    void DeActivate(engine::Handle<engine::GameObject>, std::shared_ptr<core::IInventoryItem>) override {
        journal_.emplace_back("DeActivate");
    }
    void UnWeild(engine::Handle<engine::GameObject>) override {}
    bool IsWielding() const override { return wielding; }
    void SetIsWielding(bool w) override { wielding = w; }
    bool PreviewDissabled() const override { return true; }
    void SetPreviewDissabled(bool) override {}
    void DissablePreview() override {}
    // Starts false and is reported as it stands, so a test can hold the weapon back from being
    // wielded and release it later.
    bool wielding = false;

private:
    std::vector<std::string>& journal_;
};

/// A rifle item: its fire command triggers the wielded object and spends a round, its reload
/// command fills the magazine again.
struct RifleItem final : inventory::InventoryItem, core::IWeaponInventoryItem {
    // Reads the name through `config`, which therefore must not be null; ArmedPlayer passes the
    // "Rifle.weapon" configuration registered in SetUp. `rounds` is the starting count, with -1
    // for unlimited.
    RifleItem(const core::IPrefabConfiguration* config, std::vector<std::string>& journal,
              std::int32_t rounds)
        : InventoryItem(config),
          stock(std::make_shared<inventory::OrdnanaceInventoryItem>("Rounds.ammo", rounds, nullptr)),
          journal_(journal) {
        SetPrefabName(config->PrefabName());
    }
    std::shared_ptr<core::IOrdnanaceInventoryItem> CurrentAmmunition() const override { return stock; }
    // Builds new commands on each call. They capture `this`, so they must not be run after the
    // item is gone, and they act on the item's current stock and magazine, not on values from the
    // time of the call.
    std::vector<std::shared_ptr<core::SlotCommand>> GetCommands(
        engine::Handle<engine::GameObject> wielder) override {
        using Command = core::DelegateCommand<std::shared_ptr<core::IInventorySlot>>;
        auto fire = [this, wielder](std::shared_ptr<core::IInventorySlot> slot) {
            // An item without a live object writes no "Trigger" to the journal, yet the round
            // below is still spent.
            if (auto* object = GameObject().Get())
                object->GetComponent<core::IInventoryGameObject>()->Trigger(wielder, slot);
            // The guard stops the count at zero: 1 becomes 0 and then stays 0. Without it an empty
            // rifle would reach -1, which means unlimited, and an unlimited one would drift to -2.
            if (stock->OrdnanaceCount() > 0)
                stock->SetOrdnanaceCount(stock->OrdnanaceCount() - 1);
        };
        auto reload = [this](std::shared_ptr<core::IInventorySlot>) {
            journal_.emplace_back("Reload");
            // Sets the count and does not add to it: with a magazine of 3, both 0 and 2 become 3.
            // It takes effect at once, so any waiting has to happen outside this command.
            stock->SetOrdnanaceCount(magazine);
        };
        std::vector<std::shared_ptr<core::SlotCommand>> commands{
            std::make_shared<Command>("Trigger", fire, core::Picture{}, "", nullptr, "", nullptr, true,
                                      false),
            std::make_shared<Command>("Reload", reload, core::Picture{}, "", nullptr, "", nullptr, true,
                                      false)};
        // Adds further commands with the same name and action after "Reload". With extraTriggers =
        // 2 the list reads Trigger, Reload, Trigger, Trigger.
        for (int i = 0; i < extraTriggers; ++i)
            commands.push_back(std::make_shared<Command>("Trigger", fire, core::Picture{}, "", nullptr, "",
                                                         nullptr, true, false));
        return commands;
    }
    // CurrentAmmunition hands out this same object, so its holder sees each shot and reload in the
    // count.
    std::shared_ptr<core::IOrdnanaceInventoryItem> stock;
    // What a reload fills up to. It is separate from the starting rounds, which may be higher or
    // unlimited.
    std::int32_t magazine = 3;
    int extraTriggers = 0;

private:
    std::vector<std::string>& journal_;
};

/// What the aim rig was told, in order.
struct AimRecorder final : engine::Component, core::IAimIK {
    explicit AimRecorder(std::vector<std::string>& journal) : journal_(journal) {}
    void SetTransform(engine::GameObject*) override {}
    // Each call is noted, even one that repeats the present weight, so the journal also shows how
    // often the rig was told.
    void SetIKPositionWeight(int w) override {
        weight = w;
        journal_.push_back("Weight " + std::to_string(w));
    }
    // Keeps the latest point only and leaves the journal alone, as aiming may move the point often
    // and would bury the other entries.
    void SetIKPosition(const glm::vec3& p) override { point = p; }
    void SetTarget(engine::GameObject*) override {}
    void DoRecoil(float) override {}
    // -1 until the first SetIKPositionWeight, which tells "not told yet" apart from a weight of 0.
    int weight = -1;
    glm::vec3 point{0.0f};

private:
    std::vector<std::string>& journal_;
};

class ShootingWorld : public MovementWorld {
protected:
    // This and the pointers below refer to components owned by the world's objects, so they are
    // good only as long as those objects exist.
    OneSlotInventory* inventoryOf = nullptr;
    std::shared_ptr<RifleItem> rifle;
    WeaponObjectDouble* rifleObject = nullptr;
    AimRecorder* aim = nullptr;
    actors::Movable* hero = nullptr;

    // The base class fills the catalogue and must run first; the rifle and the two controllers are
    // then added to it.
    void SetUp() override {
        MovementWorld::SetUp();
        auto& all = catalogue;
        core::WeaponSettings rifleSettings;
        rifleSettings.ReloadTimeSeconds = 1.0f;
        auto rifleConfig = std::make_shared<TestConfig>("Rifle.weapon");
        rifleConfig->Set(core::Config::Range, 40.0f).Set(core::Config::WeaponSettings, rifleSettings);
        all.push_back(rifleConfig);
        // The two configurations differ only in AutoShootEnabled. The controller name given to
        // ArmedPlayer decides which of them applies.
        for (auto [name, autoShoot] : {std::pair{"AutoShoot.playerController", false},
                                       std::pair{"EnemyShoot.playerController", true}}) {
            core::PlayerControllerSettings settings;
            settings.AutoShootEnabled = autoShoot;
            auto c = std::make_shared<TestConfig>(name);
            c->Set(core::Config::PlayerControllerSettings, settings);
            all.push_back(c);
        }
        // Has to come after the last addition, since `configs` is built from the catalogue as it
        // stands now.
        Reconfigure();
        bus->StartListening(core::EventType::TargetAcquired,
                            core::EventListener::FromClosure([this](const core::EventPayloadPtr& p) {
                                heard.push_back({core::EventType::TargetAcquired, p});
                                journal.emplace_back("TargetAcquired");
                                acquiredAt.push_back(world.GetClock().Time());
                            }));
    }
    // The clock's reading at each TargetAcquired, in step with the journal entries of that name,
    // for tests that measure delays between targets.
    std::vector<double> acquiredAt;

    /// The armed player at the origin facing +z, with `rounds` in the rifle (-1: unlimited).
    actors::PlayerAutoShootController& ArmedPlayer(std::int32_t rounds = -1,
                                                   const char* controllerName = "AutoShoot.playerController",
                                                   float angle = 110.0f) {
        // The body comes from Player and is armed here from the inside out: components, item, held
        // object, slot and lastly the controller, whose Init then meets a complete player.
        hero = &Player();
        engine::GameObject& body = hero->Owner();
        inventoryOf = &body.AddComponent<OneSlotInventory>();
        aim = &body.AddComponent<AimRecorder>(journal);
        rifle = std::make_shared<RifleItem>(configs->GetConfigFor("Rifle.weapon"), journal, rounds);
        engine::GameObject& held = body.CreateChild("Rifle.weapon");
        rifleObject = &held.AddComponent<WeaponObjectDouble>(journal);
        // The link the fire command follows; without it shots would spend rounds but leave no
        // "Trigger" in the journal.
        rifle->SetGameObject(&held);
        inventoryOf->slot->Add(rifle);
        auto& controllerObject = body.CreateChild(controllerName);
        auto& controller =
            controllerObject.AddComponent<actors::PlayerAutoShootController>(stick, bus, configs);
        // Passed by hand, because the registered settings fill in only AutoShootEnabled. A test
        // can narrow the field of view through `angle`.
        controller.SetConfig(10.0f, angle, {16, 17});
        controller.Init(body);
        return controller;
    }

    /// An enemy trooper on the Enemy layer.
    actors::UnitActor& Enemy(const std::string& name, glm::vec3 at, float health = 20.0f) {
        // Actor builds the trooper; the layer is set here because the controller looks for targets
        // by layer.
        auto& actor = Actor(name, at, health);
        actor.Owner().SetLayer(static_cast<int>(core::Layers::Enemy));
        return actor;
    }
    actors::DamageableObject& Box(const std::string& name, glm::vec3 at) {
        auto& crate = Crate(name, at);
        crate.Owner().SetLayer(static_cast<int>(core::Layers::Damageable));
        return crate;
    }

    /// The names of the targets of the events heard, as "Acquired X" and "Lost X".
    std::vector<std::string> TargetEvents() const {
        // Keeps the events in the order heard and skips all other types. Names are read now and
        // not when the event came, so a target destroyed since then shows as "?".
        std::vector<std::string> out;
        for (const Heard& h : heard) {
            if (h.type != core::EventType::TargetAcquired && h.type != core::EventType::TargetLost)
                continue;
            const auto* p = dynamic_cast<const core::GameObjectEventPayload*>(h.payload.get());
            out.push_back(std::string(h.type == core::EventType::TargetAcquired ? "Acquired " : "Lost ") +
                          (p->GameObject ? p->GameObject->Name() : "?"));
        }
        return out;
    }
    /// Steps frames of 0.02 s until the clock reads `seconds`.
    void RunTo(double seconds) {
        while (world.GetClock().Time() < seconds - 1e-4) world.Step(0.02f);
    }
    // Counts shots that reached the weapon's object, so a fire command run without one is not
    // included.
    int Fired() const { return static_cast<int>(std::count(journal.begin(), journal.end(), "Trigger")); }
};

}  // namespace actors_test
