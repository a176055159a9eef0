/*
 * Keeps handles to the enabled cameras and picks the live one in a single pass over them.
 */
#include "engine/cameras/VirtualCameraRegistry.h"

#include "engine/cameras/VirtualCameraBase.h"

#include <algorithm>

namespace engine {

std::uint64_t VirtualCameraRegistry::Add(VirtualCameraBase& camera) {
    // Removing first keeps a camera from being listed twice, and also sweeps out handles whose
    // cameras are gone.
    Remove(camera);
    cameras_.emplace_back(&camera);
    return nextActivation_++;
}

void VirtualCameraRegistry::Remove(VirtualCameraBase& camera) {
    std::erase_if(cameras_, [&](const Handle<VirtualCameraBase>& h) {
        const VirtualCameraBase* held = h.Get();
        return held == nullptr || held == &camera;
    });
}

VirtualCameraBase* VirtualCameraRegistry::Active() const {
    VirtualCameraBase* best = nullptr;
    for (const auto& handle : cameras_) {
        VirtualCameraBase* camera = handle.Get();
        if (camera == nullptr || !camera->IsActiveAndEnabled() || camera->ParentCamera() != nullptr)
            continue;
        // With priorities 10, 10 and 5 and activation orders 3, 5 and 9, the second camera wins:
        // order only counts between equal priorities.
        if (best == nullptr || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->ActivationOrder() > best->ActivationOrder()))
            best = camera;
    }
    return best;
}

}  // namespace engine
