// The animator's pass, per frame: each layer advances its state (time, cross-fade, events,
// transitions), then the pose is rebuilt from the rest pose, layer by layer, and written to the
// bones. Scratch buffers are sized once per binding, so a steady frame allocates nothing.

#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Upper bound on how often one event is queued in a single pass, so a long hitch on a short
// looping clip cannot flood the delivery queue. Occurrences past the fourth are dropped, not
// postponed.
constexpr int kMaxEventLoopsPerFrame = 4;
// SharedClipOf returns a reference, so the "no clip" answer needs an object that outlives the
// call.
const std::shared_ptr<const AnimationClip> kNoClip;

// Root displacement after `normalized` loops of a clip's root track.
glm::vec3 RootTravel(const BoneTrack& track, const AnimationClip& clip, float normalized) {
    const float length = clip.Length > 0.0f ? clip.Length : 1.0f;
    // A clip that does not loop stops travelling at its ends. The result is the sampled position
    // itself, without subtracting the start, which cancels out because AddRootMotion only uses the
    // difference of two results.
    if (!clip.Loop)
        return track.SamplePosition(std::clamp(normalized, 0.0f, 1.0f) * length);
    // Whole loops count at full stride, so the seam causes no jump back. With a track running
    // evenly from 0 to 2, the step from 0.9 to 1.1 gives 2.2 - 1.8 = 0.4, where plain sampling
    // would give 0.2 - 1.8 = -1.6.
    const float loops = std::floor(normalized);
    const glm::vec3 start = track.SamplePosition(0.0f);
    const glm::vec3 perLoop = track.SamplePosition(length) - start;
    return perLoop * loops + track.SamplePosition((normalized - loops) * length) - start;
}

}  // namespace

Animator::Animator() = default;

Animator::~Animator() {
    // OnDisable clears system_, so this only unregisters an animator that is destroyed while still
    // registered. The system keeps plain pointers to its animators.
    if (system_ != nullptr)
        system_->Remove(*this);
}

void Animator::OnEnable() {
    system_ = GetWorld().FindModule<AnimationSystem>();
    if (system_ != nullptr)
        system_->Add(*this);
}

void Animator::OnDisable() {
    if (system_ != nullptr)
        system_->Remove(*this);
    system_ = nullptr;
}

void Animator::SetController(std::shared_ptr<const RuntimeAnimatorController> controller) {
    // Must be computed before controller_ is replaced. Machines are compared by the address of
    // their definition, because layer states and parameters are indices into that definition and
    // stay meaningful only while it is the same one.
    const bool sameMachine = controller_ != nullptr && controller != nullptr &&
                             &controller_->Definition() == &controller->Definition();
    controller_ = std::move(controller);
    // With the same machine the bindings stay too; a clip that only the new controller resolves to
    // is bound by BindingFor when it first plays.
    if (!sameMachine) {
        ResetLayers();
        bound_ = false;
    }
}

void Animator::SetAvatar(std::shared_ptr<const Avatar> avatar) {
    avatar_ = std::move(avatar);
    // Another avatar may name another root bone, so the binding is rebuilt on the next pass.
    // Running states are kept.
    bound_ = false;
}

void Animator::ResetLayers() {
    parameters_.clear();
    layers_.clear();
    if (controller_ == nullptr)
        return;
    const AnimatorController& def = controller_->Definition();
    // All parameter types share one float array in the definition's order: bools are 0 or 1, and
    // triggers start unset whatever their default value says.
    for (const AnimatorParameter& p : def.Parameters())
        parameters_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
    for (const AnimatorLayer& l : def.Layers()) {
        Layer layer;
        // State -1 marks a layer without states; AdvanceLayer and SampleLayer skip it. The entry
        // is still added so that layer indices match the definition.
        layer.state = l.states.empty() ? -1 : l.defaultState;
        layer.weight = l.defaultWeight;
        layers_.push_back(layer);
    }
}

void Animator::Rebind() {
    // Only marks the binding as stale. The next Evaluate calls Bind, so several calls in one frame
    // cost one search, and layer times and parameters are untouched.
    bound_ = false;
}

// ----- parameters -----

bool Animator::Warned(std::string_view kind, std::string_view name) const {
    return std::any_of(warned_.begin(), warned_.end(), [&](const std::string& key) {
        // Equal length plus matching start and end means the key equals kind followed by name,
        // tested without building the joined string. This keeps a repeated content error free of
        // allocations.
        return key.size() == kind.size() + name.size() && key.starts_with(kind) && key.ends_with(name);
    });
}

void Animator::Warn(std::string_view kind, std::string_view name, std::string_view message) const {
    // The key must be joined exactly as Warned compares it, kind first and then name.
    warned_.push_back(std::string(kind) + std::string(name));
    Log::Error("Animator {0}: {1}", Owner().Name(), message);
}

int Animator::ParameterIndex(std::string_view name) const {
    return controller_ == nullptr ? -1 : controller_->Definition().FindParameter(name);
}

int Animator::Parameter(std::string_view name, AnimatorParameterType) const {
    // Checked first because a warning would need the owner's name. The type argument takes no part
    // in the lookup: a parameter is found by name alone.
    if (!Alive())
        return -1;
    if (controller_ == nullptr) {
        WarnOnce("no controller", "",
                 [&] { return "has no controller; parameter " + std::string(name) + " is ignored"; });
        return -1;
    }
    const int index = controller_->Definition().FindParameter(name);
    if (index < 0) {
        WarnOnce("parameter ", name, [&] {
            return "controller " + controller_->Name() + " has no parameter " + std::string(name);
        });
    }
    return index;
}

void Animator::SetFloat(int index, float value) {
    // An index of -1 from a failed lookup is dropped here, which lets the named setters pass on
    // the result of Parameter unchecked.
    if (Alive() && index >= 0 && static_cast<size_t>(index) < parameters_.size())
        parameters_[static_cast<size_t>(index)] = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    SetFloat(Parameter(name, AnimatorParameterType::Float), value);
}
void Animator::SetInteger(std::string_view name, int value) {
    // Floats hold whole numbers exactly up to 16777216, so ordinary integers survive storage and
    // the exact comparisons in ConditionsHold.
    SetFloat(Parameter(name, AnimatorParameterType::Int), static_cast<float>(value));
}
void Animator::SetBool(std::string_view name, bool value) {
    SetFloat(Parameter(name, AnimatorParameterType::Bool), value ? 1.0f : 0.0f);
}
void Animator::SetTrigger(std::string_view name) {
    // Stays at 1 until StartTransition takes a transition that has this trigger among its
    // conditions, or ResetTrigger clears it.
    SetFloat(Parameter(name, AnimatorParameterType::Trigger), 1.0f);
}
void Animator::ResetTrigger(std::string_view name) {
    SetFloat(Parameter(name, AnimatorParameterType::Trigger), 0.0f);
}

float Animator::GetFloat(std::string_view name) const {
    const int index = Parameter(name, AnimatorParameterType::Float);
    return index < 0 || static_cast<size_t>(index) >= parameters_.size()
               ? 0.0f
               : parameters_[static_cast<size_t>(index)];
}
int Animator::GetInteger(std::string_view name) const {
    // Rounds to the nearest integer, halves away from zero, so a float parameter of 2.5 reads as
    // 3.
    return static_cast<int>(std::lround(GetFloat(name)));
}
bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.0f;
}

// ----- layers -----

float Animator::GetLayerWeight(int layer) const {
    return layer < 0 || layer >= LayerCount() ? 0.0f : layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!Alive())
        return;
    if (layer < 0 || layer >= LayerCount()) {
        const std::string number = std::to_string(layer);
        WarnOnce("layer ", number, [&] { return "has no layer " + number; });
        return;
    }
    // The finite test is needed because clamp passes NaN through, and a NaN weight would spread
    // into the bone transforms. Infinity becomes 0 too, not 1.
    layers_[static_cast<size_t>(layer)].weight =
        std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

const std::shared_ptr<const AnimationClip>& Animator::SharedClipOf(int layer, int state) const {
    if (controller_ == nullptr || state < 0)
        return kNoClip;
    const AnimatorLayer& l = controller_->Definition().Layers()[static_cast<size_t>(layer)];
    // Goes through Resolve so that an override set can replace the definition's clip. The state
    // index must come from the same definition; only negative values are handled here.
    return controller_->Resolve(l.states[static_cast<size_t>(state)].clip);
}

const AnimationClip* Animator::ClipOf(int layer, int state) const {
    return SharedClipOf(layer, state).get();
}

float Animator::StateLength(int layer, int state) const {
    const AnimationClip* clip = ClipOf(layer, state);
    // The result is above zero in each case, which AdvanceLayer and QueueEvents rely on when they
    // divide by it. A state without a clip counts as one second long, so its normalised time still
    // advances and exit times can be reached.
    return clip != nullptr && clip->Length > 0.0f ? clip->Length : 1.0f;
}

float Animator::StateSpeed(int layer, int state) const {
    if (state < 0)
        return 0.0f;
    const AnimatorState& s =
        controller_->Definition().Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    // The optional parameter multiplies the state's own speed: speed 1.5 with a parameter of 2
    // plays at 3, and a parameter of 0 freezes the state.
    const float factor = s.speedParameter >= 0 ? parameters_[static_cast<size_t>(s.speedParameter)] : 1.0f;
    return s.speed * factor;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (controller_ == nullptr || layer < 0 || layer >= LayerCount())
        return info;
    const Layer& l = layers_[static_cast<size_t>(layer)];
    if (l.state < 0)
        return info;
    info.name = controller_->Definition()
                    .Layers()[static_cast<size_t>(layer)]
                    .states[static_cast<size_t>(l.state)]
                    .name;
    // During a cross-fade this describes the state being entered; the one fading out is not
    // reported.
    info.normalizedTime = l.time;
    info.length = StateLength(layer, l.state);
    const AnimationClip* clip = ClipOf(layer, l.state);
    info.loop = clip != nullptr && clip->Loop;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    // A layer has a fade source exactly while it is cross-fading.
    return layer >= 0 && layer < LayerCount() && layers_[static_cast<size_t>(layer)].fromState >= 0;
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!Alive() || controller_ == nullptr || layer < 0 || layer >= LayerCount())
        return false;
    const int index = controller_->Definition().Layers()[static_cast<size_t>(layer)].FindState(state);
    if (index < 0) {
        WarnOnce("state ", state,
                 [&] { return "layer " + std::to_string(layer) + " has no state " + std::string(state); });
        return false;
    }
    Layer& l = layers_[static_cast<size_t>(layer)];
    l.state = index;
    // Both times are set so that the next pass does not treat the jump as played time. Events and
    // root motion between the old and the new position are skipped, while an event exactly at the
    // new time still fires.
    l.time = l.previousTime = normalizedTime;
    // Drops a running fade, so the new state shows at full strength at once.
    l.fromState = -1;
    return true;
}

// ----- binding -----

int Animator::BoneIndex(const std::string& path) {
    for (size_t i = 0; i < bones_.size(); ++i) {
        // Missing bones are remembered as well, so a path is searched only once per binding.
        if (bones_[i].path == path)
            return bones_[i].object ? static_cast<int>(i) : -1;
    }
    Bone bone;
    bone.path = path;
    GameObject* found = Owner().Find(path);
    bone.object = found;
    if (found != nullptr) {
        // The current local transform becomes the rest pose. Bind therefore puts known bones back
        // to rest before it forgets them; otherwise an animated pose would be recorded as rest.
        bone.restRotation = found->GetTransform().LocalRotation();
        bone.restPosition = found->GetTransform().LocalPosition();
    }
    bones_.push_back(std::move(bone));
    for (const AnimatorLayer& l : controller_->Definition().Layers()) {
        // Despite the name, 1 means the layer may drive this bone. Each bone appends one entry per
        // layer, which gives the [bone * layers + layer] layout that AccumulateClip reads.
        masked_.push_back(l.mask == nullptr || l.mask->Covers(path) ? 1 : 0);
    }
    // pose_ and layerPose_ grow together with bones_ and share its indices. Starting at the rest
    // pose matters for a bone first bound in the middle of a pass, after Evaluate has chosen its
    // clips.
    pose_.push_back({bones_.back().restRotation, bones_.back().restPosition});
    // Zero weights mean "not touched yet" to AccumulateClip.
    layerPose_.push_back({{1, 0, 0, 0}, glm::vec3(0.0f), 0.0f, 0.0f});
    // Reserved here so that collecting touched bones during sampling does not have to allocate.
    touched_.reserve(bones_.size());
    return found != nullptr ? static_cast<int>(bones_.size()) - 1 : -1;
}

const Animator::ClipBinding& Animator::BindingFor(const std::shared_ptr<const AnimationClip>& clip) {
    // Clips are matched by address. The returned reference points into bindings_, so it is good
    // only until a later call adds another clip.
    for (const ClipBinding& b : bindings_) {
        if (b.clip == clip)
            return b;
    }
    ClipBinding binding{clip, {}};
    for (const BoneTrack& track : clip->Tracks) {
        const int bone = BoneIndex(track.path);
        if (bone < 0)
            WarnOnce("bone ", track.path,
                     [&] { return "clip " + clip->Name + ": no bone at " + track.path; });
        // Missing bones are stored as -1 rather than skipped, so that entry i keeps belonging to
        // track i of the clip.
        binding.bones.push_back(bone);
    }
    bindings_.push_back(std::move(binding));
    return bindings_.back();
}

void Animator::Bind() {
    // Must run before bones_ is cleared: BoneIndex reads the rest pose from the transforms, which
    // still hold the last animated frame.
    for (Bone& b : bones_) {
        if (GameObject* o = b.object.Get()) {
            o->GetTransform().SetLocalRotation(b.restRotation);
            o->GetTransform().SetLocalPosition(b.restPosition);
        }
    }
    bones_.clear();
    bindings_.clear();
    masked_.clear();
    pose_.clear();
    layerPose_.clear();
    bound_ = true;
    rootBone_ = -1;
    if (controller_ == nullptr)
        return;
    const std::string root = avatar_ != nullptr ? avatar_->RootBone : std::string("Root");
    // Tested before BoneIndex so that a hierarchy without a root bone adds no dead entry.
    // rootBone_ then stays -1, which turns root motion off.
    if (Owner().Find(root) != nullptr)
        rootBone_ = BoneIndex(root);
    // Binds the definition's clips up front, so the searches and allocations happen here and not
    // when a state first plays.
    for (const auto& clip : controller_->Definition().Clips()) BindingFor(clip);
}

// ----- the pass -----

void Animator::Evaluate(float deltaSeconds, AnimationSystem& system) {
    // The template path is resolved on the first pass that finds no controller, since only here is
    // the system at hand.
    if (controller_ == nullptr && !controllerPath_.empty()) {
        auto loaded = system.LoadController(controllerPath_);
        if (loaded == nullptr)
            controllerPath_.clear();  // logged by the loader; do not ask again every frame
        SetController(std::move(loaded));
    }
    if (controller_ == nullptr)
        return;
    if (!bound_)
        Bind();
    // The animator's speed scales everything in the pass, cross-fades included: at speed 2 a fade
    // of 0.4 seconds takes 0.2 seconds.
    const float dt = deltaSeconds * speed_;
    rootDelta_ = glm::vec3(0.0f);
    // All layers advance before any is sampled, so the pose already reflects transitions started
    // in this pass.
    for (int i = 0; i < LayerCount(); ++i) AdvanceLayer(i, dt, system);
    // Starting from rest each time keeps additive layers from piling up over frames and returns
    // bones that no layer drives any more to their rest pose.
    for (size_t b = 0; b < bones_.size(); ++b) pose_[b] = {bones_[b].restRotation, bones_[b].restPosition};
    for (int i = 0; i < LayerCount(); ++i) SampleLayer(i);
    WritePose();

    Transform& t = GetTransform();
    // Turns the object's local travel into world space, scale first and then rotation: 0.1 along
    // local z at scale 2 becomes 0.2 along the object's own z axis. It is computed even with root
    // motion off, so DeltaPosition stays readable.
    deltaPosition_ = t.Rotation() * (t.LossyScale() * rootDelta_);
    if (applyRootMotion_) {
        // A handler is game code, so its call is queued until all animators are done; without one
        // the object is moved right here.
        if (MoveHandler() != nullptr)
            system.QueueMove(*this);
        else if (deltaPosition_ != glm::vec3(0.0f))
            t.Translate(deltaPosition_);
    }
}

IAnimatorMoveHandler* Animator::MoveHandler() {
    if (IAnimatorMoveHandler* handler = moveHandler_.Get())
        return handler;
    moveHandler_ = Owner().GetComponent<IAnimatorMoveHandler>();
    return moveHandler_.Get();
}

void Animator::AdvanceLayer(int index, float dt, AnimationSystem& system) {
    Layer& l = layers_[static_cast<size_t>(index)];
    if (l.state < 0)
        return;
    l.previousTime = l.time;
    // Seconds become loops: 0.1 s at speed 2 on a clip of 4 s adds 0.05. The value is not wrapped,
    // because event and exit-time tests need to see whole loops being crossed.
    l.time += dt * StateSpeed(index, l.state) / StateLength(index, l.state);
    float fade = 1.0f;
    if (l.fromState >= 0) {
        l.fromPreviousTime = l.fromTime;
        l.fromTime += dt * StateSpeed(index, l.fromState) / StateLength(index, l.fromState);
        // Fades run in seconds of scaled animator time, independent of the speed of either state.
        l.fadeElapsed += dt;
        fade = l.fadeDuration > 0.0f ? std::clamp(l.fadeElapsed / l.fadeDuration, 0.0f, 1.0f) : 1.0f;
    }
    // Only the base layer moves the object. The weights of the two states add up to 1, so travel
    // changes smoothly from one to the other, as the pose does.
    if (index == 0) {
        AddRootMotion(l.state, l.previousTime, l.time, fade);
        if (l.fromState >= 0)
            AddRootMotion(l.fromState, l.fromPreviousTime, l.fromTime, 1.0f - fade);
    }
    // Only the state being entered raises events, not the one fading out. Upper layers at weight 0
    // keep advancing silently.
    if (index == 0 || l.weight > 0.0f)
        QueueEvents(index, l.state, l.previousTime, l.time, system);
    // The source is dropped only after its times and travel have been handled above.
    if (l.fromState >= 0 && fade >= 1.0f)
        l.fromState = -1;
    // Runs last, so a transition started now is sampled at time 0 with a fade of 0: this frame
    // still shows the old state, and blending begins with the next pass.
    TryTransitions(index);
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold; an empty list holds, which leaves a transition to its exit time
    // alone.
    for (const AnimatorCondition& c : t.conditions) {
        const float v = parameters_[static_cast<size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = v != 0.0f;
                break;
            case ConditionMode::IfNot:
                holds = v == 0.0f;
                break;
            case ConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case ConditionMode::Less:
                holds = v < c.threshold;
                break;
            case ConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                holds = v != c.threshold;
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

bool Animator::TryTransitions(int index) {
    const AnimatorLayer& def = controller_->Definition().Layers()[static_cast<size_t>(index)];
    Layer& l = layers_[static_cast<size_t>(index)];
    const AnimationClip* clip = ClipOf(index, l.state);
    const bool loops = clip != nullptr && clip->Loop;
    // Transitions from any state are tried before the current state's own.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : def.transitions) {
            // The first pass takes only transitions from any state (from is negative), the second
            // only those leaving the current state. Within a pass, the definition's order decides.
            if ((pass == 0) != (t.from < 0) || (t.from >= 0 && t.from != l.state))
                continue;
            // Otherwise an any-state transition whose conditions stay true would restart its own
            // target again and again.
            if (t.from < 0 && t.to == l.state && !t.canTransitionToSelf)
                continue;
            if (!t.hasExitTime && t.conditions.empty())
                continue;  // would fire on every frame
            if (t.hasExitTime) {
                // A looping state passes its exit time once per loop, and the conditions must hold
                // in that very pass. With exit time 0.9, going from 1.85 to 1.95 gives floor(0.95)
                // = 0 and floor(1.05) = 1, so it is reached. A clip that does not loop stays past
                // its exit time and can wait for the conditions.
                const bool reached =
                    loops ? std::floor(l.previousTime - t.exitTime) < std::floor(l.time - t.exitTime)
                          : l.time >= t.exitTime;
                if (!reached)
                    continue;
            }
            if (!ConditionsHold(t))
                continue;
            // At most one transition starts per layer and pass.
            StartTransition(index, t);
            return true;
        }
    }
    return false;
}

void Animator::StartTransition(int index, const AnimatorTransition& t) {
    const AnimatorController& def = controller_->Definition();
    // Only the triggers of the transition actually taken are used up. Parameters are shared by all
    // layers, so a later layer in the same pass already sees them cleared.
    for (const AnimatorCondition& c : t.conditions) {
        if (def.Parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            parameters_[static_cast<size_t>(c.parameter)] = 0.0f;
    }
    Layer& l = layers_[static_cast<size_t>(index)];
    if (t.duration > 0.0f) {
        // The old state goes on playing from where it was while it fades out. If a fade was
        // already running, its source is replaced here and leaves the blend.
        l.fromState = l.state;
        l.fromTime = l.fromPreviousTime = l.time;
        l.fadeDuration = t.duration;
        l.fadeElapsed = 0.0f;
    } else {
        l.fromState = -1;
    }
    l.state = t.to;
    // The new state starts at its beginning with an empty interval, so events at time 0 are caught
    // by the next pass.
    l.time = l.previousTime = 0.0f;
}

void Animator::QueueEvents(int layer, int state, float from, float to, AnimationSystem& system) {
    const AnimationClip* clip = ClipOf(layer, state);
    // An interval that is empty or runs backwards, from speed 0 or a negative speed, raises no
    // events.
    if (clip == nullptr || clip->Events.empty() || to <= from)
        return;
    const float length = StateLength(layer, state);
    for (const AnimationEvent& e : clip->Events) {
        const float at = e.time / length;
        if (!clip->Loop) {
            // Half-open, so an event on the border of two frames fires once. Time keeps growing
            // past 1, so an event at the very end of the clip is still crossed.
            if (from <= at && at < to)
                system.QueueEvent(*this, *clip, e);
            continue;
        }
        // One call for every loop whose moment lies in [from, to).
        const int first = static_cast<int>(std::ceil(from - at));
        const int last =
            std::min(static_cast<int>(std::ceil(to - at)) - 1, first + kMaxEventLoopsPerFrame - 1);
        for (int k = first; k <= last; ++k) system.QueueEvent(*this, *clip, e);
    }
}

void Animator::AddRootMotion(int state, float from, float to, float weight) {
    if (rootBone_ < 0 || weight <= 0.0f)
        return;
    const std::shared_ptr<const AnimationClip>& clip = SharedClipOf(0, state);
    if (clip == nullptr)
        return;
    const ClipBinding& binding = BindingFor(clip);
    for (size_t i = 0; i < binding.bones.size(); ++i) {
        const BoneTrack& track = clip->Tracks[i];
        if (binding.bones[i] != rootBone_ || track.positions.empty())
            continue;
        // Measured between the two unwrapped times, so RootTravel can carry the movement across
        // the loop seam.
        glm::vec3 delta = RootTravel(track, *clip, to) - RootTravel(track, *clip, from);
        delta.y = 0.0f;  // height stays in the pose
        rootDelta_ += delta * weight;
        return;
    }
}

void Animator::AccumulateClip(int index, int state, float normalized, float weight) {
    const std::shared_ptr<const AnimationClip>& clip = SharedClipOf(index, state);
    if (clip == nullptr || weight <= 0.0f)
        return;
    const float length = StateLength(index, state);
    // Looping time keeps only its fraction, so 2.25 samples a quarter into the clip; otherwise the
    // clip holds its first or last frame.
    const float local = clip->Loop ? (normalized - std::floor(normalized)) * length
                                   : std::clamp(normalized, 0.0f, 1.0f) * length;
    const ClipBinding& binding = BindingFor(clip);
    const size_t layers = layers_.size();
    for (size_t i = 0; i < binding.bones.size(); ++i) {
        const int b = binding.bones[i];
        if (b < 0 || masked_[static_cast<size_t>(b) * layers + static_cast<size_t>(index)] == 0)
            continue;
        const BoneTrack& track = clip->Tracks[i];
        LayerPose& lp = layerPose_[static_cast<size_t>(b)];
        // Both weights at zero means no clip of this layer has reached the bone yet, so it is
        // listed for SampleLayer.
        if (lp.rotationWeight <= 0.0f && lp.positionWeight <= 0.0f)
            touched_.push_back(b);
        if (!track.rotations.empty()) {
            const glm::quat q = track.SampleRotation(local);
            // A running weighted average. With a fade of 0.25 the entered state is stored first at
            // weight 0.25; the source then blends in by 0.75 / (0.25 + 0.75) = 0.75.
            lp.rotation = lp.rotationWeight <= 0.0f
                              ? q
                              : BlendRotation(lp.rotation, q, weight / (lp.rotationWeight + weight));
            lp.rotationWeight += weight;
        }
        if (!track.positions.empty()) {
            glm::vec3 p = track.SamplePosition(local);
            // Pinned to rest so the travel is not applied twice, once to the object and once to
            // the bone. Height is left alone because AddRootMotion drops it.
            if (b == rootBone_ && applyRootMotion_) {
                // The horizontal travel moves the object instead.
                p.x = bones_[static_cast<size_t>(b)].restPosition.x;
                p.z = bones_[static_cast<size_t>(b)].restPosition.z;
            }
            lp.position = lp.positionWeight <= 0.0f
                              ? p
                              : glm::mix(lp.position, p, weight / (lp.positionWeight + weight));
            lp.positionWeight += weight;
        }
    }
}

void Animator::SampleLayer(int index) {
    const Layer& l = layers_[static_cast<size_t>(index)];
    if (l.weight <= 0.0f || l.state < 0)
        return;
    touched_.clear();
    float fade = 1.0f;
    // Uses the same fade as AdvanceLayer, so pose and root motion stay in step.
    if (l.fromState >= 0 && l.fadeDuration > 0.0f)
        fade = std::clamp(l.fadeElapsed / l.fadeDuration, 0.0f, 1.0f);
    AccumulateClip(index, l.state, l.time, fade);
    if (l.fromState >= 0)
        AccumulateClip(index, l.fromState, l.fromTime, 1.0f - fade);
    const bool additive =
        controller_->Definition().Layers()[static_cast<size_t>(index)].blending == LayerBlending::Additive;
    // The finished layer is laid over what the layers below left in pose_, so layer order matters.
    for (const int b : touched_) {
        LayerPose& lp = layerPose_[static_cast<size_t>(b)];
        Pose& pose = pose_[static_cast<size_t>(b)];
        const Bone& bone = bones_[static_cast<size_t>(b)];
        // A bone only one side of a cross-fade drives blends towards what lies below.
        const float rw = std::min(lp.rotationWeight, 1.0f) * l.weight;
        // Rotation and position are weighted apart, since a track may hold only one of them. If
        // just one clip of a fade moves the bone at weight 0.25, a full-weight layer shifts it a
        // quarter of the way.
        const float pw = std::min(lp.positionWeight, 1.0f) * l.weight;
        if (rw > 0.0f) {
            // An additive layer contributes only its difference from the rest pose, scaled from
            // identity by the weight and applied in the bone's local space.
            pose.rotation =
                additive ? pose.rotation *
                               BlendRotation({1, 0, 0, 0}, glm::inverse(bone.restRotation) * lp.rotation, rw)
                         : BlendRotation(pose.rotation, lp.rotation, rw);
        }
        if (pw > 0.0f) {
            // With rest 1.0, a sampled 1.3 and a weight of 0.5, the additive branch adds 0.15 to
            // whatever the lower layers produced.
            pose.position = additive ? pose.position + (lp.position - bone.restPosition) * pw
                                     : glm::mix(pose.position, lp.position, pw);
        }
        // Returns the scratch entry to "untouched" for the next layer; leftover weights would mix
        // this layer's pose into that one.
        lp.rotationWeight = lp.positionWeight = 0.0f;
    }
}

void Animator::WritePose() {
    for (size_t b = 0; b < bones_.size(); ++b) {
        GameObject* o = bones_[b].object.Get();
        // A bone destroyed since binding is skipped; its entry stays so that the indices in the
        // bindings keep fitting.
        if (o == nullptr)
            continue;
        // Written for bones no layer drove as well, so local changes other code makes to a bound
        // bone are overwritten by the next pass.
        o->GetTransform().SetLocalPose(pose_[b].position, pose_[b].rotation);
    }
}

}  // namespace engine
