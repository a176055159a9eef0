#pragma once
// Advertisements as the game asks for them: the facade that every caller uses, and the adapters
// of the advertising clients behind it. Callbacks are held weakly: a caller gone before the
// advertisement ends is told nothing. Every request ends in at most one Handle() of its callback
// or one call of its failure handler, on the frame thread and never inside the request itself.

#include "core/contracts/progress/AdType.h"
#include "core/contracts/progress/ICallback.h"

#include <memory>

namespace tarnwell::core {

class IAdsController {
public:
    virtual ~IAdsController() = default;

    /// Switches every advertisement off; rewarded requests are then granted at once.
    virtual void DissableAds() = 0;
    virtual void DissableBannerAds() = 0;
    virtual void DissableInterstitialAds() = 0;
    /// Plays a rewarded video; `callback` is told when it was watched to its end, `failed` when it
    /// cannot be shown.
    virtual void PlayRewardedVideoAd(std::weak_ptr<ICallback> callback, AdFailureHandler failed) = 0;
    /// Plays an interstitial; `callback` is told when it ended.
    virtual void PlayVideoAd(std::weak_ptr<ICallback> callback, AdFailureHandler failed) = 0;
    virtual void SetBannerPosition(AdBannerPosition position) = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    /// Makes the client ready; `failed` hears of load failures until a request replaces it.
    virtual void Initialize(AdFailureHandler failed) = 0;
    [[nodiscard]] virtual bool RewardedReady() const = 0;
    [[nodiscard]] virtual bool InterstitialReady() const = 0;
};

}  // namespace tarnwell::core
