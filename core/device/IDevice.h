#pragma once
// Whether the game runs on a low-end device.

namespace tarnwell::core {

class IDevice {
public:
    virtual ~IDevice() = default;
    /// True when the device has fewer than 4 processors.
    [[nodiscard]] virtual bool IsLowQuality() const = 0;
};

}  // namespace tarnwell::core
