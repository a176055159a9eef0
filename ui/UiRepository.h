#pragma once
// The interface-template store of one scene scope: instances of the templates under
// "Prefabs/UI/", made with the scope's services and prepared by the kind in their name, and the
// interface camera. The caller owns what it gets: it parents, keeps or destroys it.

#include "core/contracts/ui/IUiRepository.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"
#include "ui/UiElement.h"

#include <memory>

namespace engine {
class AssetStore;
class World;
}  // namespace engine

namespace tarnwell::ui {

class UiRepository final : public core::IUiRepository {
public:
    using Inject = engine::Deps<engine::Container, engine::Borrowed<engine::World>,
                                engine::Borrowed<engine::AssetStore>>;

    UiRepository(engine::Container& container, engine::World& world, engine::AssetStore& assets);

    /// An instance whose name holds "UICanvas" (case-sensitive) is prepared with AsUiCanvas and
    /// gets no element component; else one whose name holds "UIElement" gets a UiElement; else
    /// it comes as made.
    engine::GameObject* GetPrefabInstance(std::string_view prefabName) override;
    /// Adds a UiElement to the object and returns it.
    UiElement& AsUiElement(engine::GameObject& gameObject);
    /// The canvas of the object itself, drawn for the interface camera at plane distance 2 and
    /// sort order 1 (its render mode stays); null, with a warning, when the object has none.
    engine::Canvas* AsUiCanvas(engine::GameObject& gameObject);
    /// The cached interface camera; else the scene's main camera, else the camera of a new
    /// "UICamera.Camera" instance, cached. Null when none of these exists.
    engine::Camera* GetUiCamera() override;
    /// The camera of a "ModalDialogUICamera.camera" instance, made once; its object is
    /// activated on every call. Null when the template is missing.
    engine::Camera* GetModalDialogUiCamera() override;
    /// The font of that name from the interface's font folder (its default font for a name
    /// without a file); null in a world without an interface system.
    std::shared_ptr<engine::Font> GetFont(std::string_view name) override;

private:
    engine::Container& container_;
    engine::World& world_;
    engine::AssetStore& assets_;
    engine::Handle<engine::Camera> uiCamera_;
    engine::Handle<engine::Camera> modalDialogCamera_;
};

}  // namespace tarnwell::ui
