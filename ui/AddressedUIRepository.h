#pragma once
// The second interface-template store of a scene: templates loaded asynchronously, by group
// label or by key, into a map by the template's object name (the first of a name stays), then
// instantiated and prepared as by UiRepository. Loaded templates are held for the store's life.
// A load that fails adds nothing and is logged as a warning; the task goes on with the next.

#include "core/contracts/ui/IAddressedUIRepository.h"
#include "engine/assets/AssetLoad.h"
#include "engine/di/Container.h"
#include "ui/UiTemplatePreparer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetStore;
class World;
}  // namespace engine

namespace tarnwell::ui {

class AddressedUIRepository final : public core::IAddressedUIRepository {
public:
    using Inject = engine::Deps<engine::Container, engine::Borrowed<engine::World>,
                                engine::Borrowed<engine::AssetStore>>;

    AddressedUIRepository(engine::Container& container, engine::World& world, engine::AssetStore& assets);
    ~AddressedUIRepository() override;

    /// Does nothing: the map fills only while a loading task runs.
    void Initialize() {}

    engine::Task LoadAssetsGroupsAsync(std::vector<std::string> assets) override;
    engine::Task LoadAssetsAsync(std::vector<std::string> assets) override;
    engine::GameObject* GetPrefabInstance(std::string_view name) override;
    UiElement& AsUiElement(engine::GameObject& gameObject) override;
    engine::Canvas* AsUiCanvas(engine::GameObject& gameObject);
    /// As UiRepository's, with the fallback template "UICamera.camera".
    engine::Camera* GetUiCamera() override;
    std::shared_ptr<engine::Font> GetFont(std::string_view name) override;
    engine::Camera* GetModalDialogUiCamera() override;

    /// How many templates the map holds.
    [[nodiscard]] size_t Count() const { return dictionary_.size(); }

private:
    engine::Task Load(std::vector<std::string> requests, bool byLabel);
    void Add(const std::shared_ptr<const engine::TemplateAsset>& asset);

    engine::AssetStore& assets_;
    UiTemplatePreparer preparer_;
    std::map<std::string, std::shared_ptr<const engine::TemplateAsset>, std::less<>> dictionary_;
    std::vector<std::shared_ptr<engine::AssetLoad>> loads_;
};

}  // namespace tarnwell::ui
