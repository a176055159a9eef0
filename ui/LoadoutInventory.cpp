/*
 * Rebuilds a radial menu from the player's inventory and turns its canvas towards the newest item.
 * Start finds the canvas, the wheel and the inventory and fills the menu; an added-item event
 * refills it through CreateMenu and sets `targetRotation_`, which Update then approaches frame by
 * frame. `items_` and the wheel's buttons are filled together and share their button infos, which
 * is how an item is traced to its angle. Scene objects are held through handles, and a missing one
 * skips the work that needs it.
 */
#include "ui/LoadoutInventory.h"

#include "core/config/CleanName.h"
#include "core/events/Listener.h"
#include "core/events/payloads/InventoryItemEventPayload.h"
#include "core/prefabs/Layers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <utility>

namespace tarnwell::ui {
namespace {

// Ignores case, so "Player1" and "MainPLAYER" both match; null does not.
bool IsPlayers(const engine::GameObject* object) {
    return object != nullptr && core::ToLowerInvariant(object->Name()).find("player") != std::string::npos;
}

glm::quat Euler(float x, float y, float z) {
    return engine::Transform::FromEuler({x, y, z});
}

}  // namespace

LoadoutInventory::LoadoutInventory(std::shared_ptr<core::IEventManager> eventManager,
                                   std::shared_ptr<core::ISnapshotFactory> snapshotFactory)
    : eventManager_(std::move(eventManager)), snapshotFactory_(std::move(snapshotFactory)) {}

core::IInventory* LoadoutInventory::Inventory() const {
    return dynamic_cast<core::IInventory*>(inventory_.Get());
}

void LoadoutInventory::Start() {
    canvas_ = Owner().GetComponentInChildren<engine::Canvas>(true);
    if (engine::Canvas* canvas = canvas_.Get())
        canvas->SetEnabled(false);
    // The flag keeps a repeated Start from subscribing a second time.
    if (eventManager_ != nullptr && !listening_) {
        listening_ = true;
        eventManager_->StartListening(
            core::EventType::OnAddedInventoryItem,
            core::EventListener::Of<&LoadoutInventory::OnAddedInventoryItem>(*this));
    }
    for (engine::RadialMenu* menu : GetWorld().FindObjectsOfType<engine::RadialMenu>(true)) {
        if (menu->MenuName() == kWheelName) {
            radialMenu_ = menu;
            break;
        }
    }
    targetRotation_ = Euler(kTiltDegrees, 0.0f, 0.0f);
    auto* inventory = GetWorld().FindObjectOfType<core::IInventory>();
    auto* component = dynamic_cast<engine::Component*>(inventory);
    // Without a player's inventory `inventory_` stays empty, so later CreateMenu calls clear the
    // wheel and add nothing.
    if (component == nullptr || !IsPlayers(&component->Owner()))
        return;
    // At the character's origin: the wheel stands around the model, wherever it was made.
    Owner().SetParent(&component->Owner(), false);
    inventory_ = component;
    CreateMenu();
}

void LoadoutInventory::CreateMenu() {
    engine::RadialMenu* wheel = radialMenu_.Get();
    if (wheel != nullptr)
        wheel->Clear();
    items_.clear();
    core::IInventory* inventory = Inventory();
    if (inventory == nullptr)
        return;
    const auto& slots = inventory->InventorySlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        std::optional<RadialMenuItem> entry = MakeRadialMenuItem(i, slots[i].get(), snapshotFactory_.get());
        // Skipped slots leave no gap in `items_`: if slot 1 gives no entry, slot 2 lands at index
        // 1.
        if (!entry)
            continue;
        // The callback holds a handle instead of `this`, so a tap after this component is gone
        // does nothing.
        if (wheel != nullptr)
            wheel->RegisterButton(entry->buttonInfo,
                                  [self = engine::Handle<LoadoutInventory>(this)](int index) {
                                      if (LoadoutInventory* loadout = self.Get())
                                          loadout->OnRadialButtonSelected(index);
                                  });
        entry->buttonInfo->text = FirstRecordLabel(*slots[i]);
        items_.push_back(std::move(*entry));
    }
}

void LoadoutInventory::OnRadialButtonSelected(int /*buttonIndex*/) {}

void LoadoutInventory::WieldItem() {}

void LoadoutInventory::OnAddedInventoryItem(const core::EventPayloadPtr& payload) {
    const auto* added = dynamic_cast<const core::InventoryItemEventPayload*>(payload.get());
    if (added == nullptr || !IsPlayers(added->InventoryOwner.Get()))
        return;
    // Refilling comes first because the search below needs the new item in `items_`; it also
    // happens when the event carries no item.
    CreateMenu();
    engine::RadialMenu* wheel = radialMenu_.Get();
    if (added->Item == nullptr || wheel == nullptr)
        return;
    const auto entry = std::find_if(items_.begin(), items_.end(), [&](const RadialMenuItem& item) {
        return item.buttonInfo->name == added->Item->Name();
    });
    if (entry == items_.end())
        return;
    for (const engine::RadialMenu::ButtonEntry& button : wheel->Buttons()) {
        if (button.info == entry->buttonInfo) {
            // A button at 90 degrees needs a turn of 180, one at 270 a turn of 0.
            targetRotation_ = Euler(kTiltDegrees, 0.0f, 270.0f - button.angle);
            return;
        }
    }
}

void LoadoutInventory::Update() {
    engine::Canvas* canvas = canvas_.Get();
    engine::RadialMenu* wheel = radialMenu_.Get();
    // FollowLoadout and FaceCamera dereference both without checking, so neither may run before
    // this test.
    if (canvas == nullptr || wheel == nullptr)
        return;
    FollowLoadout();
    engine::Transform& turned = canvas->Owner().GetTransform();
    // A share of the remaining way, so the turn slows near its target: a 0.03 s frame covers a
    // tenth of it, and one of 0.3 s or longer lands exactly.
    const float share = std::clamp(GetWorld().GetClock().DeltaTime() / kTurnSeconds, 0.0f, 1.0f);
    turned.SetLocalRotation(glm::slerp(turned.LocalRotation(), targetRotation_, share));
    FaceCamera();
}

void LoadoutInventory::FollowLoadout() {
    if (engine::GameObject* loadout = loadoutCanvas_.Get()) {
        const bool shown = loadout->ActiveInHierarchy();
        canvas_->SetEnabled(shown);
        radialMenu_->SetEnabled(shown);
        return;
    }
    // Finding it only stores the handle; the canvas and wheel take on its visibility from the next
    // frame.
    FindLoadout();
}

void LoadoutInventory::FindLoadout() {
    engine::Scene* scene = GetWorld().ActiveScene();
    if (scene == nullptr)
        return;
    for (engine::GameObject* root : scene->RootObjects()) {
        if (root->Name() == kLoadoutObject && root->GetComponentInChildren<engine::Canvas>(true) != nullptr) {
            loadoutCanvas_ = root;
            return;
        }
    }
}

// Runs after the canvas has turned and sets world rotation, so the icons do not keep this frame's
// turn.
void LoadoutInventory::FaceCamera() {
    engine::GameObject* camera = GetWorld().FindWithTag(core::LayerAndTagsConstants::TagCameraMain);
    if (camera == nullptr)
        return;
    for (const engine::RadialMenu::ButtonEntry& button : radialMenu_->Buttons()) {
        if (engine::Image* icon = button.icon.Get())
            icon->Owner().GetTransform().SetRotation(camera->GetTransform().Rotation());
    }
}

}  // namespace tarnwell::ui
