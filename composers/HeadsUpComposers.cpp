/*
 * Gives entities their displays: a health bar, a speech bubble and an inventory view. Each
 * composer attaches its component to the entity, then hangs a canvas made from a UI template under
 * it, and in world space also places that canvas above the entity and keeps it facing the camera.
 * If the template cannot be had, the entity is returned with the component alone. A table of these
 * functions is handed out for callers that compose displays by name.
 */
#include "composers/HeadsUpComposers.h"

#include "composers/ComposerReads.h"
#include "core/config/CleanName.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/device/RotateTowardsCamera.h"
#include "core/game/WithHealthBar.h"
#include "core/prefabs/AttachInjected.h"
#include "core/settings/DamagableSettings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/hud/ActorDialog.h"
#include "ui/hud/DescendantSearch.h"
#include "ui/hud/HealthBar.h"
#include "ui/hud/InGameUI.h"
#include "ui/hud/NewInventoryUI.h"

#include <algorithm>
#include <cctype>

namespace tarnwell::core {
namespace {

constexpr const char* kActorDialogTemplate = "ActorDialog.UICanvas";
constexpr int kSortOrder = -1;
constexpr float kPlaneDistance = 2.0f;
constexpr int kIconSize = 64;
// At this scale a canvas 150 units wide spans 1.5 units in the entity's local space, and the 300
// by 100 speech bubble spans 3 by 1.
constexpr float kWorldScale = 0.01f;
// A quarter of the scale above, so the same 150 unit canvas spans 0.375.
constexpr float kInventoryWorldScale = 0.0025f;

// Where a world-space canvas stands over its entity: scale, local position and size.
struct WorldPlacement {
    glm::vec3 scale;
    glm::vec3 position;
    glm::vec2 size;
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The template's instance under `object` at its origin, its canvas set up for `renderMode`.
engine::GameObject* HangCanvas(engine::GameObject& object, engine::Container& scope, const char* name,
                               engine::RenderMode renderMode) {
    // A missing UI store and a missing template both end as null, which callers take as the sign
    // to leave out the canvas.
    const auto store = scope.TryResolve<IUiRepository>();
    engine::GameObject* instance = store != nullptr ? store->GetPrefabInstance(name) : nullptr;
    if (instance == nullptr)
        return nullptr;
    if (auto* canvas = instance->GetComponent<engine::Canvas>()) {
        canvas->SetRenderMode(renderMode);
        canvas->SetSortingOrder(kSortOrder);
        canvas->SetPlaneDistance(kPlaneDistance);
        canvas->SetWorldCamera(engine::Camera::Main(object.GetWorld()));
    }
    // Zeroed before hanging, so the canvas starts at the entity's origin. PlaceInWorld replaces
    // this position for world-space canvases.
    instance->GetTransform().SetPosition(glm::vec3(0.0f));
    instance->SetParent(&object, false);
    return instance;
}

void PlaceInWorld(engine::GameObject& canvas, const WorldPlacement& placement) {
    GetOrAdd<RotateTowardsCamera>(canvas);
    canvas.GetTransform().SetLocalScale(placement.scale);
    // Only a RectTransform can take the size; without one the canvas gets its position and the
    // size is dropped.
    if (auto* rect = engine::RectTransform::Of(canvas)) {
        rect->SetLocalPosition(placement.position);
        rect->SetSizeDelta(placement.size);
    } else {
        canvas.GetTransform().SetLocalPosition(placement.position);
    }
    // A relative half turn about the vertical axis on top of the template's own rotation. Placing
    // the same canvas twice would turn it back.
    canvas.GetTransform().Rotate(glm::vec3(0.0f, 180.0f, 0.0f));
}

// The entity's DamagableSettings. A display over something that has none (a plain copy named
// like an enemy) keeps the built-in placement and shows no shield: a missing key must not stop
// the level that is being built.
const DamagableSettings* DamagableOf(engine::GameObject& object, engine::Container& scope) {
    const auto provider = scope.TryResolve<IPrefabConfigurationProvider>();
    const IPrefabConfiguration* config = provider != nullptr ? provider->GetConfigFor(&object) : nullptr;
    // Tested first because Read throws on a missing key, which must not happen here.
    if (config == nullptr || !config->HoldsConfigurationOf<DamagableSettings>(Config::DamagableSettings)) {
        engine::Log::Warning(
            "GameObjectExtensions: {0} has no DamagableSettings; its display keeps the built-in placement",
            object.Name());
        return nullptr;
    }
    // Points at the record inside the configuration, so callers read it but do not own it.
    return &Read<DamagableSettings>(*config, Config::DamagableSettings);
}

void ShowCharacterIcon(engine::GameObject& object, engine::Container& scope, engine::GameObject& hud) {
    engine::GameObject* icon = hud.FindInDescendants("CharacterIcon");
    if (icon == nullptr)
        return;
    // Names containing ".gameobject" in any case, such as "Crate.GameObject", get their icon
    // hidden and no snapshot is made.
    if (Lower(object.Name()).find(".gameobject") != std::string::npos) {
        icon->SetActive(false);
        return;
    }
    const auto snapshots = scope.TryResolve<ISnapshotFactory>();
    auto* image = icon->GetComponent<engine::Image>();
    if (snapshots == nullptr || image == nullptr)
        return;
    // When the factory returns no picture, the sprite that the template brought stays in place.
    if (auto picture = snapshots->CreateSnapshot(GetCleanName(&object), kIconSize, kIconSize))
        image->SetSprite(std::move(*picture));
}

}  // namespace

engine::GameObject& ComposeHealthBar(engine::GameObject& object, engine::Container& scope,
                                     engine::RenderMode renderMode) {
    AttachInjected<ui::HealthBar>(object, scope);
    engine::GameObject* hud = HangCanvas(object, scope, kHealthBarTemplate, renderMode);
    if (hud == nullptr)
        return object;
    ShowCharacterIcon(object, scope, *hud);
    // Read in both render modes, because the shield part below depends on it even when no
    // placement is needed.
    const DamagableSettings* damagable = DamagableOf(object, scope);
    if (renderMode == engine::RenderMode::WorldSpace) {
        const float height = object.GetTransform().LocalScale().y;
        // The built-in height grows with the entity's vertical scale: 2.2 at scale 1, 4.2 at scale
        // 2. Configured display settings replace the scale and position but leave the 150 by 150
        // size.
        WorldPlacement placement{
            glm::vec3(kWorldScale), {0.0f, 2.0f * height + 0.2f, 0.0f}, {150.0f, 150.0f}};
        if (damagable != nullptr && damagable->DisplaySettings) {
            placement.scale = damagable->DisplaySettings->Scale;
            placement.position = damagable->DisplaySettings->LocalPosition;
        }
        PlaceInWorld(*hud, placement);
    }
    AttachInGameUI(*hud, scope);
    // Depends on the configured shield, not the actor's current one, and hides the part when there
    // are no settings.
    if (engine::GameObject* shield = ui::FirstDescendantNamed(*hud, ui::HealthBar::kShieldPart))
        shield->SetActive(damagable != nullptr && damagable->Shield > 0.0f);
    if (engine::GameObject* points = ui::FirstDescendantNamed(*hud, ui::HealthBar::kPointsPart))
        points->SetActive(false);
    return object;
}

engine::GameObject& ComposeActorDialog(engine::GameObject& object, engine::Container& scope,
                                       engine::RenderMode renderMode) {
    auto& dialog = AttachInjected<ui::ActorDialog>(object, scope);
    engine::GameObject* bubble = HangCanvas(object, scope, kActorDialogTemplate, renderMode);
    if (bubble == nullptr)
        return object;
    if (renderMode == engine::RenderMode::WorldSpace) {
        const float height = object.GetTransform().LocalScale().y;
        // Slightly higher than the health bar: at vertical scale 1 the bubble sits at 2.7 and the
        // bar at 2.2, so the built-in placements do not share a position.
        WorldPlacement placement{
            glm::vec3(kWorldScale), {0.0f, 0.2f + 2.5f * height, 0.0f}, {300.0f, 100.0f}};
        // Asked for only in world space, so a screen-space dialog logs no warning about missing
        // settings.
        const DamagableSettings* damagable = DamagableOf(object, scope);
        if (damagable != nullptr && damagable->DisplaySettings) {
            placement.scale = damagable->DisplaySettings->Scale;
            // The dialog shares the configured scale with the health bar but has a position of its
            // own.
            placement.position = damagable->DisplaySettings->LocalDialogPosition;
        }
        PlaceInWorld(*bubble, placement);
    }
    AttachInGameUI(*bubble, scope);
    // The dialog starts inactive. This is reached only when the template was found.
    dialog.SetActive(false);
    return object;
}

engine::GameObject& ComposeInventoryUI(engine::GameObject& object, engine::Container& scope,
                                       engine::RenderMode renderMode) {
    AttachInjected<ui::NewInventoryUI>(object, scope);
    // Uses the health bar's template at the smaller inventory scale. DamagableSettings are not
    // consulted, so the placement is always the built-in one, and no InGameUI is attached.
    engine::GameObject* hud = HangCanvas(object, scope, kHealthBarTemplate, renderMode);
    if (hud != nullptr && renderMode == engine::RenderMode::WorldSpace) {
        const float height = object.GetTransform().LocalScale().y;
        PlaceInWorld(*hud,
                     {glm::vec3(kInventoryWorldScale), {0.0f, 2.0f * height + 0.2f, 0.0f}, {150.0f, 150.0f}});
    }
    return object;
}

void AttachInGameUI(engine::GameObject& object, engine::Container& scope) {
    AttachInjected<ui::InGameUI>(object, scope);
}

std::shared_ptr<HeadsUpComposers> MakeHeadsUpComposers() {
    auto composers = std::make_shared<HeadsUpComposers>();
    composers->WithHealthBar = &ComposeHealthBar;
    composers->WithActorDialog = &ComposeActorDialog;
    composers->WithInventoryUI = &ComposeInventoryUI;
    composers->AddInGameUI = &AttachInGameUI;
    return composers;
}

}  // namespace tarnwell::core
