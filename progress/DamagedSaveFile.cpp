/*
 * Moves an unreadable save file out of the way, logs how that went and tells the caller whether
 * the move succeeded.
 */
#include "progress/DamagedSaveFile.h"

#include "engine/log/Log.h"

namespace tarnwell::progress {

bool SetAsideDamaged(const engine::SaveStorage& storage, const engine::SaveFile& file,
                     const engine::Error& readError, std::string_view owner) {
    // The original path, which both log messages name whatever the move does.
    const std::string path = storage.PathOf(file).string();
    auto moved = storage.MoveAside(file);
    if (!moved) {
        engine::Log::Error("{0}: {1} cannot be read and stays where it is ({2}): {3}", owner, path,
                           moved.Error().message, readError.message);
        return false;
    }
    // A move can succeed with an empty path, which is logged as "nothing".
    engine::Log::Warning("{0}: {1} cannot be read; kept as {2}: {3}", owner, path,
                         moved.Value().empty() ? std::string("nothing") : moved.Value().string(),
                         readError.message);
    return true;
}

}  // namespace tarnwell::progress
