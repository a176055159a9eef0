/*
 * Smooths the frame duration, collects frame rates from it and makes one decision on rendering
 * quality. Tick drives this: it hands the mean to SetQualityLevel through averageFrameRate_, then
 * sets qualitySet_. Later ticks return at once.
 */
#include "core/device/Device.h"

#include "engine/device/DeviceInfo.h"
#include "engine/log/Log.h"

#include <cmath>
#include <numeric>

namespace tarnwell::core {
namespace {

// Weight of the newest frame in the smoothed frame duration: a handful of frames settle it, one
// hitch does not make a sample.
constexpr double kSmoothing = 0.2;
constexpr size_t kDecisionEntries = 50;

}  // namespace

Device::Device(const engine::Clock& clock, engine::QualitySettings& quality)
    : Device(clock, quality, engine::DeviceInfo::ProcessorCount()) {}

Device::Device(const engine::Clock& clock, engine::QualitySettings& quality, int processorCount)
    : clock_(clock), quality_(quality), processorCount_(processorCount) {
    frameRates_.reserve(kDecisionEntries);
}

void Device::Tick() {
    if (qualitySet_)
        return;
    const double delta = clock_.UnscaledDeltaTime();
    // The first delta is taken whole; after that, 0.020 s followed by 0.070 s gives 0.030 s.
    smoothedDelta_ = smoothedDelta_ <= 0.0 ? delta : smoothedDelta_ + kSmoothing * (delta - smoothedDelta_);

    const double now = clock_.Time();
    if (now < nextUpdate_)
        return;
    // At 7.6 this gives 7.5, already past, so further steps sample until one at 8.01 moves it to
    // 8.5.
    nextUpdate_ = std::floor(now) + 0.5;

    const double sample = smoothedDelta_ > 0.0 ? std::trunc(1.0 / smoothedDelta_) : 0.0;
    // Drops the zero that a smoothed frame longer than a second truncates to.
    if (sample >= 1.0)
        frameRates_.push_back(sample);
    const double mean = Mean();
    engine::Log::Info("Device: Average Frame rate:{0}, Frame Rate Count:{1}, QualitySetting: {2}", mean,
                      frameRates_.size(), quality_.Level());
    if (frameRates_.size() < kDecisionEntries)
        return;
    averageFrameRate_ = mean;
    // Must come before the flag, since SetQualityLevel does nothing once qualitySet_ is true.
    SetQualityLevel();
    qualitySet_ = true;
}

void Device::SetQualityLevel() {
    if (qualitySet_ || averageFrameRate_ >= lowerFramerateThreshold_)
        return;
    quality_.DecreaseLevel();
    engine::Log::Info("Quality Decreased");
}

double Device::Mean() const {
    return std::accumulate(frameRates_.begin(), frameRates_.end(), 0.0) /
           static_cast<double>(frameRates_.size());
}

}  // namespace tarnwell::core
