#pragma once
// Awarded achievements in "achievements/<Name>.achievement", one record each. A file that exists is
// never written again, so the first award's date stays. The records read are kept until the first
// save through this repository; after that every read scans the folder again. A file that cannot
// be read is moved aside as "<file>.bad" and skipped, so the achievement may be awarded again and
// the damaged bytes stay for a look.

#include "core/contracts/progress/IPlayerAchievementsRepository.h"
#include "engine/di/Inject.h"
#include "engine/io/SaveStorage.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::progress {

class AchievementsRepository final : public core::IPlayerAchievementsRepository {
public:
    using Inject = engine::Deps<engine::SaveStorage>;

    explicit AchievementsRepository(std::shared_ptr<engine::SaveStorage> storage);

    std::vector<core::PlayerAchievement> GetAchievements() override;
    void SaveAchievement(const core::PlayerAchievement& achievement) override;

private:
    [[nodiscard]] std::vector<core::PlayerAchievement> ReadFolder() const;

    std::shared_ptr<engine::SaveStorage> storage_;
    /// By name, in the folder's order.
    std::optional<std::vector<std::pair<std::string, core::PlayerAchievement>>> cache_;
    bool saved_ = false;
};

}  // namespace tarnwell::progress
