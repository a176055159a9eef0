/*
 * Makes a listener the audio system's current one when enabled and withdraws it when disabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

namespace engine {

void AudioListener::OnEnable() {
    if (auto* system = GetWorld().FindModule<AudioSystem>())
        system->SetListener(this);
}

void AudioListener::OnDisable() {
    auto* system = GetWorld().FindModule<AudioSystem>();
    // A listener enabled later may have taken over and must stay.
    if (system != nullptr && system->Listener() == this)
        system->SetListener(nullptr);
}

}  // namespace engine
