/*
 * Stands in for an advertisement network on a device without one: each placement is reported not
 * ready, loading and showing do nothing, and the first such request writes a single log line,
 * remembered in a flag.
 */
#include "engine/services/AdService.h"

#include "engine/log/Log.h"

namespace engine {

// Const so that IsReady can call it; said_ is mutable for that reason.
void LocalAdService::SayOnce() const {
    if (said_)
        return;
    said_ = true;
    Log::Info("Advertisements: none on this device; no placement is ever ready");
}

void LocalAdService::Initialize(const std::string& /*gameId*/, bool /*testMode*/, bool /*loadPerPlacement*/) {
    SayOnce();
}

void LocalAdService::Load(const std::string& /*placement*/) {
    SayOnce();
}

bool LocalAdService::IsReady(const std::string& /*placement*/) const {
    SayOnce();
    return false;
}

void LocalAdService::Show(const std::string& /*placement*/) {
    SayOnce();
}

void LocalAdService::AddListener(IAdServiceListener& /*listener*/) {}

void LocalAdService::RemoveListener(IAdServiceListener& /*listener*/) {}

void LocalAdService::SetBannerPosition(AdBannerPosition /*position*/) {}

void LocalAdService::ShowBanner(const std::string& /*placement*/) {
    SayOnce();
}

void LocalAdService::HideBanner() {}

}  // namespace engine
