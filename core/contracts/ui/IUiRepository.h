#pragma once
// The interface-template store of a scene: instances of the templates under "Prefabs/UI/",
// prepared as canvases and interface elements, and the cameras, fonts and materials the
// interface draws with. Declared here because the scene bootstrap asks it for the loading
// screen; the interface subsystem implements it.

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"

#include <memory>
#include <optional>
#include <string_view>

namespace tarnwell::core {

class IUiRepository {
public:
    virtual ~IUiRepository() = default;

    /// A new instance of the interface template at the root of the active scene, or null after
    /// the information line "Prefab not found: <name>". Valid for the duration of the call.
    virtual engine::GameObject* GetPrefabInstance(std::string_view prefabName) = 0;
    /// Adds the open/close listener of interface elements to the object and returns it.
    virtual engine::Component& AsUiElement(engine::GameObject& gameObject) = 0;
    /// The interface camera (cached); null when the scene has none and none can be made.
    virtual engine::Camera* GetUiCamera() = 0;
    /// The packaged font of exactly that name (letter case counts), or null; nothing logged.
    virtual std::shared_ptr<engine::Font> GetFont(std::string_view name) = 0;
    /// The camera that draws the modal dialog, made active on every call; null when its
    /// template is missing.
    virtual engine::Camera* GetModalDialogUiCamera() = 0;
    /// The packaged material "Materials/<name>", or none; nothing logged.
    virtual std::optional<engine::Material> GetMaterial(std::string_view name) = 0;
};

}  // namespace tarnwell::core
