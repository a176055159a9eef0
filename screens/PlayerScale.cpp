/*
 * Turns a screen size into scales and positions for the character model and its pedestal. Fit
 * classifies the screen with ShapeOf, has PlacementOf choose and multiply the settings for that
 * shape and variant, and writes the result to the transforms. The values come from the settings
 * and not from the current transforms, so repeated calls do not compound.
 */
#include "screens/PlayerScale.h"

#include "engine/ui/LayoutGroup.h"
#include "screens/ScreenCanvas.h"

namespace tarnwell::screens {
namespace {

struct Placement {
    glm::vec3 modelScale, modelPosition, platformScale, platformPosition;
};

enum class Shape { NearSquare, Portrait, Landscape };

// Near-square runs from a height equal to the width up to, but not including, 1.35 times it. 1000
// x 1200 gives 1.2 and is NearSquare, 1000 x 1600 gives 1.6 and is Portrait, and 1600 x 1000 fails
// the second test and is Landscape.
Shape ShapeOf(float width, float height) {
    // The ratio in single precision against the bound in double, as the layouts were tuned.
    if (static_cast<double>(height / width) < 1.35 && height >= width)
        return Shape::NearSquare;
    return width < height ? Shape::Portrait : Shape::Landscape;
}

Placement PlacementOf(PlayerScaleVariant variant, Shape shape, float ratio, const core::GameSettings& s) {
    const bool menu = variant == PlayerScaleVariant::FlatMenu;
    switch (shape) {
        case Shape::NearSquare:
            return {s.ModelScale * 0.7f, s.ModelWideScreenPosition, s.ModelPlatformScale * 0.8f,
                    menu ? s.ModelPlatformWideScreenPosition : s.ModelPlatformPosition};
        case Shape::Portrait: {
            // Only the menu grows the model on a tall phone, where it would look small.
            const float grow = menu && ratio > 2.0f ? ratio / 1.5f : 1.0f;
            // At 1000 x 2400 the menu's ratio is 2.4, so grow is 2.4 / 1.5 = 1.6; at exactly 2 it
            // is still 1. The positions are not multiplied.
            return {s.ModelScale * grow, s.ModelPosition, s.ModelPlatformScale * grow,
                    s.ModelPlatformPosition};
        }
        case Shape::Landscape: {
            const float wide = menu ? 1.0f : 2.0f;
            return {s.ModelWideScreenScale * wide, s.ModelWideScreenPosition,
                    s.ModelPlatformWideScreenScale * wide, s.ModelPlatformWideScreenPosition};
        }
    }
    // The three shapes all return above, so this serves only a value outside the enum.
    return {};
}

}  // namespace

void PlayerScale::Fit(PlayerScaleVariant variant, glm::ivec2 screen, const core::GameSettings& settings,
                      engine::GameObject& model, engine::GameObject* platform,
                      engine::GameObject* contentGroup) {
    const auto width = static_cast<float>(screen.x);
    const auto height = static_cast<float>(screen.y);
    const Shape shape = ShapeOf(width, height);
    const Placement place = PlacementOf(variant, shape, height / width, settings);
    engine::Transform& transform = model.GetTransform();
    transform.SetLocalScale(place.modelScale);
    transform.SetLocalPosition(place.modelPosition);
    if (platform != nullptr) {
        engine::Transform& pedestal = platform->GetTransform();
        pedestal.SetLocalScale(place.platformScale);
        pedestal.SetLocalPosition(place.platformPosition);
        pedestal.SetLocalEulerAngles(settings.ModelPlatformRotation);
    }
    if (variant == PlayerScaleVariant::Lobby && contentGroup != nullptr) {
        // NearSquare has no branch here, so the group keeps whichever layout it already had.
        if (shape == Shape::Portrait)
            ScreenCanvas::SwapLayout<engine::HorizontalLayoutGroup, engine::VerticalLayoutGroup>(
                *contentGroup);
        else if (shape == Shape::Landscape)
            ScreenCanvas::SwapLayout<engine::VerticalLayoutGroup, engine::HorizontalLayoutGroup>(
                *contentGroup);
    }
    // Only the model's layer is set here; PlayerModelPanel::Create sets the pedestal's.
    model.SetLayerRecursively(kUiLayer);
    transform.SetLocalEulerAngles(settings.ModelRotation);
}

}  // namespace tarnwell::screens
