#pragma once
// The loader of the scene "Level": its steps build the level and end by raising LevelLoaded.

#include "core/game/ILoadable.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace tarnwell::core {

class ILevelMapGenerator : public ILoadable {
public:
    /// The one unit actor object of the running level whose name begins with "Player"; null when
    /// there is none or more than one. Valid for the duration of the call.
    [[nodiscard]] virtual engine::GameObject* GetPlayer1() const = 0;
    /// The living unit actors of the level's grid whose names begin with "Enemy", row by row;
    /// empty before the grid is built. Valid for the duration of the call. A loader that places
    /// no enemies keeps this default.
    [[nodiscard]] virtual std::vector<engine::GameObject*> GetEnemies() const { return {}; }
};

}  // namespace tarnwell::core
