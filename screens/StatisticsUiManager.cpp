/*
 * Builds the statistics screen in two stages and then keeps its layout in step with the canvas
 * width. Initialize clears the scene, makes the canvases and copies the game settings; Load waits
 * for the weapon assets and builds the weapon list and the achievement grid from those settings.
 * Initialize therefore has to run before Load. Tick stays idle until Load has set the loaded flag,
 * and then swaps the layout group of the panel that the grid builder returned.
 */
#include "screens/StatisticsUiManager.h"

#include "core/commands/DelegateCommand.h"
#include "core/contracts/ui/IUiElement.h"
#include "core/events/payloads/InGameUIProgressUpdatePayload.h"
#include "core/settings/GameSettingsLookup.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "screens/ScreenCanvas.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tarnwell::screens {
namespace {

using core::PivotPresets;
using engine::TextAnchor;

constexpr const char* kProgressBar = "ProgressBar.UIElement";

}  // namespace

// The whole-number arithmetic avoids floating-point rounding. For 3 hits of 8 shots, 300 / 8 gives
// 37 with rest 4; twice the rest equals the shots and 37 is odd, so it becomes 38. For 1 of 8, 12
// with rest 4 is the same tie, but 12 is even and stays. For 2 of 3, 66 with rest 2 goes up to 67,
// as 4 exceeds 3.
Accuracy Accuracy::Of(int hits, int shots) {
    // Also keeps the divisions below away from zero; percent, current and maximum all stay 0.
    if (shots < 1)
        return {};
    // 100 x hits / shots in whole numbers, the half going to the even neighbour.
    const long long numerator = 100LL * std::max(hits, 0);
    // The product is formed in long long, since 100 times a large hit count can exceed the range
    // of int.
    long long percent = numerator / shots;
    const long long twiceRest = 2 * (numerator % shots);
    if (twiceRest > shots || (twiceRest == shots && percent % 2 == 1))
        ++percent;
    // The cap applies to both readings: 9 hits of 8 shots round to 112, shown as 100, and the bar
    // gets 8 out of 8.
    return {.percent = static_cast<int>(std::min(percent, 100LL)),
            .current = static_cast<float>(std::min(hits, shots)),
            .maximum = static_cast<float>(shots)};
}

std::string Accuracy::Text() const {
    return "Accuracy: " + std::to_string(percent) + "%";
}

// The width remembered at first is the screen's, as no canvas exists yet; later values are canvas
// widths. If the two differ, the first tick after the build lays the content out once.
StatisticsUiManager::StatisticsUiManager(
    std::vector<std::shared_ptr<core::INavigationCommand>> navigationCommands,
    std::shared_ptr<core::IGuiStrategy> guiStrategy, std::shared_ptr<core::IUiRepository> uiRepository,
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository,
    std::shared_ptr<core::IGameConstructsRepository> constructs,
    std::shared_ptr<core::ISoundDriver> soundDriver,
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
    std::shared_ptr<core::ISnapshotFactory> snapshots,
    std::shared_ptr<core::IPlayerStatisticsRepository> statistics,
    std::shared_ptr<core::IPlayerAchievementsRepository> achievements,
    std::shared_ptr<core::ISpriteRepository> sprites, std::shared_ptr<core::IEventManager> eventManager,
    std::shared_ptr<core::IUserInterfaceStyleFacade> styleFacade, engine::World& world)
    : menuItems_(std::move(navigationCommands)),
      guiStrategy_(std::move(guiStrategy)),
      uiRepository_(std::move(uiRepository)),
      prefabRepository_(std::move(prefabRepository)),
      constructs_(std::move(constructs)),
      soundDriver_(std::move(soundDriver)),
      configProvider_(std::move(configProvider)),
      snapshots_(std::move(snapshots)),
      statistics_(std::move(statistics)),
      achievements_(std::move(achievements)),
      sprites_(std::move(sprites)),
      eventManager_(std::move(eventManager)),
      styleFacade_(std::move(styleFacade)),
      world_(world),
      lastScreenWidth_(static_cast<float>(ScreenCanvas::ScreenSize(world).x)) {}

void StatisticsUiManager::Initialize() {
    // Has to precede everything created below, because the filters cover the name endings of the
    // canvas, sky, dialog host and music templates.
    ScreenCanvas::DestroyLeftovers(world_, {".uicanvas", ".skybox", ".gameconstruct", ".audioclip"});
    loadingContext_ = "Initializing UI";
    canvas_ = ScreenCanvas::Create(*uiRepository_);
    backgroundCanvas_ = ScreenCanvas::CreateBackground(*uiRepository_, *guiStrategy_, 9);
    uiRepository_->GetPrefabInstance(ScreenCanvas::kSkybox);
    if (auto host = constructs_->GetPrefabInstance(ScreenCanvas::kDialogHost); !host)
        engine::Log::Warning("Statistics: no dialog host, so no achievement details: {0}",
                             host.Error().message);
    soundDriver_->PlayAudioClip(ScreenCanvas::kMenuMusic, false);
    // Without game settings the member keeps its default value, and LoadMenuItems takes its
    // achievements from that.
    if (const core::GameSettings* settings = core::FindGameSettings(*configProvider_))
        gameSettings_ = *settings;
}

engine::Task StatisticsUiManager::Load() {
    loadingContext_ = "Loading assets";
    std::vector<std::string> groups(1, "Weapon");
    // The build waits for this group, as each weapon row asks for a snapshot by prefab name.
    co_await prefabRepository_->LoadAssetsGroupsAsync(std::move(groups));
    loadingContext_ = "Building menu";
    LoadMenuItems();
    // Set before the last wait, so Tick may already adjust the finished layout while Load is
    // suspended for that frame.
    loaded_ = true;
    co_await engine::NextFrame();
}

// Walks all achievements of the game settings rather than the earned ones, so unearned ones get a
// button too. An achievement counts as earned when an earned one has exactly the same name.
void StatisticsUiManager::LoadMenuItems() {
    const std::vector<core::PlayerAchievement> earned = achievements_->GetAchievements();
    engine::GameObject& panel = CreateStatisticsPanel();
    achievementCommands_.clear();
    for (const core::PlayerAchievement& achievement : gameSettings_.Achievements) {
        const bool isEarned = std::any_of(earned.begin(), earned.end(),
                                          [&](const auto& a) { return a.Name == achievement.Name; });
        // The lambda keeps a bare pointer to this manager, so a command must not be run after the
        // manager is gone. The achievement is handed to the command as its argument, which leaves
        // nothing referring to the loop variable.
        achievementCommands_.push_back(std::make_shared<core::DelegateCommand<core::PlayerAchievement>>(
            "Achievement",
            [this](core::PlayerAchievement shown) {
                eventManager_->TriggerEvent(
                    core::EventType::ShowOverlayDialog,
                    styleFacade_->GetDefaultContentMessagePayload(shown.Description, shown.Name));
            },
            sprites_->GetImage(achievement.Name + ".Sprite"), "", nullptr, isEarned ? "Earned" : "",
            achievement, isEarned, true));
    }
    // The commands are already filled at this point; without a canvas only the grid is left out,
    // and contentGroupPanel_ stays empty, which ChangeOrientation tolerates.
    if (canvas_.Get() == nullptr)
        return;
    std::vector<std::shared_ptr<core::ICommand>> topBar(menuItems_.begin(), menuItems_.end());
    contentGroupPanel_ = &guiStrategy_->CreateGeneralGridMenuSceneUi(
        canvas_->Owner(), topBar, achievementCommands_, core::UIButtonType::ScaleableRichIconButton, 200, 200,
        30, &panel, 5, 5);
}

// Nests the title and a scroll area in one vertical panel and returns it unparented; LoadMenuItems
// passes it on to the grid builder. The inner list is remembered in contentPanel_.
engine::GameObject& StatisticsUiManager::CreateStatisticsPanel() {
    engine::GameObject& title = guiStrategy_->GetHorizontalPanel(
        TextAnchor::MiddleLeft, true, PivotPresets::MiddleCenter, 0, 30, std::nullopt, false);
    guiStrategy_->GetText("Statistics", core::TextAlignment::Center, 30).SetParent(&title, false);
    engine::GameObject& statisticsPanel = guiStrategy_->GetVerticalPanel(
        TextAnchor::MiddleCenter, PivotPresets::MiddleCenter, 0, 0, std::nullopt, true);
    statisticsPanel.SetName("StatisticsPanel");
    ScreenCanvas::LayoutOf(statisticsPanel).flexibleHeight = 10;
    title.SetParent(&statisticsPanel, false);

    engine::GameObject& scrollArea =
        guiStrategy_->GetPanel(TextAnchor::UpperLeft, PivotPresets::MiddleCenter, 30, 30, std::nullopt);
    ScreenCanvas::LayoutOf(scrollArea).flexibleHeight = 10;
    engine::GameObject& list = guiStrategy_->GetVerticalPanel(
        TextAnchor::UpperCenter, PivotPresets::TopCenter, 30, 12, std::nullopt, true);
    list.SetName("ContentPanel");
    contentPanel_ = &list;

    const auto statistics = statistics_->GetStatistics();
    const auto purchasable = configProvider_->GetAllConfigWith(core::Config::PurchasableSettings);
    for (const core::IPrefabConfiguration* weapon :
         configProvider_->GetAllConfigWith(core::Config::WeaponSettings)) {
        // Weapons are compared by pointer, so this relies on both queries yielding the same object
        // for one configuration. Rows follow the order of the weapon query.
        if (std::find(purchasable.begin(), purchasable.end(), weapon) != purchasable.end())
            AddWeaponRow(list, *weapon, *statistics);
    }
    guiStrategy_->WithScrollbar(scrollArea, list);
    list.SetParent(&scrollArea, false);
    scrollArea.SetParent(&statisticsPanel, true);
    return statisticsPanel;
}

void StatisticsUiManager::AddWeaponRow(engine::GameObject& list, const core::IPrefabConfiguration& weapon,
                                       const core::PlayerStatistics& statistics) {
    const std::string name = weapon.PrefabName();
    // A weapon never used is shown with zeros; that record is not saved.
    core::WeaponStatistic record{.PrefabName = name};
    // Null entries are skipped, and the first record with the weapon's name wins if there are
    // several.
    const auto found =
        std::find_if(statistics.WeaponStats.begin(), statistics.WeaponStats.end(),
                     [&](const auto& entry) { return entry != nullptr && entry->PrefabName == name; });
    if (found != statistics.WeaponStats.end())
        record = **found;

    // The fixed text takes 20 characters and three 32-bit numbers at most 11 each, so 54 bytes
    // with the terminator are the most needed.
    char counts[96];
    std::snprintf(counts, sizeof counts, "Kills:%d Hits:%d Shots: %d", record.Kills, record.Hits,
                  record.Shots);
    engine::GameObject& countsText = guiStrategy_->GetText(counts, core::TextAlignment::Center, 25);

    engine::GameObject* bar = uiRepository_->GetPrefabInstance(kProgressBar);
    // The bar is optional: without its template the row shows the counts alone.
    if (bar != nullptr) {
        const Accuracy accuracy = Accuracy::Of(record.Hits, record.Shots);
        if (auto* element = bar->GetComponent<core::IUiElement>()) {
            element->UpdateUiElement(std::make_shared<const core::InGameUIProgressUpdatePayload>(
                "Accuracy", accuracy.current, accuracy.maximum, accuracy.Text(), false, nullptr, "Wave", ""));
        }
    }

    engine::GameObject& pictureRow = guiStrategy_->GetHorizontalPanel(
        TextAnchor::MiddleCenter, true, PivotPresets::MiddleCenter, 0, 0, std::nullopt, true);
    // A failed snapshot does not drop the row; the image is then requested with a null sprite.
    auto thumbnail = snapshots_->CreateSnapshot(name, 64, 64);
    guiStrategy_
        ->GetImage(thumbnail ? std::make_shared<engine::Sprite>(std::move(*thumbnail)) : nullptr, false,
                   core::AnchorPresets::MiddleCenter)
        .SetParent(&pictureRow, false);
    core::GameObjects details{&countsText};
    if (bar != nullptr)
        details.push_back(bar);
    guiStrategy_->GetDetailsItemPanel(pictureRow, details).SetParent(&list, false);
}

// Any difference in width counts, not just a turn of the screen: going from 800 to 801 is enough.
// A vanished canvas counts as unchanged.
bool StatisticsUiManager::OrientationChanged() const {
    return canvas_.Get() != nullptr && ScreenCanvas::WidthOf(canvas_.Get()) != lastScreenWidth_;
}

void StatisticsUiManager::Tick() {
    if (!loaded_ || !OrientationChanged())
        return;
    ChangeOrientation();
    // Recorded after the layout, even when there was no panel to change; otherwise the same
    // difference would trigger the work again on every tick.
    lastScreenWidth_ = ScreenCanvas::WidthOf(canvas_.Get());
}

// Compares the screen's sides, not the canvas's: 600 x 800 gets the vertical group, 800 x 600 the
// horizontal one, and a square or a zero size counts as landscape. If the panel already has the
// wanted arrangement, SwapLayout finds no group to replace and changes nothing.
void StatisticsUiManager::ChangeOrientation() {
    engine::GameObject* panel = contentGroupPanel_.Get();
    if (panel == nullptr)
        return;
    const glm::ivec2 screen = ScreenCanvas::ScreenSize(world_);
    if (screen.x < screen.y)
        ScreenCanvas::SwapLayout<engine::HorizontalLayoutGroup, engine::VerticalLayoutGroup>(*panel);
    else
        ScreenCanvas::SwapLayout<engine::VerticalLayoutGroup, engine::HorizontalLayoutGroup>(*panel);
}

}  // namespace tarnwell::screens
