#pragma once
// Ownership of the GL side of one mesh, texture or render texture: the names are released when
// the owner ends or takes over another's. Move-only, so the names have exactly one owner; a
// moved-from object holds none, and its resource is made again when next drawn.

#include "engine/render/GpuHandle.h"

#include <utility>

namespace engine::detail {

template <void (*Release)(GpuHandle&)>
class GpuObject {
public:
    GpuObject() = default;
    ~GpuObject() { Release(handle_); }
    GpuObject(GpuObject&& other) noexcept : handle_(std::exchange(other.handle_, GpuHandle{})) {}
    GpuObject& operator=(GpuObject&& other) noexcept {
        if (this != &other) {
            Release(handle_);
            handle_ = std::exchange(other.handle_, GpuHandle{});
        }
        return *this;
    }
    GpuObject(const GpuObject&) = delete;
    GpuObject& operator=(const GpuObject&) = delete;

    /// The names, for the graphics device to make, use and remake.
    [[nodiscard]] GpuHandle& Names() { return handle_; }
    [[nodiscard]] const GpuHandle& Names() const { return handle_; }
    /// Releases the names now; the device makes new ones at the next use.
    void Reset() { Release(handle_); }

private:
    GpuHandle handle_;
};

}  // namespace engine::detail
