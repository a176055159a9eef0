#pragma once
// The interface-template store of a scene: instances of the templates under "Prefabs/UI/",
// prepared as interface elements. Declared here because the scene bootstrap asks it for the
// loading screen; the interface subsystem implements it.

#include "engine/scene/GameObject.h"

namespace engine {
class Camera;
}

#include <string_view>

namespace tarnwell::core {

class IUiRepository {
public:
    virtual ~IUiRepository() = default;

    /// A new instance of the interface template at the root of the active scene, or null after
    /// the information line "Prefab not found: <name>". Valid for the duration of the call.
    virtual engine::GameObject* GetPrefabInstance(std::string_view prefabName) = 0;
    /// The camera that draws the interface (and the loading screen until a level camera takes
    /// over); null when the scene has none, as in stores that make no camera.
    virtual engine::Camera* GetUiCamera() { return nullptr; }
};

}  // namespace tarnwell::core
