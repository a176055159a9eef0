#pragma once
// The level's run from its first frame of play to its end (camera animation, delayed dialogs).
// The level generator calls Initialise while it builds the level, so that the manager listens
// before any event of the level is raised.

namespace tarnwell::core {

class ILevelManager {
public:
    virtual ~ILevelManager() = default;
    virtual void Initialise() = 0;
};

}  // namespace tarnwell::core
