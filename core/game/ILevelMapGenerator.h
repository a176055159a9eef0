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
    /// The unit actors of the level's grid whose names begin with "Enemy", in row-major order,
    /// destroyed ones left out. Valid for the duration of the call.
    [[nodiscard]] virtual std::vector<engine::GameObject*> GetEnemies() const = 0;
};

}  // namespace tarnwell::core
