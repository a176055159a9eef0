#pragma once
// Animation clips as the game's lookups hand them out: the engine's clips (name, length, loop,
// tracks, events). Clips are templates "AnimationClips/<Name>.AnimationClip" labelled
// "AnimationClip", whose root carries the clip's data (engine/anim/AnimationClip.h).

#include "engine/anim/AnimationClip.h"

namespace tarnwell::core {

using AnimationClip = engine::AnimationClip;

}  // namespace tarnwell::core
