#pragma once
// A level definition: five grids of template names over the terrain cell grid (same shape, same
// indices mean the same cell), the environment, camera and player-controller templates, placement
// offsets and scales, and the level's name, zone, order, expected time, music and multiplayer flag.

#include "core/levels/Enviroment.h"
#include "core/levels/Offset.h"
#include "core/settings/TextGrid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell::core {

class ILevel {
public:
    virtual ~ILevel() = default;

    /// The level's name: its lookup key and the base of its file name.
    [[nodiscard]] virtual const std::string& LevelName() const = 0;
    virtual void SetLevelName(std::string value) = 0;
    /// Terrain tile templates, one per cell.
    [[nodiscard]] virtual const TextGrid& Map() const = 0;
    virtual void SetMap(TextGrid value) = 0;
    /// Placed objects: crates, props, pickups.
    [[nodiscard]] virtual const TextGrid& GameObjects() const = 0;
    virtual void SetGameObjects(TextGrid value) = 0;
    /// Unit actors to spawn.
    [[nodiscard]] virtual const TextGrid& Enemies() const = 0;
    virtual void SetEnemies(TextGrid value) = 0;
    [[nodiscard]] virtual const TextGrid& Objectives() const = 0;
    virtual void SetObjectives(TextGrid value) = 0;
    /// The environment model and its position; none when the level has none.
    [[nodiscard]] virtual const std::optional<core::Enviroment>& Enviroment() const = 0;
    virtual void SetEnviroment(std::optional<core::Enviroment> value) = 0;
    /// Its first cell names the sky box template.
    [[nodiscard]] virtual const TextGrid& SkyBox() const = 0;
    virtual void SetSkyBox(TextGrid value) = 0;
    /// Camera template; empty: no camera is created.
    [[nodiscard]] virtual const std::string& Camera() const = 0;
    virtual void SetCamera(std::string value) = 0;
    [[nodiscard]] virtual const std::string& PlayerController() const = 0;
    virtual void SetPlayerController(std::string value) = 0;
    [[nodiscard]] virtual const Offset& TerrainOffset() const = 0;
    virtual void SetTerrainOffset(Offset value) = 0;
    [[nodiscard]] virtual const Offset& ObjectOffset() const = 0;
    virtual void SetObjectOffset(Offset value) = 0;
    /// Scale of every unit actor spawned from Enemies.
    [[nodiscard]] virtual const Offset& UnitActorScale() const = 0;
    virtual void SetUnitActorScale(Offset value) = 0;
    /// World size of one cell (X and Y used).
    [[nodiscard]] virtual const Offset& GridCellSize() const = 0;
    virtual void SetGridCellSize(Offset value) = 0;
    [[nodiscard]] virtual const Offset& UnitActorOffset() const = 0;
    virtual void SetUnitActorOffset(Offset value) = 0;
    [[nodiscard]] virtual const std::string& Zone() const = 0;
    virtual void SetZone(std::string value) = 0;
    /// Position in the order of all levels; 0: not yet placed.
    [[nodiscard]] virtual std::int32_t OrderIndex() const = 0;
    virtual void SetOrderIndex(std::int32_t value) = 0;
    /// Seconds.
    [[nodiscard]] virtual float ExpectedCompletionTime() const = 0;
    virtual void SetExpectedCompletionTime(float value) = 0;
    /// Music clip names played in the level.
    [[nodiscard]] virtual const std::vector<std::string>& Music() const = 0;
    virtual void SetMusic(std::vector<std::string> value) = 0;
    /// Multiplayer levels are left out of the zone and level lists.
    [[nodiscard]] virtual bool IsMultiplayer() const = 0;
    virtual void SetIsMultiplayer(bool value) = 0;
};

}  // namespace tarnwell::core
