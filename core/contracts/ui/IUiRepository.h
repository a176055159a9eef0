#pragma once
// The interface-template store of a scene: instances of the templates under "Prefabs/UI/",
// prepared as interface elements. Declared here because the scene bootstrap asks it for the
// loading screen; the interface subsystem implements it.

#include "engine/scene/GameObject.h"

#include <memory>
#include <string_view>

namespace engine {
class Camera;
class Font;
}  // namespace engine

namespace tarnwell::core {

class IUiRepository {
public:
    virtual ~IUiRepository() = default;

    /// A new instance of the interface template at the root of the active scene, or null after
    /// the information line "Prefab not found: <name>". Valid for the duration of the call.
    virtual engine::GameObject* GetPrefabInstance(std::string_view prefabName) = 0;
    /// The scene's interface camera; null where the store has none (the base has none).
    virtual engine::Camera* GetUiCamera() { return nullptr; }
    /// The camera of the modal dialogs, made on the first call and activated on every call;
    /// null where the store has none (the base has none).
    virtual engine::Camera* GetModalDialogUiCamera() { return nullptr; }
    /// The font of that name; null where the store has no fonts (the base has none).
    virtual std::shared_ptr<engine::Font> GetFont(std::string_view name) { return nullptr; }
};

}  // namespace tarnwell::core
