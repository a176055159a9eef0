#pragma once
// The progress of each level, one "<level>.levelprogress" file per level, read on demand and
// cached for the scene. Progress published with SaveLevelProgress is cached and written at once
// when the level was completed, else by the periodic write every 10 s. Frame thread only.

#include "core/levels/LevelProgress.h"

#include <memory>
#include <string_view>

namespace tarnwell::core {

class ILevelProgressRepository {
public:
    virtual ~ILevelProgressRepository() = default;

    /// The cached record, else the one read from the level's file (and cached); none when the
    /// level has no file, or when its file cannot be read and is moved aside (logged). Throws
    /// progress::SaveFileError when such a file cannot be moved, or the name is one no file may have.
    [[nodiscard]] virtual std::shared_ptr<LevelProgress> GetLevelProgress(std::string_view level) = 0;
    /// Deletes the level's file and drops its cached record, so the periodic write does not bring
    /// it back. Throws progress::SaveFileError when the file cannot be deleted.
    virtual void Clear(std::string_view level) = 0;
    /// Forgets the saved objective states of the level (its wave or composite state and the
    /// interactive ones) and writes the rest of its record at once, so that its figures (stars,
    /// best time, completion) stay. Nothing happens when the level has no record. Throws
    /// progress::SaveFileError as GetLevelProgress does, or when the write fails.
    virtual void ClearObjectives(std::string_view level) = 0;
};

}  // namespace tarnwell::core
