#pragma once
// The defeat dialog, for a LevelFailedPayload: "Defeat", four unlit stars, the chest by the usual
// rule, and the buttons Home, Revive by rewarded video (when one is ready), Revive for one gem
// (when the player has one) and Restart, in that order. Home and Restart forget the objective
// states saved during the run, keeping the level's earlier figures (stars, best time,
// completion); the revives reload the level with its saved state untouched. Which buttons exist
// is decided once, when the dialog is built.

#include "core/contracts/progress/IAdsController.h"
#include "core/contracts/progress/ICallback.h"
#include "core/contracts/progress/ILevelProgressRepository.h"
#include "engine/di/Inject.h"
#include "level/LevelEndedContentStrategy.h"

namespace tarnwell::level {

class LevelFailedContentStrategy final : public LevelEndedContentStrategy, public core::ICallback {
public:
    using Inject =
        engine::Deps<LevelEndedServices, core::ILevelProgressRepository, engine::Maybe<core::IAdsController>>;
    LevelFailedContentStrategy(const std::shared_ptr<LevelEndedServices>& services,
                               std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository,
                               std::shared_ptr<core::IAdsController> ads);

    /// True for a LevelFailedPayload only.
    [[nodiscard]] bool CanHandle(const std::shared_ptr<const core::IEventPayload>& content) override;
    void SetContent(const std::shared_ptr<const core::IEventPayload>& content) override;
    /// Reloads the level as it was saved: the revive.
    void Handle() override;

protected:
    void CreateStars() override;

private:
    [[nodiscard]] core::CommandList Buttons();
    /// Forgets the run's objective states, then leaves for `destination`.
    void LeaveAfresh(const std::string& label, const std::string& destination);

    std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository_;
    std::shared_ptr<core::IAdsController> ads_;
    // What the video tells when it was watched; it ends with the dialog, so a late video does nothing.
    std::shared_ptr<core::ICallback> videoCallback_;
};

}  // namespace tarnwell::level
