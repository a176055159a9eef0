#pragma once
// What an advertisement failure concerns, the places of a banner, and the failure handler an
// advertisement request carries.

#include "core/contracts/progress/ICallback.h"
#include "engine/services/AdService.h"

#include <functional>
#include <memory>

namespace tarnwell::core {

enum class AdType {
    Banner = 0,
    Interstitial = 1,
    Rewarded = 2,
    /// An error the engine's own advertising service reported.
    EngineAd = 3,
    /// A load failure that names no kind.
    None = 4,
};

using AdBannerPosition = engine::AdBannerPosition;

/// Told that the advertisement asked for with `callback` cannot be loaded or shown.
using AdFailureHandler = std::function<void(const std::weak_ptr<ICallback>& callback, AdType type)>;

}  // namespace tarnwell::core
