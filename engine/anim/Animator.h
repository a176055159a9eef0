#pragma once
// The animation component: plays a controller on the bones below its object. Parameters drive
// each layer's state machine; layers are applied in order by weight and avatar mask; bones are
// plain scene objects found by path from this object and written as local transforms once per
// frame by the AnimationSystem (after Update, before LateUpdate).
//
// Content errors never throw: an unknown parameter name, a bone path that does not exist or an
// event that no component receives is logged once per animator and name, and the rest plays.
// Parameter calls on a destroyed animator do nothing.

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationSystem;
class GameObject;

/// The state a layer is in.
struct AnimatorStateInfo {
    /// Empty when the layer does not exist or has no states.
    std::string_view name;
    /// Loops played plus the fraction of the current one (keeps growing past 1 when not looping).
    float normalizedTime = 0.0f;
    /// Seconds of the clip that plays (1 for a state without a clip).
    float length = 0.0f;
    bool loop = false;

    [[nodiscard]] bool IsName(std::string_view state) const { return name == state; }
};

/// A component that takes the root motion itself instead of letting it move the object.
class IAnimatorMoveHandler {
public:
    virtual ~IAnimatorMoveHandler() = default;
    /// Called after the animator's pass; read the animator's DeltaPosition.
    virtual void OnAnimatorMove() = 0;
};

class Animator final : public Component {
public:
    Animator();
    ~Animator() override;

    // ----- what it plays -----
    [[nodiscard]] const std::shared_ptr<const RuntimeAnimatorController>& Controller() const {
        return controller_;
    }
    /// A controller over the same state machine (an override set over the current one) keeps the
    /// running states; another starts from the default states.
    void SetController(std::shared_ptr<const RuntimeAnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<const Avatar>& GetAvatar() const { return avatar_; }
    void SetAvatar(std::shared_ptr<const Avatar> avatar);
    /// Data form of the controller: the path of a controller template, resolved when it first plays.
    [[nodiscard]] const std::string& ControllerPath() const { return controllerPath_; }
    void SetControllerPath(std::string path) { controllerPath_ = std::move(path); }

    /// On (the default): the root bone's horizontal travel moves the object, or goes to its
    /// IAnimatorMoveHandler; off: it stays in the pose.
    [[nodiscard]] bool ApplyRootMotion() const { return applyRootMotion_; }
    void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
    [[nodiscard]] float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // ----- parameters -----
    /// The parameter's index for the faster calls below, or -1.
    [[nodiscard]] int ParameterIndex(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    /// Stays set until a transition uses it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(int index, float value);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] bool GetBool(std::string_view name) const;

    // ----- layers -----
    [[nodiscard]] int LayerCount() const { return static_cast<int>(layers_.size()); }
    /// 0 for a layer that does not exist.
    [[nodiscard]] float GetLayerWeight(int layer) const;
    /// Clamped to 0..1; a layer that does not exist is logged and ignored.
    void SetLayerWeight(int layer, float weight);
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    [[nodiscard]] bool IsInTransition(int layer) const;
    /// Jumps to a state now, without a fade; false (logged) when the layer has no such state.
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);

    // ----- root motion of the last pass -----
    /// World-space movement of the root bone over the last pass.
    [[nodiscard]] const glm::vec3& DeltaPosition() const { return deltaPosition_; }

    /// Finds the bones again (after the hierarchy changed).
    void Rebind();

    /// Logs the message `describe()` makes, with this animator's object, once per (kind, name);
    /// nothing is built when it was logged before.
    template <class Describe>
    void WarnOnce(std::string_view kind, std::string_view name, Describe describe) const {
        if (!Warned(kind, name))
            Warn(kind, name, describe());
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    [[nodiscard]] IAnimatorMoveHandler* MoveHandler();

    struct Layer {
        int state = -1;
        float time = 0.0f;  // normalised
        float previousTime = 0.0f;
        int fromState = -1;  // cross-fade source, or -1
        float fromTime = 0.0f;
        float fromPreviousTime = 0.0f;
        float fadeDuration = 0.0f;
        float fadeElapsed = 0.0f;
        float weight = 0.0f;
    };
    struct Bone {
        std::string path;
        Handle<GameObject> object;
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restPosition{0.0f};
    };
    struct ClipBinding {
        std::shared_ptr<const AnimationClip> clip;  // held, so that its address is never reused
        std::vector<int> bones;                     // per track: index into bones_, -1 when missing
    };
    struct Pose {
        glm::quat rotation;
        glm::vec3 position;
    };
    struct LayerPose {
        glm::quat rotation;
        glm::vec3 position;
        float rotationWeight;
        float positionWeight;
    };

    // Run by the AnimationSystem.
    void Evaluate(float deltaSeconds, AnimationSystem& system);
    void ResetLayers();
    void Bind();
    const ClipBinding& BindingFor(const std::shared_ptr<const AnimationClip>& clip);
    int BoneIndex(const std::string& path);
    [[nodiscard]] const AnimationClip* ClipOf(int layer, int state) const;
    [[nodiscard]] const std::shared_ptr<const AnimationClip>& SharedClipOf(int layer, int state) const;
    [[nodiscard]] float StateLength(int layer, int state) const;
    [[nodiscard]] float StateSpeed(int layer, int state) const;
    void AdvanceLayer(int index, float deltaSeconds, AnimationSystem& system);
    bool TryTransitions(int index);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void StartTransition(int index, const AnimatorTransition& t);
    void SampleLayer(int index);
    void AccumulateClip(int index, int state, float normalized, float weight);
    void AddRootMotion(int state, float from, float to, float weight);
    void QueueEvents(int layer, int state, float from, float to, AnimationSystem& system);
    void WritePose();
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    [[nodiscard]] bool Warned(std::string_view kind, std::string_view name) const;
    void Warn(std::string_view kind, std::string_view name, std::string_view message) const;

    std::shared_ptr<const RuntimeAnimatorController> controller_;
    std::shared_ptr<const Avatar> avatar_;
    std::string controllerPath_;
    bool applyRootMotion_ = true;
    float speed_ = 1.0f;

    std::vector<float> parameters_;
    std::vector<Layer> layers_;
    std::vector<Bone> bones_;
    std::vector<ClipBinding> bindings_;
    std::vector<std::uint8_t> masked_;  // [bone * layers + layer]: the layer drives the bone
    std::vector<Pose> pose_;
    std::vector<LayerPose> layerPose_;
    std::vector<int> touched_;
    int rootBone_ = -1;
    bool bound_ = false;
    glm::vec3 rootDelta_{0.0f};  // local to this object, accumulated over the base layer
    glm::vec3 deltaPosition_{0.0f};
    mutable std::vector<std::string> warned_;
    AnimationSystem* system_ = nullptr;
    // The owner's first move handler, looked up again only once it is gone (the search casts
    // every component, twice a frame).
    Handle<IAnimatorMoveHandler> moveHandler_;
};

}  // namespace engine
