#pragma once
// A level of the player alone on a floor, booted as the program boots it, with the mouse as the
// finger: the weapon control and the inventory bar as the player meets them. The player's save
// holds `slots` loadout slots (the store sells more); the character's own default, the sword,
// fills the first.

#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/level/LevelRun.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace tarnwell_testing {

class WeaponHud {
public:
    static constexpr glm::ivec2 kScreen{1280, 720};

    /// `bind` runs in every scene ahead of the scene's own services.
    explicit WeaponHud(int slots, const std::function<void(engine::Container&)>& bind = {},
                       const EngineModules& modules = HeadlessRender())
        : run(false, modules) {
        using namespace tarnwell;
        engine::World& world = run.test.world;
        auto source = std::make_unique<engine::ScriptedInput>();
        finger = source.get();
        world.AddModule(std::make_unique<engine::Input>(std::move(source)));
        if (modules.device == nullptr) {
            engine::UiSettings settings;
            settings.headlessScreenSize = kScreen;
            world.AddModule(std::make_unique<engine::UiSystem>(world, settings));
        }
        if (bind)
            run.BindInEveryScene(bind);
        auto level = EmptyLevel("Armoury");
        for (int r = 10; r <= 18; ++r)
            for (int c = 10; c <= 18; ++c) level->Map().At(r, c) = "Default.terrain";
        level->Enemies().At(14, 14) = "PlayerCyberPunk.PlayerUnitActor";
        run.Save(*level);
        // Before the player is made: the save then holds that many slots.
        const bool opened = run.Open("Armoury", "Tests", 600, [this, slots](level::LevelMapGenerator&) {
            engine::Container* sceneScope = run.test.world.ActiveScene()->Scope();
            sceneScope->Resolve<core::IPlayerInventoryRepository>()
                ->GetPlayerInventoryData()
                ->AvailableLoadoutSlotCount = slots;
        });
        if (!opened)
            throw std::runtime_error("the level did not load");
        scope = world.ActiveScene()->Scope();
        player = run.Generator()->GetPlayer1();
        inventory = player != nullptr ? player->GetComponent<core::IInventory>() : nullptr;
        if (inventory == nullptr)
            throw std::runtime_error("no player with an inventory");
        run.test.Steps(2);
    }

    /// A new item of that template with those records.
    std::shared_ptr<tarnwell::core::IInventoryItem> Item(
        const std::string& name, const tarnwell::core::ItemMetadataList& records = {}) {
        return scope->Resolve<tarnwell::core::IInventoryItemFactory>()->Create(name, nullptr, records);
    }

    /// The centre of an element on the screen, in the input's coordinates.
    [[nodiscard]] glm::vec2 Centre(const engine::GameObject& element) const {
        const auto corners = engine::RectTransform::Of(element)->WorldCorners();
        const engine::Canvas* canvas = element.GetComponentInParent<engine::Canvas>();
        const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f * scale +
               glm::vec2(run.test.world.FindModule<engine::UiSystem>()->ScreenSize()) * 0.5f;
    }

    /// A click of the mouse on the element's centre, then a few frames for it to land.
    void Tap(const engine::GameObject& element) { TapAt(Centre(element)); }
    void TapAt(glm::vec2 at) {
        finger->MouseMove(at);
        finger->MouseButton(0, true, 1);
        finger->MouseButton(0, false, 2);
        run.test.Steps(4);
    }

    [[nodiscard]] float TimeScale() { return run.test.world.GetClock().TimeScale(); }

    LevelRun run;
    engine::ScriptedInput* finger = nullptr;
    engine::Container* scope = nullptr;
    engine::GameObject* player = nullptr;
    tarnwell::core::IInventory* inventory = nullptr;
};

}  // namespace tarnwell_testing
