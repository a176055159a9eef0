#pragma once
// What a run of a level has handed out at its end. One per "Level" scene: a restart or a revive
// loads the scene again and so starts a new run.

#include "engine/di/Inject.h"

namespace tarnwell::level {

class LevelRunLedger {
public:
    using Inject = engine::Deps<>;

    /// True only the first time it is asked in this run.
    [[nodiscard]] bool TakeEndOfLevelGrant() {
        const bool first = !granted_;
        granted_ = true;
        return first;
    }

private:
    bool granted_ = false;
};

}  // namespace tarnwell::level
