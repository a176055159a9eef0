#pragma once
// A second interface-template store whose templates are loaded asynchronously, by group label
// or by key, into a name map; instances are made and prepared as by IUiRepository.

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"
#include "engine/ui/Font.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwell::core {

class IAddressedUIRepository {
public:
    virtual ~IAddressedUIRepository() = default;

    /// Loads every template of each label, one label after another; the first template of a
    /// name wins. The task ends after the last label's load is done.
    virtual engine::Task LoadAssetsGroupsAsync(std::vector<std::string> assets) = 0;
    /// The same with one template per key.
    virtual engine::Task LoadAssetsAsync(std::vector<std::string> assets) = 0;
    /// An instance of the loaded template of that name, prepared by the kind in its name; null
    /// after the warning "Prefab not found:<name>" when none of that name is loaded.
    virtual engine::GameObject* GetPrefabInstance(std::string_view name) = 0;
    virtual engine::Component& AsUiElement(engine::GameObject& gameObject) = 0;
    virtual engine::Camera* GetUiCamera() = 0;
    /// Not available from this store: throws std::logic_error.
    virtual std::shared_ptr<engine::Font> GetFont(std::string_view name) = 0;
    virtual engine::Camera* GetModalDialogUiCamera() = 0;
};

}  // namespace tarnwell::core
