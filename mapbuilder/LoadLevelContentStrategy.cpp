/*
 * Keeps two dependent dropdowns in step and turns their selection into a load command. SetContent
 * fills the zones and builds the command, and each zone change, whether picked by the user or
 * triggered from there, rebuilds the level list. Submit reads both dropdowns at the moment of the
 * click, and does nothing before SetContent has built the command.
 */
#include "mapbuilder/LoadLevelContentStrategy.h"

#include "core/contracts/progress/ILevelRepository.h"
#include "core/game/IMapToolBuilder.h"
#include "core/levels/ILevel.h"
#include "engine/ui/Dropdown.h"
#include "mapbuilder/LevelDialogPayloads.h"

namespace tarnwell::mapbuilder {

LoadLevelContentStrategy::LoadLevelContentStrategy(std::shared_ptr<core::IEventManager> events,
                                                   std::shared_ptr<core::IMapToolBuilder> mapToolBuilder,
                                                   std::shared_ptr<core::ILevelRepository> levelRepository)
    : LevelDialogContent(std::move(events)),
      mapToolBuilder_(std::move(mapToolBuilder)),
      levels_(std::move(levelRepository)) {}

void LoadLevelContentStrategy::Awake() {
    // The base wires the submit and cancel buttons; without this call they would do nothing.
    LevelDialogContent::Awake();
    const engine::Handle<LoadLevelContentStrategy> self(this);
    if (engine::Dropdown* zones = zoneDropDown.Get())
        zones->onValueChanged.AddListener([self](int) {
            if (auto* still = self.Get())
                still->OnDropDownZoneChange();
        });
}

bool LoadLevelContentStrategy::CanHandle(const std::shared_ptr<const core::IEventPayload>& content) {
    return dynamic_cast<const LevelLoaderDialogPayLoad*>(content.get()) != nullptr;
}

void LoadLevelContentStrategy::SetContent(const std::shared_ptr<const core::IEventPayload>& /*content*/) {
    if (levels_ == nullptr || mapToolBuilder_ == nullptr)
        return;
    if (engine::Dropdown* zones = zoneDropDown.Get()) {
        zones->ClearOptions();
        zones->AddOptions(levels_->GetZones());
    }
    command_.emplace(mapToolBuilder_, levels_);
    // The zone shown first is chosen too: its levels are listed at once, or with a single zone no
    // level could ever be picked.
    OnDropDownZoneChange();
}

void LoadLevelContentStrategy::OnDropDownZoneChange() {
    engine::Dropdown* list = levelDropDown.Get();
    if (list == nullptr || levels_ == nullptr)
        return;
    // Cleared before the zone is looked at, so that without a zone no levels of the previous one
    // remain to be picked.
    list->ClearOptions();
    const std::optional<std::string> zone = ChosenText(zoneDropDown.Get());
    if (!zone)
        return;
    std::vector<std::string> names;
    for (const auto& level : levels_->GetLevels(*zone)) names.push_back(level->LevelName());
    list->AddOptions(names);
}

std::optional<std::string> LoadLevelContentStrategy::ChosenText(const engine::Dropdown* dropDown) {
    // Options are checked first, because indexing an empty list with Value would read out of
    // range.
    if (dropDown == nullptr || dropDown->Options().empty())
        return std::nullopt;
    return dropDown->Options()[static_cast<std::size_t>(dropDown->Value())].text;
}

void LoadLevelContentStrategy::Submit() {
    if (!command_)
        return;
    const std::optional<std::string> zone = ChosenText(zoneDropDown.Get());
    const std::optional<std::string> level = ChosenText(levelDropDown.Get());
    if (!zone || !level) {
        Refuse("Choose a zone, then one of its levels.");
        return;
    }
    // The level's name is passed as its LevelId too; Execute looks the level up by name and zone
    // alone. The lookup precedes any clearing, so after a refusal another level can be chosen with
    // the editor's content still in place.
    if (const auto loaded = command_->Execute(DropDownLoadSettings(*level, *zone, *level)); !loaded) {
        Refuse("The level was not loaded: " + loaded.Error().message);
        return;
    }
    Close();
}

}  // namespace tarnwell::mapbuilder
