#pragma once
// The progress items of the heads-up display, one for each name, in two layout grids of its
// template (`Grid` and `CenterStack`), kept by InGameUIUpdate. The first update of a name makes
// the item (a progress payload only: of its PrefabOverride, else "Progress.UIElement") in the
// grid whose object's name the payload's Group gives (neither: where the store put it); every
// update of the name then goes to that item, InGameUIChange following when the item changed;
// an update with Remove goes to the item and then destroys it.
//
// Items are found afresh among the active elements of the two grids at each update, so an item
// destroyed elsewhere is simply made again. An update of an unknown name without progress
// values, and an item whose template is missing, are logged and dropped.
//
// It listens from its start for the life of the bus (the bus skips destroyed receivers).

#include "core/contracts/ui/IUiElement.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/LayoutGroup.h"

#include <memory>

namespace tarnwell::core {
class InGameUIUpdatePayload;
}

namespace tarnwell::ui {

class InGameUIStack final : public engine::Component {
public:
    static constexpr const char* kDefaultItemTemplate = "Progress.UIElement";

    using Inject = engine::Deps<engine::Maybe<core::IEventManager>, engine::Maybe<core::IUiRepository>>;

    InGameUIStack(std::shared_ptr<core::IEventManager> eventManager,
                  std::shared_ptr<core::IUiRepository> uiRepository);

    // Set on the template.
    engine::Handle<engine::GridLayoutGroup> Grid;
    engine::Handle<engine::GridLayoutGroup> CenterStack;

    void Start() override;
    void OnInGameUIUpdate(const core::EventPayloadPtr& payload);

    /// The active item of that name in either grid, else null.
    [[nodiscard]] core::IUiElement* FindItem(const std::string& name) const;

private:
    core::IUiElement* CreateItem(const core::InGameUIUpdatePayload& update);

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IUiRepository> uiRepository_;
    bool listening_ = false;
};

}  // namespace tarnwell::ui
