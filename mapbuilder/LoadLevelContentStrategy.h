#pragma once
// The map builder's load-level dialog: the zone shown, first the repository's first zone, fills the
// level list with that zone's levels in order, and Submit loads the chosen level into the editor. A
// level that cannot be loaded, or no level chosen, is said on the dialog, which stays open.

#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "mapbuilder/LevelDialogContent.h"
#include "mapbuilder/LoadLevelMapCommand.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Dropdown;
}

namespace tarnwell::core {
class IEventManager;
class ILevelRepository;
class IMapToolBuilder;
}  // namespace tarnwell::core

namespace tarnwell::mapbuilder {

class LoadLevelContentStrategy final : public LevelDialogContent {
public:
    using Inject = engine::Deps<core::IEventManager, core::IMapToolBuilder, core::ILevelRepository>;
    LoadLevelContentStrategy(std::shared_ptr<core::IEventManager> events,
                             std::shared_ptr<core::IMapToolBuilder> mapToolBuilder,
                             std::shared_ptr<core::ILevelRepository> levelRepository);

    engine::Handle<engine::Dropdown> zoneDropDown, levelDropDown;

    void Awake() override;
    /// True for a LevelLoaderDialogPayLoad.
    [[nodiscard]] bool CanHandle(const std::shared_ptr<const core::IEventPayload>& content) override;
    void SetContent(const std::shared_ptr<const core::IEventPayload>& content) override;
    void Submit() override;
    /// Lists the levels of the chosen zone.
    void OnDropDownZoneChange();

private:
    [[nodiscard]] static std::optional<std::string> ChosenText(const engine::Dropdown* dropDown);
    std::shared_ptr<core::IMapToolBuilder> mapToolBuilder_;
    std::shared_ptr<core::ILevelRepository> levels_;
    std::optional<LoadLevelMapCommand> command_;
};

}  // namespace tarnwell::mapbuilder
