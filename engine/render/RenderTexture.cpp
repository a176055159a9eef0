/*
 * Holds a render texture's size and depth format, fixed at construction, and reports on or frees
 * its GPU side.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cassert>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(1, width)), height_(std::max(1, height)), depthBits_(depthBits) {
    assert((depthBits == 0 || depthBits == 16 || depthBits == 24) && "depth buffers have 0, 16 or 24 bits");
}

bool RenderTexture::IsCreated() const {
    const detail::GpuHandle& names = gpu_.Names();
    // A nonzero name counts only while the context it was made in still lives.
    return !names.context.expired() && names.names[0] != 0;
}

void RenderTexture::Release() {
    gpu_.Reset();
}

}  // namespace engine
