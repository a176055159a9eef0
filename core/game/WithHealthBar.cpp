#include "core/game/WithHealthBar.h"

#include "core/contracts/ui/IUiRepository.h"
#include "engine/render/Camera.h"

namespace tarnwell::core {
namespace {

constexpr int kHealthBarSortOrder = -1;
constexpr float kHealthBarPlaneDistance = 2.0f;

}  // namespace

engine::GameObject& WithHealthBar(engine::GameObject& character, engine::Container& container,
                                  engine::RenderMode renderMode) {
    auto interfaceStore = container.TryResolve<IUiRepository>();
    engine::GameObject* bar =
        interfaceStore != nullptr ? interfaceStore->GetPrefabInstance(kHealthBarTemplate) : nullptr;
    if (bar == nullptr)
        return character;
    // The template's own pose is its place above the character's head.
    bar->SetParent(&character, false);
    if (auto* canvas = bar->GetComponent<engine::Canvas>()) {
        canvas->SetRenderMode(renderMode);
        canvas->SetSortingOrder(kHealthBarSortOrder);
        canvas->SetPlaneDistance(kHealthBarPlaneDistance);
        canvas->SetWorldCamera(engine::Camera::Main(character.GetWorld()));
    }
    return character;
}

}  // namespace tarnwell::core
