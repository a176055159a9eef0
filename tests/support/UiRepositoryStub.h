#pragma once
// A template store for tests that hand out templates of their own: AsUiElement adds the real
// listener (without a bus); cameras, fonts and materials answer "none", as a store without
// those assets would.

#include "core/contracts/ui/IUiRepository.h"
#include "ui/UiElement.h"

namespace tarnwell_testing {

class UiRepositoryStub : public tarnwell::core::IUiRepository {
public:
    engine::Component& AsUiElement(engine::GameObject& gameObject) override {
        return gameObject.AddComponent<tarnwell::ui::UiElement>();
    }
    engine::Camera* GetUiCamera() override { return nullptr; }
    std::shared_ptr<engine::Font> GetFont(std::string_view) override { return nullptr; }
    engine::Camera* GetModalDialogUiCamera() override { return nullptr; }
    std::optional<engine::Material> GetMaterial(std::string_view) override { return std::nullopt; }
};

}  // namespace tarnwell_testing
