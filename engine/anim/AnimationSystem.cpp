/*
 * Steps the active animators once per frame, then passes on what was queued for game code.
 * QueueEvent and QueueMove only collect; Deliver calls the handlers after the last Evaluate,
 * outside the walk over the animators. The Load functions read clips, masks and controllers
 * through the asset store and cache them by path or name, failures included. BuildController
 * resolves a controller's clips and masks through these same caches, so controllers that name the
 * same clip share it.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {
namespace {

// The fields of the root's component of that type, or null.
const nlohmann::json* RootFields(const TemplateAsset& asset, std::string_view type) {
    // Only the root object is searched, not its children, and the first match wins. The pointer
    // returned points into the asset, so the asset must outlive its use.
    for (const ComponentDesc& c : asset.root.components) {
        if (c.type != nullptr && c.type->name == type)
            return &c.fields;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<const AnimationClip> ClipFromTemplate(const TemplateAsset& asset) {
    const nlohmann::json* fields = RootFields(asset, "AnimationClip");
    if (fields == nullptr || !fields->is_object()) {
        Log::Error("Animation clip {0}: the template has no AnimationClip component", asset.path);
        return nullptr;
    }
    // The clip is named after the template's root object; the path serves only to name the source
    // in messages.
    return ParseAnimationClip(asset.root.name, *fields, asset.path);
}

AnimationSystem::AnimationSystem(AssetStore* assets) : assets_(assets) {}

void AnimationSystem::Add(Animator& animator) {
    // Adding an animator twice has no effect, so none is evaluated twice in a frame. The order of
    // adding is the order of evaluation.
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    // The list holds plain pointers, so an animator has to be removed before it is destroyed.
    std::erase(animators_, &animator);
}

void AnimationSystem::RegisterPhases(PhaseSlots& slots) {
    slots.Add(FramePhase::Animation, [this](World& world) { Animate(world); });
}

void AnimationSystem::Animate(World& world) {
    Animate(world.GetClock().DeltaTime());
}

void AnimationSystem::Animate(float deltaSeconds) {
    // Evaluation runs no game code, so the list cannot change under it.
    for (Animator* animator : animators_) {
        if (animator->IsActiveAndEnabled())
            animator->Evaluate(deltaSeconds, *this);
    }
    // Handlers may lead to Add or Remove, which change animators_; the loop above has to be
    // finished by now.
    Deliver();
}

void AnimationSystem::QueueEvent(Animator& animator, const AnimationClip& clip, const AnimationEvent& event) {
    // Slots are reused from pass to pass: only the first eventCount_ entries are pending, and the
    // list grows just when all are taken. After a frame with five events, the next five overwrite
    // the same slots.
    if (eventCount_ == events_.size())
        events_.emplace_back();
    PendingEvent& pending = events_[eventCount_++];
    pending.animator = &animator;
    pending.clip = clip.Name;
    pending.function = event.functionName;
}

void AnimationSystem::QueueMove(Animator& animator) {
    moves_.emplace_back(&animator);
}

void AnimationSystem::Deliver() {
    // Handlers may set parameters or swap clips; what they queue waits for the next pass.
    const size_t count = eventCount_;
    eventCount_ = 0;
    for (size_t i = 0; i < count; ++i) {
        const PendingEvent& e = events_[i];
        // The handle gives null when an earlier handler has destroyed the animator, and the event
        // is then dropped.
        Animator* animator = e.animator.Get();
        if (animator == nullptr)
            continue;
        GameObject& owner = animator->Owner();
        bool received = false;
        // The event goes to each living receiver on the object, not just to the first that knows
        // the method. The count is read anew on each turn because a handler may change the
        // components.
        for (size_t c = 0; c < owner.ComponentCount(); ++c) {
            // AnimationEventReceiver is not a base of Component, so a cast at run time has to find
            // out which components take events.
            auto* receiver = dynamic_cast<AnimationEventReceiver*>(&owner.ComponentAt(c));
            if (receiver != nullptr && owner.ComponentAt(c).Alive() && receiver->OnAnimationEvent(e.function))
                received = true;
        }
        if (!received)
            animator->WarnOnce("event ", e.function, [&] {
                return "clip " + e.clip + ": no component has a method " + e.function;
            });
    }
    // Moves follow the events, so an event handler that destroys an animator or changes its move
    // handler still affects this pass.
    for (const Handle<Animator>& handle : moves_) {
        if (Animator* animator = handle.Get()) {
            if (IAnimatorMoveHandler* handler = animator->MoveHandler())
                handler->OnAnimatorMove();
        }
    }
    moves_.clear();
}

std::shared_ptr<const AnimationClip> AnimationSystem::LoadClip(std::string_view templatePath) {
    if (auto it = clips_.find(templatePath); it != clips_.end())
        return it->second;
    std::shared_ptr<const AnimationClip> clip;
    if (assets_ == nullptr) {
        Log::Error("AnimationSystem: no asset store to read clip {0}", templatePath);
    } else if (auto asset = assets_->LoadTemplate(templatePath)) {
        clip = ClipFromTemplate(*asset);
    }
    // A failed load is stored as null too, so later calls for this path return null without
    // reading or logging again.
    clips_.emplace(std::string(templatePath), clip);
    return clip;
}

std::shared_ptr<const AvatarMask> AnimationSystem::LoadMask(std::string_view name) {
    if (auto it = masks_.find(name); it != masks_.end())
        return it->second;
    std::shared_ptr<const AvatarMask> mask;
    const std::string path = "AvatarMasks/" + std::string(name) + ".json";
    // A missing store is turned into a failed result, so both cases share the error branch below.
    // A mask named "Upper" is read from "AvatarMasks/Upper.json".
    const Result<std::string> text =
        assets_ != nullptr ? assets_->LoadText(path) : Result<std::string>(Error{ErrorCode::NotFound, ""});
    if (!text) {
        Log::Error("AnimationSystem: no avatar mask {0}", path);
    } else {
        // Bad JSON and a JSON error while building the mask both end here, leaving the mask null
        // for the cache instead of stopping the caller.
        try {
            mask =
                std::make_shared<const AvatarMask>(AvatarMaskFromJson(nlohmann::json::parse(text.Value())));
        } catch (const nlohmann::json::exception& e) {
            Log::Error("AnimationSystem: avatar mask {0}: {1}", path, e.what());
        }
    }
    masks_.emplace(std::string(name), mask);
    return mask;
}

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(std::string_view templatePath) {
    if (auto it = controllers_.find(templatePath); it != controllers_.end())
        return it->second;
    std::shared_ptr<const AnimatorController> controller;
    if (assets_ == nullptr) {
        Log::Error("AnimationSystem: no asset store to read controller {0}", templatePath);
    } else if (auto asset = assets_->LoadTemplate(templatePath)) {
        const nlohmann::json* fields = RootFields(*asset, "AnimatorController");
        if (fields == nullptr) {
            Log::Error("Animator controller {0}: the template has no AnimatorController component",
                       templatePath);
        } else {
            controller = BuildController(asset->root.name, *fields);
        }
    }
    // Keyed by template path, while the controller itself carries the root object's name; two
    // templates with equal root names therefore stay apart.
    controllers_.emplace(std::string(templatePath), controller);
    return controller;
}

// Builds anew on each call and does not touch controllers_; LoadController and
// AnimatorControllerAsset each keep their own result. Missing lists count as empty, but `fields`
// must be a JSON object, since value() throws on other types.
std::shared_ptr<const AnimatorController> AnimationSystem::BuildController(std::string name,
                                                                           const nlohmann::json& fields) {
    return AnimatorController::FromJson(
        std::move(name), fields.value("parameters", nlohmann::json::array()),
        fields.value("layers", nlohmann::json::array()), [this](std::string_view p) { return LoadClip(p); },
        [this](std::string_view m) { return LoadMask(m); });
}

}  // namespace engine
