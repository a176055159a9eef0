#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cassert>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(1, width)), height_(std::max(1, height)), depthBits_(depthBits) {
    assert((depthBits == 0 || depthBits == 16 || depthBits == 24) && "depth buffers have 0, 16 or 24 bits");
}

RenderTexture::~RenderTexture() {
    Release();
}

bool RenderTexture::IsCreated() const {
    return !gpu_.context.expired() && gpu_.names[0] != 0;
}

void RenderTexture::Release() {
    detail::ReleaseTargetNames(gpu_);
}

}  // namespace engine
