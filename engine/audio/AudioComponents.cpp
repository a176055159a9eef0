/*
 * Binds the type names and property keys used in templates to the audio classes. Values pass
 * through the same setters as calls from code, so loading a template follows the same rules.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource")
        .Property("loop", &AudioSource::Loop, &AudioSource::SetLoop)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
        .Property("spatialBlend", &AudioSource::SpatialBlend, &AudioSource::SetSpatialBlend)
        .Property("minDistance", &AudioSource::MinDistance, &AudioSource::SetMinDistance)
        .Property("maxDistance", &AudioSource::MaxDistance, &AudioSource::SetMaxDistance)
        .Property("playOnAwake", &AudioSource::PlayOnAwake, &AudioSource::SetPlayOnAwake);
    // Has no properties: enabling it is all it needs.
    registry.Register<AudioListener>("AudioListener");
}

}  // namespace engine
