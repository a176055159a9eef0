/*
 * Builds the body of the level result dialogs and grants their rewards. In single player,
 * SetupCommonUI reads the level's figures, lays out the stars, then grants and shows the rewards.
 * In multiplayer, SetupMultiplayerUI reports the score and shows a waiting text, which
 * OnMatchStatusUpdated replaces once the scores are in. Both paths read uiVal_, so it is refreshed
 * before anything is built from it. The later update writes into levelComplete_ and does nothing
 * while that is null.
 */
#include "level/LevelEndedContentStrategy.h"

#include "core/scene/NavigationCommand.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace tarnwell::level {
namespace {

constexpr int kCellSize = 100;
constexpr int kPadding = 15;
constexpr int kSpacing = 15;
constexpr int kStarCount = 4;
// 86,400 seconds of 10,000,000 ticks each, so one tick is 100 nanoseconds.
constexpr std::int64_t kTicksPerDay = 864'000'000'000;
constexpr int kThumbnailSize = 64;

// The chest a level end awards by its stars; a run of fewer than 2 stars gets the lowest.
const char* ChestFor(std::int32_t stars) {
    // Two stars share the default with one and none.
    switch (stars) {
        case 4:
            return "RandomMoneyHigh.chest";
        case 3:
            return "RandomMoneyMedium.chest";
        default:
            return "RandomMoneyLow.chest";
    }
}

core::DateTime Today() {
    // The remainder is the time since midnight UTC, and taking it off leaves the start of the day.
    // For example, 2.5 days are 2,160,000,000,000 ticks; the remainder of 432,000,000,000 goes and
    // 1,728,000,000,000, exactly 2 days, stay.
    const std::int64_t now = core::DateTime::UtcNow().Ticks();
    return core::DateTime(now - now % kTicksPerDay);
}

}  // namespace

// The services are dereferenced at once, so the pointer must not be null. The struct is copied,
// which makes the dialog a co-owner of every service in it.
LevelEndedContentStrategy::LevelEndedContentStrategy(const std::shared_ptr<LevelEndedServices>& services)
    : MessageDialogContentStrategy(services->eventManager, services->guiStrategy), services_(*services) {}

// Without a scene context or a current level the result counts as single player.
bool LevelEndedContentStrategy::IsMultiplayer() const {
    const auto& context = services_.sceneManager->SceneContext();
    const auto& level = context != nullptr ? context->CurrentLevel() : nullptr;
    return level != nullptr && level->IsMultiplayer();
}

std::string LevelEndedContentStrategy::CurrentLevelName() const {
    const auto& context = services_.sceneManager->SceneContext();
    const auto& level = context != nullptr ? context->CurrentLevel() : nullptr;
    return level != nullptr ? level->LevelName() : std::string();
}

std::shared_ptr<core::ICommand> LevelEndedContentStrategy::Navigation(std::string label,
                                                                      std::string destination,
                                                                      core::Picture picture) const {
    return std::make_shared<core::NavigationCommand>(std::move(label), std::move(destination),
                                                     services_.sceneManager, services_.eventManager, false,
                                                     kNavigationDelay, std::move(picture));
}

core::Picture LevelEndedContentStrategy::Thumbnail(const std::string& templateName) const {
    auto sprite = services_.snapshotFactory->CreateSnapshot(templateName, kThumbnailSize, kThumbnailSize);
    // A template without a snapshot gives a null picture, which the callers pass on to Navigation
    // unchecked.
    return sprite ? std::make_shared<engine::Sprite>(std::move(*sprite)) : nullptr;
}

// Falls back to the template name when there is no configuration or it holds no name, so a reward
// button always has a label source.
std::string LevelEndedContentStrategy::DisplayName(const std::string& templateName) const {
    const core::IPrefabConfiguration* config = services_.configurationProvider->GetConfigFor(templateName);
    if (config == nullptr || !config->HoldsConfigurationOf<std::string>(core::Config::PrefabName))
        return templateName;
    return config->GetConfigurationValue<std::string>(core::Config::PrefabName);
}

bool LevelEndedContentStrategy::FirstGrant() {
    // The ledger is asked only until it says yes, because its grant can be taken once per run. The
    // yes is kept in granted_, so that later steps of the same dialog pass too. Without a ledger
    // nothing is granted.
    if (!granted_)
        granted_ = services_.ledger != nullptr && services_.ledger->TakeEndOfLevelGrant();
    return granted_;
}

engine::GameObject& LevelEndedContentStrategy::SetupCommonUI() {
    // The figures come first: the star row and the choice of chest both read starsNo from them.
    uiVal_ = services_.levelProgressHandler->GetLevelCompletionStats();
    CreateStarUI();
    engine::GameObject& result = services_.guiStrategy->GetVerticalPanel(
        engine::TextAnchor::MiddleCenter, core::PivotPresets::TopLeft, 0, kSpacing, 0, true);
    StarPanel.Get()->SetParent(&result, false);
    CreateRewardsUI();
    // CreateRewardsUI leaves the list empty and the panel unset when nothing was granted, and then
    // the heading is left out as well.
    if (!rewards_.empty() && RewardPanel.Get() != nullptr) {
        services_.guiStrategy->GetText("Rewards", core::TextAlignment::Center, 0).SetParent(&result, false);
        RewardPanel.Get()->SetParent(&result, false);
    }
    return result;
}

void LevelEndedContentStrategy::CreateStarUI() {
    // The panel has to be stored before CreateStars runs, since AddStar hangs each star under
    // StarPanel.
    StarPanel = &services_.guiStrategy->GetGridPanel(engine::TextAnchor::MiddleCenter, kCellSize, kCellSize,
                                                     kPadding, kPadding);
    CreateStars();
}

void LevelEndedContentStrategy::AddStar(const std::string& sprite) {
    engine::GameObject& star = services_.guiStrategy->GetImage(services_.spriteRepository->GetImage(sprite),
                                                               false, core::AnchorPresets::MiddleCenter);
    star.SetParent(StarPanel.Get(), true);
    engine::Transform& transform = star.GetTransform();
    // Local scale and position are relative to the parent, so they are reset after the star has
    // joined the row. The local position is set last and is the one that stands.
    transform.SetLocalScale(glm::vec3(1.0f));
    transform.SetPosition(glm::vec3(0.0f));
    transform.SetLocalPosition(glm::vec3(0.0f));
}

void LevelEndedContentStrategy::CreateStars() {
    // The clamp keeps the row at four stars whatever the figure: 3 gives three lit and one dark,
    // -1 gives none lit, 7 gives four.
    const int lit = std::clamp(uiVal_.starsNo, 0, kStarCount);
    for (int i = 0; i < kStarCount; ++i) AddStar(i < lit ? "StarAward.Sprite" : "StarRewardOff.Sprite");
}

// Every reward goes into the one reward panel, the chest first; without any the section is left out.
void LevelEndedContentStrategy::CreateRewardsUI() {
    // This check comes before GetChests and GetRewards because both hand out their rewards as they
    // run, not when a button is pressed.
    if (!FirstGrant())
        return;
    rewards_.clear();
    if (auto chest = GetChests())
        rewards_.push_back(std::move(chest));
    for (auto& reward : GetRewards()) rewards_.push_back(std::move(reward));
    if (rewards_.empty())
        return;
    // The panel is made only once there is a reward to put in it, so RewardPanel stays unset
    // otherwise.
    RewardPanel = &services_.guiStrategy->GetGridPanel(engine::TextAnchor::MiddleCenter, kCellSize, kCellSize,
                                                       kPadding, kPadding);
    for (const auto& command : rewards_) {
        // A missing button is skipped; the reward behind it has already been granted.
        if (engine::GameObject* button = services_.guiStrategy->GetButton(
                command, std::any(), core::UIButtonType::IconButton, true, true))
            button->SetParent(RewardPanel.Get(), false);
    }
}

std::shared_ptr<core::ICommand> LevelEndedContentStrategy::GetChests() {
    // The limit itself still earns a chest: a player with 4 gets a fifth, a player with 5 gets
    // none.
    if (services_.chestRepo->NumberOfChests() > kMaxChestsForAward)
        return nullptr;
    const std::string name = ChestFor(uiVal_.starsNo);
    // The chest gets a fresh identifier, so two awards of the same kind remain separate, and it is
    // dated by the UTC day without the time.
    const core::Chest chest(engine::Guid::NewRandom(), name, Today(), 1);
    if (auto saved = services_.chestRepo->SaveChest(chest); !saved) {
        // Offering a chest that was never stored would be a reward the player cannot open.
        engine::Log::Error("LevelEndedContentStrategy: the chest was not saved: {0}", saved.Error().message);
        return nullptr;
    }
    return Navigation(DisplayName(name), "MainMenu", Thumbnail(name));
}

engine::GameObject& LevelEndedContentStrategy::ScorePanel(const std::vector<std::string>& lines) const {
    engine::GameObject& panel = services_.guiStrategy->GetVerticalPanel(
        engine::TextAnchor::MiddleCenter, core::PivotPresets::TopLeft, 0, kSpacing, 0, true);
    for (const std::string& line : lines)
        services_.guiStrategy->GetText(line, core::TextAlignment::Center, 0).SetParent(&panel, false);
    return panel;
}

void LevelEndedContentStrategy::SetupMultiplayerUI(core::MessageContentPayloadBase& payload, bool victory) {
    uiVal_ = services_.levelProgressHandler->GetLevelCompletionStats();
    // The flag keeps a repeated setup from subscribing twice and reporting the score twice.
    if (services_.multiplayerController != nullptr && !reported_) {
        // The service outlives this dialog, so its notification reaches the dialog by handle.
        reported_ = true;
        const engine::Handle<LevelEndedContentStrategy> self(this);
        // Subscribing comes before the report, so a status change raised while the score is being
        // sent is not missed.
        services_.multiplayerController->OnMatchStatusUpdated.Subscribe([self] {
            if (LevelEndedContentStrategy* dialog = self.Get())
                dialog->OnMatchStatusUpdated();
        });
        // A loss is reported with at least 1, because OnMatchStatusUpdated takes an entry as
        // scored only above 0. A loss with 0 points is sent as 1, a loss with 250 as 250.
        StartTask(services_.multiplayerController->ReportFinalScore(
            std::max(uiVal_.pointsNo, victory ? 0.0f : 1.0f)));
    }
    // The shown score has its own floor of 0, so a loser without points reads 0 although 1 was
    // reported.
    const float score = std::max(uiVal_.pointsNo, 0.0f);
    payload.GenericContent = &ScorePanel({fmt::format("Your score: {0}", score), "Waiting for opponent...",
                                          "Can't wait? Results will be available in the lobby."});
    payload.ButtonType = core::UIButtonType::MainButton;
    payload.ButtonOverrides = core::CommandList{
        Navigation("Lobby", "Multiplayer", services_.spriteRepository->GetImage("Menu.Sprite"))};
    // The title names no winner yet, as the opponent's score may still be outstanding. The payload
    // is only filled here; applying it is left to the caller.
    payload.Title = victory ? "Match complete!" : "You Died";
    payload.TitleColor = victory ? glm::vec4(1.0f) : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
}

void LevelEndedContentStrategy::OnMatchStatusUpdated() {
    engine::Log::Info("Updated match status");
    if (levelComplete_ == nullptr || services_.multiplayerController == nullptr)
        return;
    const core::GameMatch match = services_.multiplayerController->GetActiveMatch();
    const core::Player player = services_.multiplayerController->GetActivePlayer();
    // An empty player list passes this test as well; the check on theirs below stops it.
    const bool allScored = std::all_of(match.Players.begin(), match.Players.end(),
                                       [](const core::PlayerMatch& entry) { return entry.Score > 0; });
    if (!allScored)
        return;
    std::int64_t mine = 0;
    std::int64_t theirs = 0;
    for (const core::PlayerMatch& entry : match.Players) {
        // The reference picks the side this entry counts for, and each side keeps its best score.
        // With 300 for the player and 250 and 400 for others, mine ends at 300 and theirs at 400.
        std::int64_t& best = entry.PlayerId == player.Id ? mine : theirs;
        best = std::max(best, entry.Score);
    }
    // No opponent has an entry yet, so the waiting text stays.
    if (theirs <= 0)
        return;
    uiVal_ = services_.levelProgressHandler->GetLevelCompletionStats();
    levelComplete_->GenericContent =
        &ScorePanel({fmt::format("Your score: {0}", std::max(uiVal_.pointsNo, 0.0f)),
                     fmt::format("Opponents score: {0}", theirs)});
    // The verdict compares the scores held by the match, while the player's own line above shows
    // the level's local figure.
    const bool won = theirs < mine;
    levelComplete_->Title = won ? "Victory!" : "You Lost!";
    levelComplete_->TitleColor = won ? glm::vec4(0.0f, 1.0f, 0.0f, 1.0f) : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    levelComplete_->ButtonType = core::UIButtonType::MainButton;
    levelComplete_->ButtonOverrides = core::CommandList{
        Navigation("Lobby", "Multiplayer", services_.spriteRepository->GetImage("Menu.Sprite"))};
    // The same payload record is applied again, now with the score panel, title and button of the
    // final result in place of the waiting ones.
    Apply(*levelComplete_);
}

}  // namespace tarnwell::level
