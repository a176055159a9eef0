#pragma once
// The advertisement facade as level play sees it: whether a rewarded video is ready, and playing
// one. A scene without one bound offers no video.

#include "core/contracts/progress/ICallback.h"

#include <memory>

namespace tarnwell::core {

class IAdsController {
public:
    virtual ~IAdsController() = default;

    /// Plays a rewarded video; `callback` is told when it was watched. The callback is held weakly:
    /// a caller gone before the video ends is told nothing.
    virtual void PlayRewardedVideoAd(std::weak_ptr<ICallback> callback) = 0;
    [[nodiscard]] virtual bool RewardedReady() const = 0;
};

}  // namespace tarnwell::core
