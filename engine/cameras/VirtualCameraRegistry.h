#pragma once
// The enabled virtual cameras of a world, which the camera brains choose from. Cameras enter when
// enabled and leave when disabled; the list is walked by the brain in the late frame step only.

#include "engine/scene/Handle.h"
#include "engine/scene/WorldModule.h"

#include <cstdint>
#include <vector>

namespace engine {

class VirtualCameraBase;

class VirtualCameraRegistry final : public WorldModule {
public:
    /// Adds the camera; returns its activation order.
    std::uint64_t Add(VirtualCameraBase& camera);
    void Remove(VirtualCameraBase& camera);
    /// The top-level camera of highest priority, the one enabled last among equals; null for none.
    [[nodiscard]] VirtualCameraBase* Active() const;
    /// The registry only keeps a list: it takes no part in the frame.
    void RegisterPhases(PhaseSlots&) override {}

private:
    std::vector<Handle<VirtualCameraBase>> cameras_;
    std::uint64_t nextActivation_ = 1;
};

}  // namespace engine
