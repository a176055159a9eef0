#pragma once
// The command buttons of the editor's right-hand panel: each is a command whose verb is its
// label. They act through the map tool; none reports anything to the user.

#include "core/commands/CommandBase.h"

#include <any>
#include <memory>

namespace engine {
class Camera;
}

namespace tarnwell::core {
class IEventManager;
class IGamePrefabRepository;
class ILevelRepository;
class IMapToolBuilder;
class ITerrainGridSystem;
}  // namespace tarnwell::core

namespace tarnwell::mapbuilder {

/// The plain base of the editor's commands: only a verb, enabled, no clicks while disabled.
class EditorCommand : public core::CommandBase<std::any> {
public:
    explicit EditorCommand(std::string verb);
};

/// "Spawn": the selected template into every selected cell, whose colouring is then cleared.
class SpawnPrefabCommand final : public EditorCommand {
public:
    SpawnPrefabCommand(std::shared_ptr<core::IMapToolBuilder> tool,
                       std::shared_ptr<core::IGamePrefabRepository> prefabs,
                       std::shared_ptr<core::ITerrainGridSystem> grid);

protected:
    void ExecuteCommand(std::any param) override;

private:
    std::shared_ptr<core::IMapToolBuilder> tool_;
    std::shared_ptr<core::IGamePrefabRepository> prefabs_;
    std::shared_ptr<core::ITerrainGridSystem> grid_;
};

/// "Clear": deselects the template, then refreshes the editor (the selection is emptied).
class DeSelectPrefabCommand final : public EditorCommand {
public:
    explicit DeSelectPrefabCommand(std::shared_ptr<core::IMapToolBuilder> tool);

protected:
    void ExecuteCommand(std::any param) override;

private:
    std::shared_ptr<core::IMapToolBuilder> tool_;
};

/// "Env Toggle": deselects the template, then shows or hides the environment.
class ToggleEnvironmentCommand final : public EditorCommand {
public:
    explicit ToggleEnvironmentCommand(std::shared_ptr<core::IMapToolBuilder> tool);

protected:
    void ExecuteCommand(std::any param) override;

private:
    std::shared_ptr<core::IMapToolBuilder> tool_;
};

/// "Delete": from every selected cell the first placed object of unit actor, game object,
/// objective, terrain; a cell without one loses its colouring. The cells stay selected.
class DeleteSelectedPrefabCommand final : public EditorCommand {
public:
    DeleteSelectedPrefabCommand(std::shared_ptr<core::IMapToolBuilder> tool,
                                std::shared_ptr<core::ITerrainGridSystem> grid);

protected:
    void ExecuteCommand(std::any param) override;

private:
    std::shared_ptr<core::IMapToolBuilder> tool_;
    std::shared_ptr<core::ITerrainGridSystem> grid_;
};

/// "Export": opens the level name dialog with a new save command as its payload.
class ExportLevelCommand final : public EditorCommand {
public:
    ExportLevelCommand(std::shared_ptr<core::IMapToolBuilder> tool,
                       std::shared_ptr<core::IEventManager> events,
                       std::shared_ptr<core::ILevelRepository> levels);

protected:
    void ExecuteCommand(std::any param) override;

private:
    std::shared_ptr<core::IMapToolBuilder> tool_;
    std::shared_ptr<core::IEventManager> events_;
    std::shared_ptr<core::ILevelRepository> levels_;
};

/// "View": the camera between the top-down orthographic view and the tilted perspective view;
/// its position stays.
class CameraViewCommand final : public EditorCommand {
public:
    explicit CameraViewCommand(engine::Camera* camera);

    void Orthographic();
    void Perspective();

protected:
    void ExecuteCommand(std::any param) override;

private:
    engine::Handle<engine::Camera> camera_;
};

}  // namespace tarnwell::mapbuilder
