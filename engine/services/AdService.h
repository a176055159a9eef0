#pragma once
// The engine's own advertising service as the game sees it: named placements loaded one by one,
// readiness per placement, showing, a banner with a place, and a listener told of a placement
// ready, an advertisement started, an error and an advertisement finished (failed, skipped or
// finished). A WorldModule, so that tests put a scripted service in place of the device's;
// every notice arrives on the frame thread, never inside the call that caused it.

#include "engine/scene/WorldModule.h"

#include <string>
#include <vector>

namespace engine {

enum class AdBannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

enum class AdShowResult { Failed, Skipped, Finished };

class IAdServiceListener {
public:
    virtual ~IAdServiceListener() = default;
    virtual void OnAdReady(const std::string& placement) = 0;
    virtual void OnAdStart(const std::string& placement) = 0;
    virtual void OnAdError(const std::string& message) = 0;
    virtual void OnAdFinish(const std::string& placement, AdShowResult result) = 0;
};

class AdService : public WorldModule {
public:
    virtual void Initialize(const std::string& gameId, bool testMode, bool loadPerPlacement) = 0;
    virtual void Load(const std::string& placement) = 0;
    [[nodiscard]] virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement) = 0;
    /// A listener added twice is told once; it must be removed before it ends.
    virtual void AddListener(IAdServiceListener& listener) = 0;
    virtual void RemoveListener(IAdServiceListener& listener) = 0;
    virtual void SetBannerPosition(AdBannerPosition position) = 0;
    virtual void ShowBanner(const std::string& placement) = 0;
    /// Hides the banner without destroying it.
    virtual void HideBanner() = 0;
};

/// The desktop's service: no advertisement network runs here, so no placement is ever ready and
/// nothing is shown. Says so once in the log, the first time it is asked.
class LocalAdService final : public AdService {
public:
    void Initialize(const std::string& gameId, bool testMode, bool loadPerPlacement) override;
    void Load(const std::string& placement) override;
    [[nodiscard]] bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement) override;
    void AddListener(IAdServiceListener& listener) override;
    void RemoveListener(IAdServiceListener& listener) override;
    void SetBannerPosition(AdBannerPosition position) override;
    void ShowBanner(const std::string& placement) override;
    void HideBanner() override;

private:
    void SayOnce() const;
    mutable bool said_ = false;
};

}  // namespace engine
