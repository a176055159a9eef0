#pragma once
// The one gate between a level's name and the file named after it ("<name>.level",
// "<name>.levelprogress"). Level names come from the map builder's text field and from level
// files, so a name that could reach outside the data folder, hide in it or not be a portable file
// name is refused before anything is read, written or deleted.

#include "engine/log/Result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwell::core {

/// Longer names are refused: a name is shown on a button and typed on a phone.
inline constexpr std::size_t kMaxLevelNameBytes = 64;

/// levelName + "." + extension, or InvalidName ("Invalid level name: ...") when the name is empty,
/// longer than kMaxLevelNameBytes, starts with ".", holds "..", "/", "\", a control character or
/// malformed UTF-8.
[[nodiscard]] engine::Result<std::string> LevelFileName(std::string_view levelName,
                                                        std::string_view extension);

}  // namespace tarnwell::core
