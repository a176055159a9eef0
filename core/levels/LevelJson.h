#pragma once
// The JSON form of a level, the content of a level file: an object whose keys are the level's
// property names in a fixed order (OrderIndex, LevelDescription, LevelCaption, Zone,
// ExpectedCompletionTime, Music, IsMultiplayer, LevelName, Map, GameObjects, Enemies, Objectives,
// Enviroment, SkyBox, Camera, PlayerController, TerrainOffset, ObjectOffset, UnitActorScale,
// GridCellSize, UnitActorOffset). Grids are arrays of rows, offsets {"X", "Y", "Z"}, the
// environment position {"x", "y", "z"}. Empty texts, lists and grids, which a level does not tell
// apart from none, are written as null.
//
// Reading is tolerant, since level files come from the map builder and from older builds: keys
// match without regard to case, a missing or null key keeps the new level's default, unknown keys
// are ignored, short grid rows are filled with empty cells, and a value of the wrong kind (a
// number outside its type's range, a grid with more than 256 rows or columns included) is logged
// and left at its default.

#include "core/levels/Level.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tarnwell::core {

/// The file's text without its final line end. Floats are the shortest fixed-point text that reads
/// back as the same float, always with a decimal point; a float that is not finite is written as
/// null, and malformed UTF-8 in a text as U+FFFD.
[[nodiscard]] std::string LevelToJsonText(const Level& level);

/// Nullopt, with a logged line, when the value is not a JSON object.
[[nodiscard]] std::optional<Level> LevelFromJson(const nlohmann::ordered_json& json);
/// Nullopt, with a logged line, when the text is not JSON or not an object.
[[nodiscard]] std::optional<Level> LevelFromJsonText(std::string_view text);

}  // namespace tarnwell::core
