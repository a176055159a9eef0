#include "core/assets/SoundClip.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tarnwell::core {

void SoundClip::Play(float pitch) {
    source_ = Owner().GetComponent<engine::AudioSource>();
    if (!source_)
        return;
    if (pitch == 1.0f)
        pitch = GetWorld().GetClock().TimeScale();
    source_->SetPitch(pitch);
    source_->SetLoop(loop_);
    source_->Play();
    played_ = true;
}

void SoundClip::Stop() {
    if (source_)
        source_->Stop();
    GetWorld().Destroy(Owner());
}

void SoundClip::Update() {
    if (removalRequested_ || !source_ || loop_ || !played_ || source_->IsPlaying())
        return;
    // Only the first request counts, so one is enough.
    removalRequested_ = true;
    const auto& clip = source_->Clip();
    GetWorld().Destroy(Owner(), clip != nullptr ? clip->Length() : 0.0f);
}

SoundClip& MakeSoundObject(engine::World& world, std::shared_ptr<const engine::AudioClip> clip,
                           const glm::vec3& position) {
    engine::GameObject& object = world.CreateGameObject("SoundClip:" + clip->Name());
    object.GetTransform().SetPosition(position);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetSpatialBlend(0.0f);
    if (position != glm::vec3(0.0f)) {
        source.SetSpatialBlend(1.0f);
        source.SetMaxDistance(10.0f);
        source.SetRolloffMode(engine::AudioRolloffMode::Linear);
        source.SetDopplerLevel(0.0f);
    }
    auto& sound = object.AddComponent<SoundClip>();
    source.SetClip(std::move(clip));
    return sound;
}

}  // namespace tarnwell::core
