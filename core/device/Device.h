#pragma once
// The frame-rate governor. From its first tick it samples the frame rate (on the frame steps from
// the middle of each second to the first of the next) until it holds 50 entries, the starting 120
// included; then, once, it lowers the rendering quality a step when their mean is below 26.
// Bound in the application scope and in every scene scope, so each scope decides once.

#include "core/device/IDevice.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/render/QualitySettings.h"
#include "engine/time/Clock.h"

#include <memory>
#include <vector>

namespace tarnwell::core {

class Device final : public IDevice, public engine::ITickable {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::Clock>, engine::Borrowed<engine::QualitySettings>>;

    /// `processorCount` defaults to the machine's.
    Device(const engine::Clock& clock, engine::QualitySettings& quality);
    Device(const engine::Clock& clock, engine::QualitySettings& quality, int processorCount);

    [[nodiscard]] bool IsLowQuality() const override { return processorCount_ < 4; }
    void Tick() override;
    /// Lowers the quality a step when the decision is still open and the mean is below the threshold.
    void SetQualityLevel();

    [[nodiscard]] double AverageFrameRate() const { return averageFrameRate_; }
    [[nodiscard]] bool QualitySet() const { return qualitySet_; }

private:
    [[nodiscard]] double Mean() const;

    const engine::Clock& clock_;
    engine::QualitySettings& quality_;
    int processorCount_;
    double smoothedDelta_ = 0.0;

    double averageFrameRate_ = 30.0;
    bool qualitySet_ = false;
    double nextUpdate_ = 0.0;
    std::vector<double> frameRates_{120.0};
    int lowerFramerateThreshold_ = 26;
};

}  // namespace tarnwell::core
