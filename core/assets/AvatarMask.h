#pragma once
// Avatar masks as the game's lookups hand them out: the engine's masks. Files are
// "AvatarMasks/<Name>.json": {"name": ..., "transforms": ["Root/Hips/Spine_01", ...]}.

#include "engine/anim/AvatarMask.h"

namespace tarnwell::core {

using AvatarMask = engine::AvatarMask;
using engine::AvatarMaskFromJson;

}  // namespace tarnwell::core
