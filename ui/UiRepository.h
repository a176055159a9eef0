#pragma once
// The interface-template store of one scene scope: instances of the templates under
// "Prefabs/UI/", made with the scope's services and prepared by the kind in their name. The
// caller owns what it gets: it parents, keeps or destroys it.

#include "core/ui/IUiRepository.h"
#include "engine/assets/AssetStore.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "ui/UiElement.h"

#include <memory>

namespace tarnwell::ui {

class UiRepository final : public core::IUiRepository {
public:
    using Inject = engine::Deps<engine::Container, engine::World, engine::AssetStore>;

    UiRepository(engine::Container& container, std::shared_ptr<engine::World> world,
                 std::shared_ptr<engine::AssetStore> assets);

    /// An instance whose name holds "UICanvas" (case-sensitive) is a canvas and gets no element
    /// component; else one whose name holds "UIElement" gets a UiElement; else it comes as made.
    engine::GameObject* GetPrefabInstance(std::string_view prefabName) override;
    /// Adds a UiElement to the object and returns it.
    UiElement& AsUiElement(engine::GameObject& gameObject);

private:
    engine::Container& container_;
    std::shared_ptr<engine::World> world_;
    std::shared_ptr<engine::AssetStore> assets_;
};

}  // namespace tarnwell::ui
