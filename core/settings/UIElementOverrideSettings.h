#pragma once
// Per-verb overrides of an interface element template: pictures, texts, colours, sounds and styles
// attached to the verb of the command the element is bound to.

#include "core/settings/StyleSetting.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <map>
#include <string>

namespace tarnwell::core {

class IUiElement;

/// A live text of an element, such as the player's money on a button.
using UiElementTextFunction = std::function<std::string(const IUiElement&)>;

struct UIElementOverrideSettings {
    /// Verb to the template whose thumbnail becomes the button's picture.
    std::map<std::string, std::string> ImageCommandOverrides;
    std::map<std::string, std::string> BackgroundImageCommandOverrides;
    std::map<std::string, UiElementTextFunction> DisplayTextOverides;
    bool DropShadow = false;
    std::map<std::string, glm::vec4> DisplayTextColorOverrides;
    /// Verb to the sound clip template played when the button is clicked.
    std::map<std::string, std::string> DisplayTextSoundOverrides;
    std::map<std::string, std::string> ParticleEffectOverrides;
    /// Verb, or "Default" for every verb, to a style override.
    std::map<std::string, StyleSetting> DisplayStyleOverrides;
    std::map<std::string, glm::vec4> SpriteColorOverrides;
    std::map<std::string, std::string> IconMaterialOverrides;
    std::map<std::string, std::string> IconAnimatorOverrides;
    std::map<std::string, glm::vec3> IconScaleOverrides;
    std::map<std::string, UiElementTextFunction> MessageTextOverides;
};

}  // namespace tarnwell::core
