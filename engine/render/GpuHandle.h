#pragma once
// The GL names behind a mesh, texture or render texture. Resources are plain data that exist
// without a GL context (headless runs, tests); the graphics device makes their GL side when it
// first draws them, and remakes it when the data changed or it belongs to a context that is
// gone. The names are deleted only while the context that made them still lives.

#include <cstdint>
#include <memory>

namespace engine::detail {

struct GpuHandle {
    std::weak_ptr<const void> context;
    unsigned names[3] = {0, 0, 0};
    std::uint64_t version = 0;

    /// True when the names were made by `current` (a live context) and are not stale.
    [[nodiscard]] bool MadeBy(const std::shared_ptr<const void>& current) const {
        return !context.expired() && !context.owner_before(current) && !current.owner_before(context);
    }
};

// Defined with the GL code; each is a no-op when the context is gone.
void ReleaseMeshNames(GpuHandle& handle);
void ReleaseTextureNames(GpuHandle& handle);
void ReleaseTargetNames(GpuHandle& handle);

}  // namespace engine::detail
