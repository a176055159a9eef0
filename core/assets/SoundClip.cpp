/*
 * Runs the life of a sound object from creation through playback to its removal or reuse. Play
 * starts the source, Update notices that it has ended, and Remove waits before parking the object
 * in its pool or destroying it. Reuse then clears the playback state so that the same cycle can
 * start again.
 */
#include "core/assets/SoundClip.h"

#include "core/assets/SoundObjectPool.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tarnwell::core {

void SoundClip::Play(float pitch) {
    // The handle is set only here, so before the first Play both Update and Stop see no source.
    source_ = Owner().GetComponent<engine::AudioSource>();
    if (!source_)
        return;
    // With a time scale of 0.5, Play(1) sounds at pitch 0.5, while Play(1.2) stays at 1.2.
    if (pitch == 1.0f)
        pitch = GetWorld().GetClock().TimeScale();
    source_->SetPitch(pitch);
    // The source learns of looping only here, so SetLoop has to come before Play.
    source_->SetLoop(loop_);
    source_->Play();
    played_ = true;
}

void SoundClip::Stop() {
    if (source_)
        source_->Stop();
    // Destroys a pooled object too; only a playback that ends by itself leads to parking.
    GetWorld().Destroy(Owner());
}

void SoundClip::Update() {
    if (removalRequested_ || !source_ || loop_ || !played_ || source_->IsPlaying())
        return;
    // Only the first request counts, so one is enough.
    removalRequested_ = true;
    const auto& clip = source_->Clip();
    Remove(clip != nullptr ? clip->Length() : 0.0f);
}

void SoundClip::Remove(float delay) {
    if (pool_.expired()) {
        GetWorld().Destroy(Owner(), delay);
        return;
    }
    // The pool may go away during the delay, so it is locked again when the time is up.
    Invoke("Park", delay, [this] {
        if (const std::shared_ptr<SoundObjectPool> pool = pool_.lock())
            pool->Park(*this);
        else
            GetWorld().Destroy(Owner());
    });
}

namespace {

void Place(engine::AudioSource& source, engine::Transform& transform, const glm::vec3& position) {
    transform.SetPosition(position);
    source.SetPlayOnAwake(false);
    // Reset first, because a reused object may still be spatial from its last position.
    source.SetSpatialBlend(0.0f);
    if (position != glm::vec3(0.0f)) {
        source.SetSpatialBlend(1.0f);
        source.SetMaxDistance(10.0f);
        source.SetRolloffMode(engine::AudioRolloffMode::Linear);
        source.SetDopplerLevel(0.0f);
    }
}

}  // namespace

void SoundClip::Reuse(const glm::vec3& position) {
    played_ = false;
    removalRequested_ = false;
    source_.Reset();
    Owner().SetActive(true);
    if (auto* source = Owner().GetComponent<engine::AudioSource>()) {
        source->Stop();
        Place(*source, Owner().GetTransform(), position);
    }
}

SoundClip& MakeSoundObject(engine::World& world, std::shared_ptr<const engine::AudioClip> clip,
                           const glm::vec3& position) {
    engine::GameObject& object = world.CreateGameObject("SoundClip:" + clip->Name());
    auto& source = object.AddComponent<engine::AudioSource>();
    Place(source, object.GetTransform(), position);
    auto& sound = object.AddComponent<SoundClip>();
    source.SetClip(std::move(clip));
    return sound;
}

}  // namespace tarnwell::core
