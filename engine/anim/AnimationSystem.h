#pragma once
// Plays every enabled animator once per frame, in the animation slot of the frame (after the
// frame's updates and due tasks, before late updates, so that late code such as the aim rig sees
// this frame's pose). Animators are evaluated first; the events their clips crossed and the
// root motion of animators with a move handler are delivered after all of them, so game code
// never runs while poses are written.
//
// It also reads the animation assets of the asset store: clip templates, avatar masks
// ("AvatarMasks/<name>.json") and controller templates, each once.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AvatarMask.h"
#include "engine/scene/Handle.h"
#include "engine/scene/WorldModule.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;
class AssetStore;
struct TemplateAsset;

class AnimationSystem final : public WorldModule {
public:
    /// `assets` (borrowed, may be null) must outlive the system.
    explicit AnimationSystem(AssetStore* assets = nullptr);

    /// Runs the frame's pass in the Animation phase.
    void RegisterPhases(PhaseSlots& slots) override;
    /// One animation pass over every enabled animator with `deltaSeconds`.
    void Animate(float deltaSeconds);
    /// The frame's pass, with the clock's scaled delta.
    void Animate(World& world);

    // ----- assets -----
    /// The clip of a clip template ("AnimationClips/HumanoidIdle.AnimationClip"), or null (logged).
    std::shared_ptr<const AnimationClip> LoadClip(std::string_view templatePath);
    /// An avatar mask by name from "AvatarMasks/", or null (logged).
    std::shared_ptr<const AvatarMask> LoadMask(std::string_view name);
    /// The controller of a controller template, or null (logged).
    std::shared_ptr<const AnimatorController> LoadController(std::string_view templatePath);
    /// A controller from the fields of an "AnimatorController" component (named `name`).
    std::shared_ptr<const AnimatorController> BuildController(std::string name, const nlohmann::json& fields);

    // Called by animators.
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void QueueEvent(Animator& animator, const AnimationClip& clip, const AnimationEvent& event);
    void QueueMove(Animator& animator);
    [[nodiscard]] size_t AnimatorCount() const { return animators_.size(); }

private:
    // Copies, so that a handler that swaps clips cannot pull the text from under the delivery;
    // entries are reused, so their strings keep their capacity.
    struct PendingEvent {
        Handle<Animator> animator;
        std::string clip;
        std::string function;
    };
    void Deliver();

    AssetStore* assets_;
    std::vector<Animator*> animators_;
    std::vector<PendingEvent> events_;
    size_t eventCount_ = 0;
    std::vector<Handle<Animator>> moves_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const AvatarMask>, std::less<>> masks_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

/// The clip a clip template describes: its root's "AnimationClip" component, named after the
/// template's key. Null (logged with the template) when it has none.
std::shared_ptr<const AnimationClip> ClipFromTemplate(const TemplateAsset& asset);

}  // namespace engine
