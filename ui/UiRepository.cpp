/*
 * Turns names into interface objects, fonts and materials for one scene. A template request finds
 * its asset here and hands it to the preparer, which makes and prepares the instance; the preparer
 * calls back into GetPrefabInstance when it needs a camera template, so control can pass between
 * the two more than once. Font names are gathered at construction and decide which later font
 * requests are answered, while a material is loaded and parsed anew on each request.
 */
#include "ui/UiRepository.h"

#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>

namespace tarnwell::ui {
namespace {

// The comparison is case-sensitive: "Title.ttf" counts as a font, "Title.TTF" does not.
bool IsFontFile(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".ttf" || extension == ".otf";
}

}  // namespace

// The lambda keeps this object's address, so the repository must not move while the preparer
// lives. The preparer's constructor only stores it; the first call comes with a later camera
// request.
UiRepository::UiRepository(engine::Container& container, engine::World& world, engine::AssetStore& assets)
    : world_(world),
      assets_(assets),
      preparer_(
          container, world, [this](std::string_view name) { return GetPrefabInstance(name); },
          "UICamera.Camera") {
    for (const std::string& file : assets_.ListRaw("Fonts")) {
        const std::filesystem::path path(file);
        // The stem drops folder and extension, so "Title.ttf" is stored as "Title", the spelling
        // GetFont compares with.
        if (IsFontFile(path))
            fontNames_.push_back(path.stem().string());
    }
}

engine::GameObject* UiRepository::GetPrefabInstance(std::string_view prefabName) {
    const std::string path = "Prefabs/UI/" + std::string(prefabName);
    // A missing interface template is an information line, not an asset error.
    const auto asset = assets_.FindTemplate(path);
    if (!asset) {
        engine::Log::Info("Prefab not found: {0}", prefabName);
        return nullptr;
    }
    return &preparer_.Instantiate(*asset.Value());
}

UiElement& UiRepository::AsUiElement(engine::GameObject& gameObject) {
    return preparer_.AsUiElement(gameObject);
}

engine::Canvas* UiRepository::AsUiCanvas(engine::GameObject& gameObject) {
    return preparer_.AsUiCanvas(gameObject);
}

engine::Camera* UiRepository::GetUiCamera() {
    return preparer_.GetUiCamera();
}

engine::Camera* UiRepository::GetModalDialogUiCamera() {
    return preparer_.GetModalDialogUiCamera();
}

std::shared_ptr<engine::Font> UiRepository::GetFont(std::string_view name) {
    // Exact names only: the font library would answer any other name with its default font.
    if (std::find(fontNames_.begin(), fontNames_.end(), name) == fontNames_.end())
        return nullptr;
    auto* ui = world_.FindModule<engine::UiSystem>();
    return ui != nullptr ? ui->Fonts().Get(name) : nullptr;
}

std::optional<engine::Material> UiRepository::GetMaterial(std::string_view name) {
    const auto text = assets_.LoadText("Materials/" + std::string(name) + ".material.json");
    if (!text)
        return std::nullopt;
    // With exceptions switched off, malformed text parses to a discarded value. That is not an
    // object, so it takes the same warning path as valid JSON of another kind, such as an array.
    const nlohmann::json json = nlohmann::json::parse(text.Value(), nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning("UiRepository: material {0} cannot be read", name);
        return std::nullopt;
    }
    engine::Material material;
    if (const auto shader = json.find("shader"); shader != json.end() && shader->is_string())
        material.SetShader(shader->get<std::string>());
    // A colour that is missing or has other than four entries is skipped, and the material keeps
    // the colour it was constructed with.
    if (const auto color = json.find("color");
        color != json.end() && color->is_array() && color->size() == 4) {
        glm::vec4 value;
        // A channel that is not a number becomes 1: [0.5, "x", 0, 1] gives (0.5, 1, 0, 1).
        for (int i = 0; i < 4; ++i) value[i] = (*color)[i].is_number() ? (*color)[i].get<float>() : 1.0f;
        material.SetColor(value);
    }
    return material;
}

}  // namespace tarnwell::ui
