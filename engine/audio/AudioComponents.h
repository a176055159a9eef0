#pragma once
// Registers the audio components under their type names, so templates can carry them.

#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// "AudioSource" (loop, volume, pitch, spatialBlend, minDistance, maxDistance, playOnAwake) and
/// "AudioListener".
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
