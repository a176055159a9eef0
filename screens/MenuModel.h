#pragma once
// What the menus do with the character model they show: its wielded item lowered or raised, and
// its idle actions, now and then (a draw of 11 to 30 seconds, the same for every frame of a
// whole second of the clock).

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IGestures.h"
#include "core/contracts/inventory/IInventoryItem.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/settings/GameSettings.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <string>

namespace tarnwell::screens {

struct MenuModel {
    /// The character the save names; empty without one.
    [[nodiscard]] static std::string CharacterOf(core::IPlayerInventoryRepository& inventoryRepository);
    /// `character` made and composed as an animated static model; none when no template has it.
    static engine::GameObject* MakeCharacter(core::IGamePrefabRepository& prefabRepository,
                                             const std::string& character, engine::Container& container);
    /// The pedestal the game settings name, composed as a 3D platform; none without one.
    static engine::GameObject* MakePedestal(core::IGamePrefabRepository& prefabRepository,
                                            const core::GameSettings& settings, engine::Container& container);
    /// As a menu shows it: its first slot active with the item lowered, facing forward.
    static void Present(engine::GameObject& model);
    /// The item of the model's active slot, or none.
    [[nodiscard]] static std::shared_ptr<core::IInventoryItem> ActiveItem(const engine::GameObject& model);
    /// Lowers (or raises) the wielded item; nothing when there is none.
    static void Wield(engine::GameObject& model, bool raised);
    /// The wait before the next idle action, drawn from a generator seeded with the whole second.
    [[nodiscard]] static int DrawWait(int gestureDelay, double now);
    /// When more than `r` seconds have passed since `lastActionTime`: r strictly inside
    /// delay +- delay/3 raises the item, any other lowers it and gestures (a model without
    /// configuration does not gesture); the wait then starts again from `now`.
    static void IdleAction(engine::GameObject& model, int gestureDelay, int r, double now,
                           double& lastActionTime, const core::IPrefabConfigurationProvider& configProvider,
                           core::IGestures& gestures);
};

}  // namespace tarnwell::screens
