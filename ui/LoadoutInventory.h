#pragma once
// The wheel of the player's items in the loadout view ("LoadoutWheel"), standing around the
// player's character: its canvas turns, a share (frame time / 0.3) of the way each frame, to face
// the item added last, and the item pictures keep facing the camera. It shows, and takes taps,
// exactly while the interface object "Loadout" (a root object of the scene with a canvas) is
// active.
//
// At its start it hangs itself under the scene's first inventory when that is the player's (its
// object's name contains "player"), at the character's origin. It listens from its start for
// the life of the bus (the bus skips destroyed receivers).

#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OnScreenControls.h"
#include "ui/hud/RadialMenuItem.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace tarnwell::ui {

class LoadoutInventory final : public engine::Component {
public:
    using Inject = engine::Deps<engine::Maybe<core::IEventManager>, engine::Maybe<core::ISnapshotFactory>>;

    static constexpr const char* kWheelName = "LoadoutWheel";
    static constexpr const char* kLoadoutObject = "Loadout";
    static constexpr float kTiltDegrees = 310.0f;
    static constexpr float kTurnSeconds = 0.3f;

    LoadoutInventory(std::shared_ptr<core::IEventManager> eventManager,
                     std::shared_ptr<core::ISnapshotFactory> snapshotFactory);

    void Start() override;
    void Update() override;

    /// Kept for the wheel's buttons; choosing an item here changes nothing.
    void OnRadialButtonSelected(int buttonIndex);
    void WieldItem();
    void OnAddedInventoryItem(const core::EventPayloadPtr& payload);

    [[nodiscard]] const std::vector<RadialMenuItem>& Items() const { return items_; }
    [[nodiscard]] const glm::quat& TargetRotation() const { return targetRotation_; }
    [[nodiscard]] engine::RadialMenu* Wheel() const { return radialMenu_.Get(); }
    [[nodiscard]] engine::Canvas* GetCanvas() const { return canvas_.Get(); }

private:
    void CreateMenu();
    void FollowLoadout();
    void FindLoadout();
    void FaceCamera();
    [[nodiscard]] core::IInventory* Inventory() const;

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::ISnapshotFactory> snapshotFactory_;
    std::vector<RadialMenuItem> items_;
    engine::Handle<engine::Component> inventory_;
    engine::Handle<engine::RadialMenu> radialMenu_;
    engine::Handle<engine::Canvas> canvas_;
    glm::quat targetRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Handle<engine::GameObject> loadoutCanvas_;
    bool listening_ = false;
};

}  // namespace tarnwell::ui
