#pragma once
// The main menu's second canvas: the rewards that wait for a rewarded video (one button per
// template, its badge the count waiting) and the best awarded achievement of each group. A
// reward button asks for a video; when it was watched (or advertisements are off) the last
// reward asked for is given to the player, removed, and the menu reloaded without it.

#include "core/contracts/inventory/IInventoryItemFactory.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/contracts/progress/IAdsController.h"
#include "core/contracts/progress/ICallback.h"
#include "core/contracts/progress/IPlayerAchievementsRepository.h"
#include "core/contracts/progress/IRewardRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/events/IEventManager.h"
#include "core/scene/ISceneManager.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"

#include <memory>
#include <optional>

namespace tarnwell::screens {

class RewardsCanvas final : public core::ICallback, public std::enable_shared_from_this<RewardsCanvas> {
public:
    static constexpr const char* kTemplate = "RewardsAchievements.UICanvas";

    /// The services of the menu's scope.
    explicit RewardsCanvas(engine::Container& scope);

    /// Builds the canvas, drawn by `camera` (none: the interface camera it was made with), at once: the
    /// menu's loading screen stays until the menu is whole, so rows built over later frames would keep it up
    /// longer.
    void CreateRewardsCanvas(engine::Camera* camera);
    /// The last reward asked for is given, removed, and the menu reloaded; nothing without one.
    void Handle() override;
    /// A horizontal badge: the video picture and `displayText`.
    engine::GameObject& GetRichDescription(const std::string& displayText);

    [[nodiscard]] engine::Canvas* Canvas() const { return canvas_.Get(); }

private:
    void AddRewardButton(engine::GameObject& row, const core::Reward& first, std::size_t count);
    void AddAchievementButton(engine::GameObject& row, const core::PlayerAchievement& achievement);
    void Navigate(const std::string& label, const std::string& scene);

    std::shared_ptr<core::IUiRepository> uiRepository_;
    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    std::shared_ptr<core::ISnapshotFactory> snapshots_;
    std::shared_ptr<core::ISpriteRepository> sprites_;
    std::shared_ptr<core::IRewardRepository> rewards_;
    std::shared_ptr<core::IPlayerAchievementsRepository> achievements_;
    std::shared_ptr<core::IInventoryItemFactory> itemFactory_;
    std::shared_ptr<core::IPlayerInventoryRepository> inventory_;
    std::shared_ptr<core::IAdsController> ads_;
    std::shared_ptr<core::ISceneManager> sceneManager_;
    std::shared_ptr<core::IEventManager> eventManager_;
    engine::Handle<engine::Canvas> canvas_;
    std::optional<core::Reward> currentReward_;
};

}  // namespace tarnwell::screens
