#pragma once
// The level progress of a scene: records read on demand or published with SaveLevelProgress,
// cached by level name, a completed level's written at once and every cached one rewritten every
// 10 s of game time from the late tick (the first late tick writes at once), and once more when
// the repository ends with its scene, so that nothing published is lost.

#include "core/contracts/progress/ILevelProgressRepository.h"
#include "core/events/IEventManager.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/io/SaveStorage.h"
#include "engine/log/Result.h"
#include "engine/time/Clock.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::progress {

class LevelProgressRepository final : public core::ILevelProgressRepository,
                                      public engine::IInitializable,
                                      public engine::ILateTickable {
public:
    using Inject = engine::Deps<core::IEventManager, engine::SaveStorage, engine::Borrowed<engine::Clock>>;

    LevelProgressRepository(std::shared_ptr<core::IEventManager> eventManager,
                            std::shared_ptr<engine::SaveStorage> storage, const engine::Clock& clock);
    ~LevelProgressRepository() override;
    LevelProgressRepository(const LevelProgressRepository&) = delete;
    LevelProgressRepository& operator=(const LevelProgressRepository&) = delete;

    /// Drops the cache and starts listening to SaveLevelProgress.
    void Initialize() override;
    std::shared_ptr<core::LevelProgress> GetLevelProgress(std::string_view level) override;
    void Clear(std::string_view level) override;
    void ClearObjectives(std::string_view level) override;
    /// When due, writes every cached record. Throws SaveFileError for the first write that failed;
    /// the others are still tried, and every record stays cached for the next time.
    void LateTick() override;

    /// Ignores payloads that are not a LevelProgressPayload. Throws SaveFileError when the
    /// completed level's write fails (the record stays cached) or its name is one no file may have
    /// (nothing is cached).
    void OnSaveLevelProgress(const core::EventPayloadPtr& payload);

private:
    using Entry = std::pair<std::string, std::shared_ptr<core::LevelProgress>>;

    [[nodiscard]] std::shared_ptr<core::LevelProgress>* Find(std::string_view level);
    /// The level's file read and cached; null when there is none.
    [[nodiscard]] std::shared_ptr<core::LevelProgress> Read(std::string_view level);
    /// Writes the record to its file; the reason when it could not.
    [[nodiscard]] engine::Result<void> Write(const core::LevelProgress& progress) const;

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<engine::SaveStorage> storage_;
    const engine::Clock& clock_;
    std::vector<Entry> cache_;  // in the order the levels were first cached
    double nextPersist_ = 0;
};

}  // namespace tarnwell::progress
