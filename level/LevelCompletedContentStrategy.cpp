/*
 * Fills a copy of the level-complete payload with the victory dialog's content and hands it to
 * Apply. SetContent chooses between the multiplayer result and the single-player one. On the
 * single-player path SetupCommonUI calls back into GetRewards here, so the gem is credited while
 * the panel is being built, and the weapon statistics follow under the same grant.
 */
#include "level/LevelCompletedContentStrategy.h"

#include "core/events/payloads/LevelCompletePayload.h"
#include "engine/log/Log.h"

#include <utility>

namespace tarnwell::level {
namespace {

constexpr const char* kGem = "1.gems";
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

}  // namespace

LevelCompletedContentStrategy::LevelCompletedContentStrategy(
    const std::shared_ptr<LevelEndedServices>& services,
    std::shared_ptr<core::IPlayerStatisticsRepository> playerStatisticsRepository)
    : LevelEndedContentStrategy(services),
      playerStatisticsRepository_(std::move(playerStatisticsRepository)) {}

bool LevelCompletedContentStrategy::CanHandle(const std::shared_ptr<const core::IEventPayload>& content) {
    return dynamic_cast<const core::LevelCompletePayload*>(content.get()) != nullptr;
}

void LevelCompletedContentStrategy::SetContent(const std::shared_ptr<const core::IEventPayload>& content) {
    const auto* given = dynamic_cast<const core::LevelCompletePayload*>(content.get());
    // Content of another type changes nothing: levelComplete_ keeps its value and Apply is not
    // reached.
    if (given == nullptr)
        return;
    // The raiser's record stays as it was sent; the dialog fills in its own copy.
    levelComplete_ = std::make_shared<core::LevelCompletePayload>(*given);
    if (IsMultiplayer()) {
        SetupMultiplayerUI(*levelComplete_, true);
    } else {
        core::CommandList commands{
            Navigation("Main Menu", "MainMenu", services_.spriteRepository->GetImage("Menu.Sprite"))};
        levelComplete_->GenericContent = &SetupCommonUI();
        levelComplete_->Title = "Victory";
        levelComplete_->TitleColor = kGreen;
        levelComplete_->ButtonType = core::UIButtonType::IconButton;
        levelComplete_->ButtonOverrides = std::move(commands);
        // SetupCommonUI has already taken the grant from the ledger; FirstGrant remembers the yes,
        // so this second question still passes.
        if (FirstGrant())
            SaveStatistics();
    }
    Apply(*levelComplete_);
}

std::vector<std::shared_ptr<core::ICommand>> LevelCompletedContentStrategy::GetRewards() {
    auto gem = services_.inventoryFactory->Create(kGem, nullptr, {});
    if (gem == nullptr)
        return {};
    (void)services_.playerInventoryRepository->AddItem(gem);
    // The gem is already in the inventory, so the button only leads away and need not be pressed
    // to earn it.
    return {Navigation(DisplayName(kGem), "MainMenu", Thumbnail(kGem))};
}

void LevelCompletedContentStrategy::SaveStatistics() {
    if (playerStatisticsRepository_ == nullptr) {
        engine::Log::Warning("LevelCompletedContentStrategy: no statistics are kept in this scene");
        return;
    }
    std::vector<std::shared_ptr<core::WeaponStatistic>> level;
    // Each entry is copied into an object of its own, so Append gets no pointer to the progress
    // handler's entries.
    for (const auto& each : services_.levelProgressHandler->GetLevelWeaponStatistics())
        level.push_back(std::make_shared<core::WeaponStatistic>(each));
    auto statistics = playerStatisticsRepository_->GetStatistics();
    statistics->Append(level);
    playerStatisticsRepository_->SaveStatistics(statistics);
}

}  // namespace tarnwell::level
