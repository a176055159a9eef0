/*
 * Keeps badge weightings by verb, filled from bus events and direct calls and saved as one file.
 * Each change goes through Record(), which loads or creates the record on first use, and then
 * marks it stale; LateTick writes a stale record and clears the mark. The constructor subscribes
 * the four handlers and the destructor takes them off again. A money or gems event has its changed
 * amount turned into a weighting, while a loadout change raises a second event that comes back
 * through OnEffectAdded.
 */
#include "progress/GameEventsRepository.h"

#include "core/events/payloads/PlayerInventoryDataPayload.h"
#include "core/events/payloads/UiElementEventPayload.h"
#include "engine/log/Log.h"
#include "progress/DamagedSaveFile.h"
#include "progress/GameEventsRecord.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

namespace tarnwell::progress {
namespace {

constexpr double kPersistInterval = 1.0;
constexpr std::int32_t kLeastWeighting = 5;
// Cap and factor together set the top weighting: 2000 * 0.05 = 100, equal to kFullWeighting.
// Changing one of the three alone breaks that match.
constexpr float kMostCounted = 2000.0f;
constexpr float kWeightingPerUnit = 0.05f;

const engine::SaveFile& File() {
    static const engine::SaveFile file{"", GameEventsRepository::kFileName};
    return file;
}

using BadgeMap = std::map<std::string, std::int32_t>;

void Add(std::optional<BadgeMap>& map, const std::string& verb, std::int32_t weighting) {
    if (!map)
        map.emplace();
    // emplace leaves an existing entry alone, so the first weighting stays until the verb is
    // removed: a gain of 500 and then one of 2000 leaves 25, not 100.
    map->emplace(verb, weighting);
}

void Remove(std::optional<BadgeMap>& map, const std::string& verb) {
    if (!map)
        map.emplace();
    map->erase(verb);
}

}  // namespace

GameEventsRepository::GameEventsRepository(std::shared_ptr<core::IEventManager> eventManager,
                                           std::shared_ptr<engine::SaveStorage> storage,
                                           const engine::Clock& clock)
    : eventManager_(std::move(eventManager)), storage_(std::move(storage)), clock_(clock) {
    Listen(&core::IEventManager::StartListening);
}

GameEventsRepository::~GameEventsRepository() {
    Listen(&core::IEventManager::StopListening);
}

// Taking the start or stop method as a parameter lets one list of event and handler pairs serve
// both, so a pair added here is also removed at destruction.
void GameEventsRepository::Listen(void (core::IEventManager::*change)(core::EventType,
                                                                      const core::EventListener&)) {
    using core::EventListener;
    using core::EventType;
    core::IEventManager& bus = *eventManager_;
    (bus.*change)(EventType::MoneyUpdated, EventListener::Of<&GameEventsRepository::OnMoney>(*this));
    (bus.*change)(EventType::GemsUpdated, EventListener::Of<&GameEventsRepository::OnGems>(*this));
    (bus.*change)(EventType::LoadoutUpdated, EventListener::Of<&GameEventsRepository::OnLoadout>(*this));
    (bus.*change)(EventType::UiElementEffectAdded,
                  EventListener::Of<&GameEventsRepository::OnEffectAdded>(*this));
}

const core::GameEvents& GameEventsRepository::GetGameEvents() {
    return Record();
}

core::GameEvents& GameEventsRepository::Record() {
    if (cache_) {
        engine::Log::Info("GameEventsRepository: Returning cached events");
        return *cache_;
    }
    auto read = storage_->Read(File(), GameEventsRecord());
    if (read) {
        engine::Log::Info("GameEventsRepository: Returning persisted events");
        cache_ = read.Value().Restored();
        stale_ = false;
        return *cache_;
    }
    if (read.Error().code != engine::ErrorCode::NotFound) {
        // Badges are a hint, not the player's property: a damaged record gives way to an empty
        // one, and the old file is kept aside for a look.
        (void)SetAsideDamaged(*storage_, File(), read.Error(), "GameEventsRepository");
    }
    cache_.emplace();
    // Marked from the start, so the next due LateTick creates the file even if no badge follows.
    stale_ = true;
    return *cache_;
}

void GameEventsRepository::AddUIElementEffect(const std::string& verb, std::int32_t weighting) {
    Add(Record().UIElementVerbEffect, verb, weighting);
    // Set after Record(), which clears the mark when it loads the file; in the other order a first
    // change could go unsaved.
    stale_ = true;
}

void GameEventsRepository::RemoveUIElementEffect(const std::string& verb) {
    Remove(Record().UIElementVerbEffect, verb);
    stale_ = true;
}

void GameEventsRepository::AddUIElementHighlight(const std::string& verb, std::int32_t weighting) {
    Add(Record().UIElementVerbHighlight, verb, weighting);
    stale_ = true;
}

void GameEventsRepository::RemoveUIElementHighlight(const std::string& verb) {
    Remove(Record().UIElementVerbHighlight, verb);
    stale_ = true;
}

void GameEventsRepository::LateTick() {
    const double now = clock_.Time();
    if (now < nextPersist_)
        return;
    // Rounding down ties the writes to whole seconds: at 12.7 the next is due at 13.0. It is set
    // before the write, so a failed one waits for the next second instead of repeating at every
    // tick.
    nextPersist_ = std::floor(now) + kPersistInterval;
    // An empty cache means nobody has asked for the record yet; the tick does not load it.
    if (!cache_ || !stale_)
        return;
    engine::Log::Info("GameEventsRepository: Persisting cached events");
    if (auto written = storage_->Write(File(), GameEventsRecord(), StoredGameEvents::Of(*cache_)); !written) {
        engine::Log::Error("GameEventsRepository: the badges could not be written: {0}",
                           written.Error().message);
        return;
    }
    stale_ = false;
}

std::optional<std::int32_t> GameEventsRepository::WeightingOf(float amount) {
    // The negated comparison refuses NaN as well as zero and losses.
    if (!(amount > 0.0f))
        return std::nullopt;
    // The cap comes before the cast, so even a huge gain fits the integer. 70 gives 3.5, cut to 3
    // and raised to 5; 500 gives 25; 5000 counts as 2000 and gives 100.
    const auto weighting = static_cast<std::int32_t>(std::min(kMostCounted, amount) * kWeightingPerUnit);
    return std::max(weighting, kLeastWeighting);
}

void GameEventsRepository::OnMoney(const core::EventPayloadPtr& payload) {
    OnBalance("Money", payload);
}

void GameEventsRepository::OnGems(const core::EventPayloadPtr& payload) {
    OnBalance("Gems", payload);
}

void GameEventsRepository::OnBalance(const std::string& verb, const core::EventPayloadPtr& payload) {
    const auto* balance = dynamic_cast<const core::PlayerInventoryDataPayload*>(payload.get());
    if (balance == nullptr) {
        // The raiser of the gain must not fail because of a badge.
        engine::Log::Error("GameEventsRepository: a balance change without its inventory payload");
        return;
    }
    const auto weighting = WeightingOf(balance->ChangedAmount);
    if (!weighting)
        return;
    // Adding may first load the record from storage, so a standard exception from there is logged
    // and kept from the raiser too.
    try {
        AddUIElementEffect(verb, *weighting);
    } catch (const std::exception& e) {
        engine::Log::Error("GameEventsRepository: {0}", e.what());
    }
}

void GameEventsRepository::OnLoadout(const core::EventPayloadPtr& /*payload*/) {
    // The badge is not added here: OnEffectAdded listens to this event and adds it at full
    // weighting.
    eventManager_->TriggerEvent(
        core::EventType::UiElementEffectAdded,
        std::make_shared<const core::UiElementEventPayload>("Loadout", nullptr, nullptr, nullptr));
}

void GameEventsRepository::OnEffectAdded(const core::EventPayloadPtr& payload) {
    const auto* element = dynamic_cast<const core::UiElementEventPayload*>(payload.get());
    if (element == nullptr || element->UiElementName.empty())
        return;
    AddUIElementEffect(element->UiElementName, kFullWeighting);
}

}  // namespace tarnwell::progress
