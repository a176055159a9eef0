#pragma once
// The interface-template store of one scene scope: instances of the templates under
// "Prefabs/UI/", made with the scope's services and prepared by the kind in their name, the
// interface cameras, the packaged fonts (by exact name) and materials. The caller owns what it
// gets: it parents, keeps or destroys it.

#include "core/contracts/ui/IUiRepository.h"
#include "engine/di/Container.h"
#include "ui/UiTemplatePreparer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetStore;
class World;
}  // namespace engine

namespace tarnwell::ui {

class UiRepository final : public core::IUiRepository {
public:
    using Inject = engine::Deps<engine::Container, engine::Borrowed<engine::World>,
                                engine::Borrowed<engine::AssetStore>>;

    /// Reads the names of the fonts of the packaged folder "Fonts" once.
    UiRepository(engine::Container& container, engine::World& world, engine::AssetStore& assets);

    /// An instance whose name holds "UICanvas" (case-sensitive) is prepared with AsUiCanvas and
    /// gets no element component; else one whose name holds "UIElement" gets a UiElement; else
    /// it comes as made.
    engine::GameObject* GetPrefabInstance(std::string_view prefabName) override;
    UiElement& AsUiElement(engine::GameObject& gameObject) override;
    /// The canvas of the object itself, drawn for the interface camera at plane distance 2 and
    /// sort order 1 (its render mode stays); null, with a warning, when the object has none.
    engine::Canvas* AsUiCanvas(engine::GameObject& gameObject);
    /// The cached interface camera; else the scene's main camera, else the camera of a new
    /// "UICamera.Camera" instance, cached. Null when none of these exists.
    engine::Camera* GetUiCamera() override;
    /// Served by the UI system's font library, which keeps fonts for the whole run; null
    /// without a UI system.
    std::shared_ptr<engine::Font> GetFont(std::string_view name) override;
    engine::Camera* GetModalDialogUiCamera() override;
    /// "Materials/<name>.material.json": {"shader": name, "color": [r, g, b, a]}; none when it
    /// is missing or unreadable (an unreadable one is logged).
    std::optional<engine::Material> GetMaterial(std::string_view name) override;

    /// The names GetFont knows, in folder order.
    [[nodiscard]] const std::vector<std::string>& FontNames() const { return fontNames_; }

private:
    engine::World& world_;
    engine::AssetStore& assets_;
    UiTemplatePreparer preparer_;
    std::vector<std::string> fontNames_;
};

}  // namespace tarnwell::ui
