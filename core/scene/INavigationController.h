#pragma once
// The marker of the navigation controller, the service that acts on Navigate.

namespace tarnwell::core {

class INavigationController {
public:
    virtual ~INavigationController() = default;
};

}  // namespace tarnwell::core
