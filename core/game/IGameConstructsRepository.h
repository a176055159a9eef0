#pragma once
// Creates service objects of a scene ("constructs") from the templates under
// "Prefabs/GameConstructs/", with the scene's services injected.

#include "engine/log/Result.h"
#include "engine/scene/GameObject.h"

#include <string_view>

namespace tarnwell::core {

class IGameConstructsRepository {
public:
    virtual ~IGameConstructsRepository() = default;

    /// A new instance of the construct ("GameEventSystem.GameConstruct") at the root of the active
    /// scene, never null; NotFound when no such template is packaged (nothing logged: the caller
    /// decides what to say). What a component's construction throws passes through.
    [[nodiscard]] virtual engine::Result<engine::GameObject*> GetPrefabInstance(std::string_view name) = 0;
};

}  // namespace tarnwell::core
