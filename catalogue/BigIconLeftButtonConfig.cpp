/*
 * Fills the overrides of one button prefab and feeds its changing texts. The constructor
 * subscribes two handlers to three bus events and stores lambdas that call the text functions. A
 * handler only swaps in the newest shared record; the formatting happens later, when a lambda is
 * called, so a text reflects the last event heard before that call. The lambdas and listeners
 * refer to this object, which must therefore outlive their use, and the destructor ends the same
 * three subscriptions.
 */
#include "catalogue/BigIconLeftButtonConfig.h"

#include "core/events/payloads/PlayerInventoryDataPayload.h"
#include "core/events/payloads/PlayerStatisticsPayload.h"
#include "core/settings/UIElementOverrideSettings.h"

#include <charconv>
#include <cmath>

namespace tarnwell::catalogue {
namespace {

using core::EventListener;
using core::EventType;

}  // namespace

// Whole numbers take the integer route because the shortest form that to_chars picks may use an
// exponent: 1000000 would come out as "1e+06". Other values, such as 12.5, go through to_chars.
std::string FloatText(float value) {
    // The bound keeps the cast within the range of long long, outside which its result is
    // undefined. NaN, infinities and larger values fall through to to_chars.
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e15f)
        return std::to_string(static_cast<long long>(value));
    // The shortest text of a float needs about half of this buffer, so the conversion cannot run
    // out of room. to_chars writes no terminator, hence the string built from the two ends.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

BigIconLeftButtonConfig::BigIconLeftButtonConfig(std::shared_ptr<core::IEventManager> eventManager)
    : PrefabConfigurationBase("BigIconLeftButton.UIElement"), eventManager_(std::move(eventManager)) {
    // One listener serves both money and gems, since both values are read from the same inventory
    // record. The destructor makes its listeners anew, so removal relies on the same method and
    // object giving an equal listener.
    const auto money = EventListener::Of<&BigIconLeftButtonConfig::OnMoneyUpdated>(*this);
    eventManager_->StartListening(EventType::MoneyUpdated, money);
    eventManager_->StartListening(EventType::GemsUpdated, money);
    eventManager_->StartListening(EventType::StatisticsUpdated,
                                  EventListener::Of<&BigIconLeftButtonConfig::OnStatsUpdated>(*this));

    core::UIElementOverrideSettings overrides;
    overrides.DropShadow = true;
    overrides.ImageCommandOverrides = {{"Money", "600.money"}, {"Gems", "goldbars.gems"}};
    // The keys pick the texts to replace. Each lambda asks this object on every call instead of
    // capturing a value that would go stale.
    overrides.DisplayTextOverides = {
        {"Gems", [this](const core::IUiElement&) { return GemsText(); }},
        {"Money", [this](const core::IUiElement&) { return MoneyText(); }},
        {"Points", [this](const core::IUiElement&) { return PointsText(); }},
    };
    overrides.DisplayTextColorOverrides = {{"Play", glm::vec4(0, 1, 0, 1)}};
    overrides.ParticleEffectOverrides = {{"Money", "CashStackParticles.UIElement"},
                                         {"Gems", "GoldStackParticles.UIElement"}};
    overrides.DisplayTextSoundOverrides = {{"Money", "collectcoin.AudioClip"},
                                           {"Gems", "collectgold.AudioClip"}};
    AddConfig(core::Config::UIElementOverrideConfig, std::move(overrides));
}

// The run ends with the application scope; the bus may outlive this configuration in tests.
BigIconLeftButtonConfig::~BigIconLeftButtonConfig() {
    const auto money = EventListener::Of<&BigIconLeftButtonConfig::OnMoneyUpdated>(*this);
    eventManager_->StopListening(EventType::MoneyUpdated, money);
    eventManager_->StopListening(EventType::GemsUpdated, money);
    eventManager_->StopListening(EventType::StatisticsUpdated,
                                 EventListener::Of<&BigIconLeftButtonConfig::OnStatsUpdated>(*this));
}

// The cast yields null for another payload type and for a null payload, and the last record then
// stays in place.
void BigIconLeftButtonConfig::OnMoneyUpdated(const core::EventPayloadPtr& payload) {
    if (const auto* update = dynamic_cast<const core::PlayerInventoryDataPayload*>(payload.get()))
        inventoryData_ = update->InventoryData;
}

void BigIconLeftButtonConfig::OnStatsUpdated(const core::EventPayloadPtr& payload) {
    if (const auto* update = dynamic_cast<const core::PlayerStatisticsPayload*>(payload.get()))
        stats_ = update->Statistics;
}

std::string BigIconLeftButtonConfig::MoneyText() const {
    std::string text = "$";
    if (inventoryData_)
        text += FloatText(inventoryData_->Money);
    return text;
}

std::string BigIconLeftButtonConfig::GemsText() const {
    return inventoryData_ ? FloatText(inventoryData_->Gems) : std::string();
}

std::string BigIconLeftButtonConfig::PointsText() const {
    return stats_ ? std::to_string(stats_->Points) : std::string();
}

}  // namespace tarnwell::catalogue
