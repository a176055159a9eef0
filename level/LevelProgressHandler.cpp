/*
 * Keeps score for one run of a level from game events and turns it into saved progress, a star
 * rating and weapon statistics. Initialize registers the scene listeners; LevelLoaded then starts
 * the timer, counts the enemies and adds the combat listeners. From there hits, shots and kills
 * feed running totals, while Tick periodically refreshes the display and saves health and
 * objective progress. When the last open objective completes, the stats are calculated and
 * LevelComplete is queued; any exit event detaches the handler and stops Tick. Progress is written
 * by raising SaveLevelProgress, not by calling the repository.
 */
#include "level/LevelProgressHandler.h"

#include "core/config/CleanName.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/ui/IScoreDisplay.h"
#include "core/events/payloads/CollisionEventPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/events/payloads/LevelProgressPayload.h"
#include "core/saves/DateTime.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <utility>

namespace tarnwell::level {
namespace {

using core::EventListener;
using core::EventType;

// Each of these ends the run through LevelUnloaded. LevelComplete is among them, so the event
// queued by ObjectiveComplete also shuts this handler down once it is delivered.
constexpr EventType kExitEvents[] = {EventType::LevelFailed, EventType::PlayerDeath, EventType::LevelQuitting,
                                     EventType::LevelComplete};

// The defaulted comparison goes by declaration order, minutes before seconds, so 1:59 is less than
// 2:00. Reordering the fields would break the best-time check.
struct MinutesSeconds {
    long minutes = 0;
    long seconds = 0;
    auto operator<=>(const MinutesSeconds&) const = default;
};

// Splits a duration in seconds into whole minutes and a rounded rest. For example 125.5 gives 2
// minutes and a rest of 5.5, which rounds to 6.
MinutesSeconds Split(double run) {
    MinutesSeconds time{static_cast<long>(std::floor(run / 60.0)), 0};
    // Rounded half to even, as the saved times always were; 59.5 and up carries.
    time.seconds = std::lrint(run - 60.0 * static_cast<double>(time.minutes));
    // With 119.5 the minutes are 1 and the rest 59.5 rounds to 60; the carry makes that 2:00
    // instead of 1:60.
    if (time.seconds >= 60) {
        time.minutes += 1;
        time.seconds -= 60;
    }
    return time;
}

// Two digits are a minimum, not a limit: 5 minutes 7 seconds gives "05:07", and 125 minutes gives
// "125:07".
std::string Text(const MinutesSeconds& time) {
    return fmt::format("{0:02}:{1:02}", time.minutes, time.seconds);
}

/// The stored best time; none when it is "00:00", empty or not "m:s".
std::optional<MinutesSeconds> Parse(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    MinutesSeconds time;
    const char* end = text.data() + text.size();
    const auto minutes = std::from_chars(text.data(), text.data() + colon, time.minutes);
    const auto seconds = std::from_chars(text.data() + colon + 1, end, time.seconds);
    // An empty part fails as well, since from_chars needs at least one digit. The seconds must
    // also reach the end of the text, so "2:10x" is refused.
    if (minutes.ec != std::errc() || seconds.ec != std::errc() || seconds.ptr != end)
        return std::nullopt;
    // A stored zero means no time yet. Taken as a real time it could never be beaten, and no run
    // would replace it.
    if (time == MinutesSeconds{})
        return std::nullopt;
    return time;
}

}  // namespace

LevelProgressHandler::LevelProgressHandler(
    std::shared_ptr<core::ILevelRepository> levelRepository,
    std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository,
    std::shared_ptr<core::ILevelMapGenerator> lvlMapGen, std::shared_ptr<core::ISceneManager> sceneManager,
    std::shared_ptr<core::IPlayerInventoryRepository> inventoryRepository,
    std::shared_ptr<core::IUserInterfaceStyleFacade> uiStyleFacade,
    std::shared_ptr<core::IEventManager> eventManager, const engine::Clock& clock)
    : levelRepository_(std::move(levelRepository)),
      levelProgressRepository_(std::move(levelProgressRepository)),
      lvlMapGen_(std::move(lvlMapGen)),
      sceneManager_(std::move(sceneManager)),
      inventoryRepository_(std::move(inventoryRepository)),
      uiStyleFacade_(std::move(uiStyleFacade)),
      eventManager_(std::move(eventManager)),
      clock_(clock) {}

// The listeners call back into this object, so they have to be gone before it is.
LevelProgressHandler::~LevelProgressHandler() {
    StopListening();
}

// Built afresh on each call so that Initialize and StopListening work from the same pairs. These
// run from Initialize on because objectives are spawned while the map is built, before LevelLoaded
// is raised.
std::vector<std::pair<EventType, EventListener>> LevelProgressHandler::SceneListeners() {
    std::vector<std::pair<EventType, EventListener>> listeners;
    for (EventType exit : kExitEvents)
        listeners.emplace_back(exit, EventListener::Of<&LevelProgressHandler::LevelUnloaded>(*this));
    listeners.emplace_back(EventType::LevelLoaded,
                           EventListener::Of<&LevelProgressHandler::LevelLoaded>(*this));
    listeners.emplace_back(EventType::ObjectiveSpawned,
                           EventListener::Of<&LevelProgressHandler::ObjectiveSpawned>(*this));
    listeners.emplace_back(EventType::ObjectiveProgressUpdated,
                           EventListener::Of<&LevelProgressHandler::ObjectiveProgressUpdated>(*this));
    return listeners;
}

// Kept apart from the scene listeners because combat counts only from LevelLoaded on.
std::vector<std::pair<EventType, EventListener>> LevelProgressHandler::PlayListeners() {
    return {
        {EventType::ObjectHit, EventListener::Of<&LevelProgressHandler::ObjectsHit>(*this)},
        {EventType::ObjectDestroyed, EventListener::Of<&LevelProgressHandler::ObjectsDestroyed>(*this)},
        {EventType::WeaponFired, EventListener::Of<&LevelProgressHandler::BulletsShot>(*this)},
        {EventType::ObjectiveComplete, EventListener::Of<&LevelProgressHandler::ObjectiveComplete>(*this)},
    };
}

void LevelProgressHandler::Initialize() {
    for (const auto& [kind, listener] : SceneListeners()) eventManager_->StartListening(kind, listener);
}

// Removes both sets, even if the level never finished loading and the play listeners were not
// added.
void LevelProgressHandler::StopListening() {
    for (const auto& [kind, listener] : SceneListeners()) eventManager_->StopListening(kind, listener);
    for (const auto& [kind, listener] : PlayListeners()) eventManager_->StopListening(kind, listener);
}

void LevelProgressHandler::LevelUnloaded(const core::EventPayloadPtr& /*payload*/) {
    StopListening();
    // The level is over: a step after it would save a dead player's health or a stale objective.
    ended_ = true;
}

void LevelProgressHandler::LevelLoaded(const core::EventPayloadPtr& /*payload*/) {
    // Holds the start time for now; CalculateStats replaces it with the length of the run.
    timer_ = clock_.Time();
    // The starting count, from which CalculateStats subtracts the survivors to get the kills.
    totalEnemies_ = static_cast<std::int32_t>(GridEnemies());
    levelName_ = CurrentLevelName();
    const auto& context = sceneManager_->SceneContext();
    if (context != nullptr) {
        auto found = levelRepository_->GetLevel(levelName_, context->CurrentZone());
        // The repository's level is preferred; the scene's own one stands in when the lookup
        // fails. Its expected completion time decides the upper star ratings.
        level_ = found.Ok() ? found.Value() : context->CurrentLevel();
    }
    // A repeated LevelLoaded must not register the listeners twice, or each hit and shot would be
    // counted double.
    if (!listeningToPlay_) {
        listeningToPlay_ = true;
        for (const auto& [kind, listener] : PlayListeners()) eventManager_->StartListening(kind, listener);
    }
    initialised_ = true;
}

void LevelProgressHandler::ObjectiveSpawned(const core::EventPayloadPtr& /*payload*/) {
    objectivesActive_ += 1;
    engine::Log::Info("Objective Spawned : {0}", objectivesActive_);
}

void LevelProgressHandler::ObjectiveComplete(const core::EventPayloadPtr& /*payload*/) {
    if (objectivesActive_ <= 0) {
        // Counting it would complete the level while objectives are still open.
        engine::Log::Warning("LevelProgressHandler: an objective completed that was never spawned");
        return;
    }
    objectivesActive_ -= 1;
    if (objectivesActive_ > 0)
        return;
    // Set before CalculateStats, which reads it to decide the completion date, the best time and
    // whether any stars are given.
    lvlCompleted_ = true;
    // The order matters: this save writes points_ from the last display update, and CalculateStats
    // then writes the score as it stands now. Swapped, the older score would be saved last.
    SaveObjectiveProgress();
    CalculateStats();
    // The stats are taken before this delay, so the wait does not lengthen the measured run.
    eventManager_->QueueTriggerEvent(EventType::LevelComplete, uiStyleFacade_->GetVictoryDialogPayload(),
                                     kLevelCompleteDelay);
}

void LevelProgressHandler::ObjectiveProgressUpdated(const core::EventPayloadPtr& payload) {
    if (const auto* progress = dynamic_cast<const core::LevelProgressPayload*>(payload.get()))
        objectiveProgressStack_.push_back(progress->Progress());
}

void LevelProgressHandler::SaveObjectiveProgress() {
    if (objectiveProgressStack_.empty())
        return;
    // Only the newest update is saved; the older ones are dropped when the stack is cleared below.
    const std::shared_ptr<core::LevelProgress> newest = objectiveProgressStack_.back();
    if (newest == nullptr)
        return;
    // Starts from the stored record so that fields not set here, such as stars and best time, are
    // kept.
    auto progress = ProgressOf(CurrentLevelName());
    progress->points = points_;
    progress->Objective = newest->Objective;
    eventManager_->TriggerEvent(EventType::SaveLevelProgress,
                                std::make_shared<const core::LevelProgressPayload>(progress));
    objectiveProgressStack_.clear();
    eventManager_->TriggerEvent(EventType::LevelProgressUpdated,
                                std::make_shared<const core::LevelProgressPayload>(progress));
}

// Meant to run once per run: it turns timer_ from a start time into a duration in place and adds
// one attempt.
void LevelProgressHandler::CalculateStats() {
    auto progress = ProgressOf(levelName_);
    const std::optional<MinutesSeconds> previous = Parse(progress->bestCompletionTime);
    progress->points = Points();
    const std::string now = core::LevelProgress::DateText(core::DateTime::UtcNow());
    if (lvlCompleted_)
        progress->lastCompletedOn = now;
    timer_ = clock_.Time() - timer_;
    progress->levelAttempts += 1;
    progress->lastAttemptedOn = now;

    const MinutesSeconds run = Split(timer_);
    // Only a completed run is a completion time; the shorter one is the best.
    if (lvlCompleted_ && (!previous || run < *previous))
        progress->bestCompletionTime = Text(run);
    // A completed run shows the best time, which may come from an earlier run; an unfinished one
    // shows its own time.
    const std::string shown = lvlCompleted_ ? progress->bestCompletionTime : Text(run);

    const auto leftAlive = static_cast<std::int32_t>(GridEnemies());
    enemiesKilledStat_ = totalEnemies_ - leftAlive;
    const float expected = level_ != nullptr ? level_->ExpectedCompletionTime() : 0.0f;
    // Stars go from 0 for an unfinished run to 4. With an expected time of 120 seconds and no
    // enemy left, 119 seconds earns 3, or 4 if no damage was taken, while exactly 120 earns 2. Any
    // survivor limits it to 1. Without a level the expected time is 0, so 2 is the most that can
    // be reached.
    std::int32_t stars = 0;
    if (!lvlCompleted_)
        stars = 0;
    else if (leftAlive > 0)
        stars = 1;
    else if (timer_ >= expected)
        stars = 2;
    else
        stars = damageTaken_ == 0.0f ? 4 : 3;
    // The record keeps the best rating so far, while the values for the screen carry the stars of
    // this run.
    progress->starsAwarded = std::max(progress->starsAwarded, stars);
    uiVals_ =
        core::UIValues{.starsNo = stars, .pointsNo = static_cast<float>(progress->points), .timeNo = shown};
    eventManager_->TriggerEvent(EventType::SaveLevelProgress,
                                std::make_shared<const core::LevelProgressPayload>(progress));
}

// A run that ended without completion has no stats yet, so the first call calculates and saves
// them. Later calls return the cached values and do not count another attempt.
core::UIValues LevelProgressHandler::GetLevelCompletionStats() {
    if (!uiVals_)
        CalculateStats();
    return *uiVals_;
}

std::vector<core::WeaponStatistic> LevelProgressHandler::GetLevelWeaponStatistics() const {
    return weaponStats_;
}

std::string LevelProgressHandler::TimeText(double seconds) {
    return Text(Split(seconds));
}

void LevelProgressHandler::Tick() {
    // initialised_ says the level is loaded; initialized_ below is a separate flag saying the
    // starting inventory was recorded.
    if (!initialised_ || ended_)
        return;
    if (updateTimer_ > 0.0f) {
        updateTimer_ -= clock_.DeltaTime();
        // The countdown restarts at 10, so the inventory is recorded about one second into it, and
        // only once.
        if (updateTimer_ <= 9.0f && !initialized_) {
            initialized_ = true;
            RecordInventory();
        }
    } else {
        updateTimer_ = 10.0f;
    }
    if (clock_.Time() < nextUpdate_)
        return;
    // Rounding down keeps updates on whole seconds, so a late frame does not push the following
    // ones back.
    nextUpdate_ = std::floor(clock_.Time()) + kUpdateInterval;
    UpdatePlayer();
    SaveObjectiveProgress();
}

void LevelProgressHandler::UpdatePlayer() {
    engine::GameObject* player = lvlMapGen_ != nullptr ? lvlMapGen_->GetPlayer1() : nullptr;
    auto* display = player != nullptr ? player->GetComponent<core::IScoreDisplay>() : nullptr;
    if (display == nullptr)
        return;
    // The display and the objective save never show a negative score, although Points can return
    // one.
    points_ = std::max(0, Points());
    display->UpdatePoints(points_);
    auto data = inventoryRepository_->GetPlayerInventoryData();
    display->UpdateMoney(data->Money);
    if (const auto* damageable = player->GetComponent<core::IDamageable>()) {
        // Health and shield are copied from the live actor into the stored inventory data, which
        // is how they are carried into the save.
        data->Health = damageable->Health();
        data->Shield = damageable->Shield();
        inventoryRepository_->SaveInventory(data, false);
    }
}

void LevelProgressHandler::RecordInventory() {
    engine::GameObject* player = lvlMapGen_ != nullptr ? lvlMapGen_->GetPlayer1() : nullptr;
    const auto* inventory = player != nullptr ? player->GetComponent<core::IInventory>() : nullptr;
    if (inventory == nullptr)
        return;
    std::vector<std::shared_ptr<core::IInventoryItem>> items;
    // Empty slots are kept as null so that positions in the list still match the slots.
    for (const auto& slot : inventory->InventorySlots())
        items.push_back(slot != nullptr ? slot->Item() : nullptr);
    initialInventory_ = std::move(items);
}

void LevelProgressHandler::ObjectsHit(const core::EventPayloadPtr& payload) {
    const auto* hit = dynamic_cast<const core::CollisionEventPayload*>(payload.get());
    if (hit == nullptr)
        return;
    engine::GameObject* target = hit->ObjectHit.Get();
    // Damage to the player is recognised by the target's name and goes only into damageTaken_; it
    // enters neither the weapon statistics nor the remembered hits.
    if (target != nullptr && core::ContainsIgnoringCase(target->Name(), ".playerunitactor")) {
        damageTaken_ += hit->CollisionDamage;
        return;
    }
    engine::GameObject* player = lvlMapGen_ != nullptr ? lvlMapGen_->GetPlayer1() : nullptr;
    engine::GameObject* hitter = hit->ObjectHitting.Get();
    // Tags are compared, not objects, so anything carrying the player's tag counts as the player
    // hitting.
    const bool byPlayer = player != nullptr && hitter != nullptr && hitter->Tag() == player->Tag();
    // Hits by others are remembered too, so that a kill is credited by whoever hit last.
    RememberHit(target, byPlayer);
    if (!byPlayer)
        return;
    UpdateDictionary(WieldedWeapon(), hit->CollisionDamage, 1, 0, 0);
    dmgDealt_ += hit->CollisionDamage;
}

void LevelProgressHandler::BulletsShot(const core::EventPayloadPtr& payload) {
    const auto* fired = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
    if (fired == nullptr)
        return;
    engine::GameObject* wielder = nullptr;
    // any_cast matches the exact type only, so a handle and a plain pointer each need their own
    // attempt.
    if (const auto* handle = std::any_cast<engine::Handle<engine::GameObject>>(&fired->PayloadContext))
        wielder = handle->Get();
    else if (const auto* object = std::any_cast<engine::GameObject*>(&fired->PayloadContext))
        wielder = *object;
    if (wielder == nullptr || !core::ContainsIgnoringCase(wielder->Name(), "player"))
        return;
    UpdateDictionary(WieldedWeapon(), 0.0f, 0, 0, 1);
}

// A kill counts for the player only if the last remembered hit was the player's, and it goes to
// the weapon wielded at the moment of destruction. Objects without a remembered hit are ignored.
void LevelProgressHandler::ObjectsDestroyed(const core::EventPayloadPtr& payload) {
    const auto* destroyed = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
    engine::GameObject* object = destroyed != nullptr ? destroyed->GameObject.Get() : nullptr;
    const auto* damageable = object != nullptr ? object->GetComponent<core::IDamageable>() : nullptr;
    if (damageable == nullptr)
        return;
    const auto last = std::find_if(lastHits_.begin(), lastHits_.end(),
                                   [&](const LastHit& h) { return h.target == damageable->Id(); });
    if (last == lastHits_.end())
        return;
    // Copied out first because erasing invalidates the iterator.
    const bool byPlayer = last->byPlayer;
    lastHits_.erase(last);
    if (byPlayer)
        UpdateDictionary(WieldedWeapon(), 0.0f, 0, 1, 0);
}

// Keeps one entry per target Id, overwritten by each new hit. If the player hits and something
// else hits afterwards, the destruction is not credited to the player.
void LevelProgressHandler::RememberHit(engine::GameObject* target, bool byPlayer) {
    const auto* damageable = target != nullptr ? target->GetComponent<core::IDamageable>() : nullptr;
    if (damageable == nullptr)
        return;
    const auto last = std::find_if(lastHits_.begin(), lastHits_.end(),
                                   [&](const LastHit& h) { return h.target == damageable->Id(); });
    if (last != lastHits_.end())
        last->byPlayer = byPlayer;
    else
        lastHits_.push_back({damageable->Id(), byPlayer});
}

void LevelProgressHandler::UpdateDictionary(const std::string& weapon, float damage, int hits, int kills,
                                            int shots) {
    // No weapon in the active slot means there is nothing to book the figures under.
    if (weapon.empty())
        return;
    auto found = std::find_if(weaponStats_.begin(), weaponStats_.end(),
                              [&](const core::WeaponStatistic& s) { return s.PrefabName == weapon; });
    if (found == weaponStats_.end()) {
        weaponStats_.push_back(core::WeaponStatistic{.PrefabName = weapon});
        // push_back may move the elements, so the iterator is taken again from the new end.
        found = std::prev(weaponStats_.end());
    }
    found->Hits += hits;
    // Rounded per hit, not on the total: two hits of 2.5 add 2 each, giving 4, while dmgDealt_
    // grows by 5.
    found->DamageDealt += static_cast<std::int32_t>(std::lrint(damage));
    found->Kills += kills;
    found->Shots += shots;
}

// Returns an empty name when the player, inventory, active slot or item is absent;
// UpdateDictionary then skips the entry.
std::string LevelProgressHandler::WieldedWeapon() const {
    engine::GameObject* player = lvlMapGen_ != nullptr ? lvlMapGen_->GetPlayer1() : nullptr;
    const auto* inventory = player != nullptr ? player->GetComponent<core::IInventory>() : nullptr;
    const auto slot = inventory != nullptr ? inventory->ActiveInventorySlot() : nullptr;
    const auto item = slot != nullptr ? slot->Item() : nullptr;
    return item != nullptr ? item->PrefabName() : std::string();
}

std::string LevelProgressHandler::CurrentLevelName() const {
    const auto& context = sceneManager_->SceneContext();
    const auto& level = context != nullptr ? context->CurrentLevel() : nullptr;
    return level != nullptr ? level->LevelName() : std::string();
}

// Never returns null: a level without stored progress gets a new record carrying its name, so
// callers can write to it directly.
std::shared_ptr<core::LevelProgress> LevelProgressHandler::ProgressOf(const std::string& level) const {
    std::shared_ptr<core::LevelProgress> progress;
    try {
        progress = levelProgressRepository_->GetLevelProgress(level);
    } catch (const std::exception& e) {
        // A damaged file is replaced by the figures of this run rather than losing them too.
        engine::Log::Error("LevelProgressHandler: {0}", e.what());
    }
    if (progress == nullptr) {
        progress = std::make_shared<core::LevelProgress>();
        progress->Name = level;
    }
    return progress;
}

// Used both at the start and at the end of a run, so the difference between the two counts is the
// number of kills.
std::size_t LevelProgressHandler::GridEnemies() const {
    return lvlMapGen_ != nullptr ? lvlMapGen_->GetEnemies().size() : 0;
}

// Damage dealt minus damage taken, cut toward zero: 10.75 dealt and 3.25 taken give 7, and the
// reverse gives -7.
std::int32_t LevelProgressHandler::Points() const {
    return static_cast<std::int32_t>(std::trunc(dmgDealt_ - damageTaken_));
}

}  // namespace tarnwell::level
