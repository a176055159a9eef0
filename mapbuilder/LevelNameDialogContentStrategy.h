#pragma once
// The map builder's level name dialog, opened by "Export" with a save command: it shows the edited
// level's name and zone and the next free order index, and Submit saves the level under what was
// typed. A refused order index or name, or a failed write, is said on the dialog, which stays open;
// the dialog closes only once the level is saved.

#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "mapbuilder/LevelDialogContent.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class InputField;
}

namespace tarnwell::core {
class IEventManager;
}

namespace tarnwell::mapbuilder {

class SaveLevelCommand;

/// An order index as typed: a decimal integer, nothing else.
[[nodiscard]] std::optional<std::int32_t> ParseOrderIndex(const std::string& text);

class LevelNameDialogContentStrategy final : public LevelDialogContent {
public:
    using Inject = engine::Deps<core::IEventManager>;
    explicit LevelNameDialogContentStrategy(std::shared_ptr<core::IEventManager> events);

    engine::Handle<engine::InputField> LevelName, ZoneName, OrderIndex;

    /// True for a SaveLevelCommand.
    [[nodiscard]] bool CanHandle(const std::shared_ptr<const core::IEventPayload>& content) override;
    void SetContent(const std::shared_ptr<const core::IEventPayload>& content) override;
    void Submit() override;

private:
    std::shared_ptr<SaveLevelCommand> command_;
};

}  // namespace tarnwell::mapbuilder
