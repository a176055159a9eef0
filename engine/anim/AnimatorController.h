#pragma once
// An animation state machine as data, shared by every animator that plays it.
//
// Data form (the fields of an "AnimatorController" component in a controller template):
//   "parameters": [ {"name": "Aim", "type": "Bool", "default": false}, ... ]   Float, Int, Bool, Trigger
//   "layers": [ { "name": "Upper", "weight": 0, "blending": "Override" | "Additive",
//                 "mask": "UpperBodyAvatar", "defaultState": "Empty",
//                 "states": [ {"name": "Aim", "clip": "AnimationClips/HumanoidAim.AnimationClip",
//                              "speed": 1, "speedParameter": "AnimationSpeed"} ],
//                 "transitions": [ {"from": "Aim" | "Any", "to": "Shoot", "duration": 0.1,
//                                   "exitTime": 0.9, "canTransitionToSelf": false,
//                                   "conditions": [ {"parameter": "Shoot", "mode": "If"} ]} ] } ]
// Condition modes: If, IfNot (bools and triggers), Greater, Less, Equals, NotEqual (numbers,
// against "threshold"). A transition without "exitTime" fires on its conditions alone; with it,
// once the state's normalised time reaches it (on every loop for looping clips). Durations are
// seconds. A state without a clip plays nothing: its layer leaves every bone as the layers
// below put it.
//
// Reading never throws for content: an item that cannot be used (unknown parameter, state or
// clip) is logged with the controller's name and the item, and left out.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AvatarMask.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    int speedParameter = -1;  // a float parameter that multiplies the speed, or -1
};

enum class LayerBlending { Override, Additive };

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    LayerBlending blending = LayerBlending::Override;
    std::shared_ptr<const AvatarMask> mask;  // null: every bone
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> transitions;

    /// The state's index, or -1.
    [[nodiscard]] int FindState(std::string_view name) const;
};

/// What an animator plays: a controller, or an override set over one.
class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;
    [[nodiscard]] virtual const std::string& Name() const = 0;
    /// The state machine this resolves to.
    [[nodiscard]] virtual const class AnimatorController& Definition() const = 0;
    /// The clip that plays in place of `base` (which may be null).
    [[nodiscard]] virtual const std::shared_ptr<const AnimationClip>& Resolve(
        const std::shared_ptr<const AnimationClip>& base) const = 0;
};

class AnimatorController final : public RuntimeAnimatorController {
public:
    using ClipSource = std::function<std::shared_ptr<const AnimationClip>(std::string_view path)>;
    using MaskSource = std::function<std::shared_ptr<const AvatarMask>(std::string_view name)>;

    /// Reads the data form above; clips and masks are found through the sources.
    static std::shared_ptr<const AnimatorController> FromJson(std::string name,
                                                              const nlohmann::json& parameters,
                                                              const nlohmann::json& layers,
                                                              const ClipSource& clips,
                                                              const MaskSource& masks);

    [[nodiscard]] const std::string& Name() const override { return name_; }
    [[nodiscard]] const AnimatorController& Definition() const override { return *this; }
    [[nodiscard]] const std::shared_ptr<const AnimationClip>& Resolve(
        const std::shared_ptr<const AnimationClip>& base) const override {
        return base;
    }

    [[nodiscard]] const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    [[nodiscard]] const std::vector<AnimatorLayer>& Layers() const { return layers_; }
    /// The parameter's index, or -1.
    [[nodiscard]] int FindParameter(std::string_view name) const;
    /// Every distinct clip of the states, in layer and state order.
    [[nodiscard]] const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const { return clips_; }

    // For building controllers in code.
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}
    int AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    AnimatorLayer& AddLayer(AnimatorLayer layer);
    /// Call once the layers are complete.
    void CollectClips();

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace engine
