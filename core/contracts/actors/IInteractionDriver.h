#pragma once
// Marker of the service that opens the dialogs of non-player characters in a level.

namespace tarnwell::core {

class IInteractionDriver {
public:
    virtual ~IInteractionDriver() = default;
};

}  // namespace tarnwell::core
