#pragma once
// The payloads of ShowDialog that open the map builder's level settings and load-level dialogs.

#include "core/events/IEventPayload.h"

#include <memory>

namespace tarnwell::core {
class ILevel;
class IMapToolBuilder;
}  // namespace tarnwell::core

namespace tarnwell::mapbuilder {

/// The level whose settings the dialog edits: the editor's own level, changed in place.
struct LevelSettingsPayLoad final : core::IEventPayload {
    explicit LevelSettingsPayLoad(std::shared_ptr<core::ILevel> level) : Level(std::move(level)) {}
    std::shared_ptr<core::ILevel> Level;
};

/// The editor a chosen level is loaded into.
struct LevelLoaderDialogPayLoad final : core::IEventPayload {
    explicit LevelLoaderDialogPayLoad(std::shared_ptr<core::IMapToolBuilder> tool)
        : ToolBuilderMgr(std::move(tool)) {}
    std::shared_ptr<core::IMapToolBuilder> ToolBuilderMgr;
};

}  // namespace tarnwell::mapbuilder
