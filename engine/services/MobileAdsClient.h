#pragma once
// A mobile advertising client as the game sees it: interstitial, rewarded and banner objects per
// ad unit identifier, test device identifiers, and the notices of one object (loaded, failed to
// load, failed to show, reward earned, closed). Notices arrive on the frame thread, never inside
// the call that caused them. Nothing on the desktop provides one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct MobileAdNotices {
    std::function<void()> loaded;
    std::function<void()> failedToLoad;
    std::function<void()> failedToShow;
    std::function<void()> rewardEarned;
    std::function<void()> closed;
};

enum class MobileBannerPlace { Top, Bottom };

/// One advertisement object of the client. Notices stop once it is destroyed.
class MobileAd {
public:
    virtual ~MobileAd() = default;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class MobileAdsClient {
public:
    virtual ~MobileAdsClient() = default;
    virtual void Initialize() = 0;
    virtual void SetTestDeviceIds(std::vector<std::string> ids) = 0;
    /// A new object that starts loading at once.
    [[nodiscard]] virtual std::unique_ptr<MobileAd> LoadInterstitial(const std::string& unitId,
                                                                     MobileAdNotices notices) = 0;
    [[nodiscard]] virtual std::unique_ptr<MobileAd> LoadRewarded(const std::string& unitId,
                                                                 MobileAdNotices notices) = 0;
    /// A banner of the standard size at `place`.
    [[nodiscard]] virtual std::unique_ptr<MobileAd> LoadBanner(const std::string& unitId,
                                                               MobileBannerPlace place,
                                                               MobileAdNotices notices) = 0;
};

}  // namespace engine
