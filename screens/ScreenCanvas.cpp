/*
 * Clears a scene of old interface objects and raises the canvases a front-end screen is built on.
 * Leftovers are found by name and marked for destruction, then canvases are instantiated from one
 * shared template. CreateGridScreen chains these steps, while other loaders call them one by one.
 * No state is kept here, so the order rests with the caller: clearing comes first, since new
 * objects can carry the very name endings the filters look for.
 */
#include "screens/ScreenCanvas.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tarnwell::screens {
namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void ScreenCanvas::DestroyLeftovers(engine::World& world, std::initializer_list<std::string_view> filters) {
    engine::Scene* scene = world.ActiveScene();
    if (scene == nullptr)
        return;
    for (engine::GameObject* root : scene->RootObjects()) {
        // Only the object's name is lowered, so filters must be given in lower case: "UI.skybox"
        // becomes "ui.skybox" and contains ".skybox", whereas the filter ".Skybox" would match
        // nothing. An empty filter would match every root.
        const std::string name = Lower(root->Name());
        const bool leftover = std::any_of(filters.begin(), filters.end(), [&](std::string_view filter) {
            return name.find(filter) != std::string::npos;
        });
        if (leftover)
            world.Destroy(*root);
    }
}

engine::Canvas* ScreenCanvas::Create(core::IUiRepository& uiRepository, std::string_view name) {
    engine::GameObject* object = uiRepository.GetPrefabInstance(kCanvas);
    engine::Canvas* canvas = object != nullptr ? object->GetComponent<engine::Canvas>() : nullptr;
    // A canvas that is not null implies an object that is not null, so the lines below use the
    // object without testing it again.
    if (canvas == nullptr) {
        engine::Log::Error("Screens: {0} has no canvas", kCanvas);
        return nullptr;
    }
    if (!name.empty())
        object->SetName(std::string(name));
    engine::Transform& transform = object->GetTransform();
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetPosition(glm::vec3(0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
    return canvas;
}

engine::Canvas* ScreenCanvas::CreateBackground(core::IUiRepository& uiRepository,
                                               core::IGuiStrategy& guiStrategy, int padding) {
    engine::Canvas* canvas = Create(uiRepository);
    if (canvas == nullptr)
        return nullptr;
    canvas->SetSortingOrder(-1);
    engine::GameObject& panel = guiStrategy.GetVerticalPanel(
        engine::TextAnchor::MiddleCenter, core::PivotPresets::MiddleCenter, padding, 30, std::nullopt, true);
    guiStrategy.WithImage(panel, kBackdrop).SetParent(&canvas->Owner(), false);
    return canvas;
}

engine::Canvas* ScreenCanvas::CreateGridScreen(engine::World& world, core::IUiRepository& uiRepository,
                                               core::IGuiStrategy& guiStrategy,
                                               core::IGameConstructsRepository& constructs) {
    DestroyLeftovers(world, {".uicanvas", ".skybox", ".gameconstruct"});
    engine::Canvas* canvas = Create(uiRepository);
    CreateBackground(uiRepository, guiStrategy, 30);
    // A missing dialog host costs only a warning, and a canvas that could not be made does not
    // stop the later steps, so callers test the returned pointer.
    if (auto host = constructs.GetPrefabInstance(kDialogHost); !host)
        engine::Log::Warning("Screens: no dialog host, so no loading bar: {0}", host.Error().message);
    uiRepository.GetPrefabInstance(kSkybox);
    return canvas;
}

glm::ivec2 ScreenCanvas::ScreenSize(const engine::World& world) {
    const auto* ui = world.FindModule<engine::UiSystem>();
    return ui != nullptr ? ui->ScreenSize() : glm::ivec2(0);
}

float ScreenCanvas::WidthOf(const engine::Canvas* canvas) {
    const auto* rect = canvas != nullptr ? canvas->Owner().GetComponent<engine::RectTransform>() : nullptr;
    return rect != nullptr ? rect->GetRect().width : 0.0f;
}

engine::LayoutElement& ScreenCanvas::LayoutOf(engine::GameObject& object) {
    if (auto* layout = object.GetComponent<engine::LayoutElement>())
        return *layout;
    return object.AddComponent<engine::LayoutElement>();
}

}  // namespace tarnwell::screens
