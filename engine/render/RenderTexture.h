#pragma once
// A GPU image that cameras draw into: an RGBA8 colour buffer and, optionally, a depth buffer.
// Its GL side is made when first drawn to and freed by Release (made again on the next use).

#include "engine/render/GpuObject.h"

namespace engine {

class RenderTexture {
public:
    /// `depthBits` 0 (none), 16 or 24; sizes below 1 become 1.
    RenderTexture(int width, int height, int depthBits = 24);

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] int DepthBits() const { return depthBits_; }
    /// True while the GPU side exists.
    [[nodiscard]] bool IsCreated() const;
    /// Frees the GPU side; the contents are lost.
    void Release();

    detail::GpuHandle& Gpu() const { return gpu_.Names(); }

private:
    int width_;
    int height_;
    int depthBits_;
    mutable detail::GpuObject<detail::ReleaseTargetNames> gpu_;
};

}  // namespace engine
