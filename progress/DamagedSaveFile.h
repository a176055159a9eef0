#pragma once
// What a repository does with a save file it cannot read: the file goes into the data folder's
// "damaged" sub-folder, kept for a look and never read again, and the repository goes on as if
// the file were missing. One damaged file then costs only what it held, never the game.

#include "engine/io/SaveStorage.h"
#include "engine/log/Result.h"

#include <string_view>

namespace tarnwell::progress {

/// Moves `file`, whose read failed with `readError`, aside and logs a warning that starts with
/// `owner` and names the file, why it was unreadable and where it is kept. False, logged as an
/// error, when it could not be moved: the caller must then leave the file where it is and not
/// write over it.
bool SetAsideDamaged(const engine::SaveStorage& storage, const engine::SaveFile& file,
                     const engine::Error& readError, std::string_view owner);

}  // namespace tarnwell::progress
