#pragma once
// Components that carry animation assets in templates: a clip template's "AnimationClip", a
// controller template's "AnimatorController" and an avatar template's "Avatar". They hold data
// only; the animation system and the character composition read them.

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>

namespace engine {

/// The data form of AnimationClip.h, kept as read.
class AnimationClipAsset final : public Component {
public:
    float length = 0.0f;
    bool loop = true;
    nlohmann::json tracks = nlohmann::json::array();
    nlohmann::json events = nlohmann::json::array();
};

/// The data form of AnimatorController.h; the controller is built on first use.
class AnimatorControllerAsset final : public Component {
public:
    nlohmann::json parameters = nlohmann::json::array();
    nlohmann::json layers = nlohmann::json::array();

    /// The controller, named after this object (without "(Clone)"); null without an AnimationSystem.
    std::shared_ptr<const AnimatorController> Controller();

private:
    std::shared_ptr<const AnimatorController> built_;
};

class AvatarAsset final : public Component {
public:
    std::string rootBone = "Root";
    std::map<std::string, std::string> bones;

    /// The avatar, named after this object (without "(Clone)").
    std::shared_ptr<const Avatar> GetAvatar();

private:
    std::shared_ptr<const Avatar> built_;
};

/// Registers Animator and the asset components above.
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
