// The thumbnail fuzzer decodes pictures with no graphics device: a texture it makes is never
// uploaded, so it has no GL names to release.
#include "engine/render/GpuHandle.h"

namespace engine::detail {

void ReleaseTextureNames(GpuHandle&) {}

}  // namespace engine::detail
