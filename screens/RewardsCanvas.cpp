/*
 * Fills a canvas made from a template with two rows of buttons, one for stored ad rewards and one
 * for the player's achievements. CreateRewardsCanvas groups the data and passes it to
 * AddRewardButton and AddAchievementButton, whose commands hold this object weakly. A reward click
 * stores the reward in currentReward_, then plays an ad or, without an ads controller, goes
 * straight to Handle, which pays the stored reward and navigates. An achievement click only
 * navigates. The object must be owned by a shared_ptr before the canvas is created, or the weak
 * pointers are empty and clicks do nothing.
 */
#include "screens/RewardsCanvas.h"

#include "core/commands/DelegateCommand.h"
#include "core/scene/NavigationCommand.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/ScreenCanvas.h"

#include <algorithm>
#include <any>
#include <map>
#include <string>
#include <vector>

namespace tarnwell::screens {
namespace {

constexpr int kThumbnailSize = 64;
constexpr float kButtonHeight = 150;
constexpr float kButtonWidth = 200;
constexpr float kNavigationDelay = 0.3f;
constexpr float kVideoMark = 28;

// Searches depth first, testing the root's own name before its children, and returns the first
// match. An inactive child is skipped with everything beneath it, so a row hidden in the template
// is not found and gets no buttons. The root is matched whether active or not.
engine::GameObject* Named(engine::GameObject& root, const std::string& name) {
    if (root.Name() == name)
        return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.Child(i);
        if (!child.ActiveInHierarchy())
            continue;
        if (auto* found = Named(child, name))
            return found;
    }
    return nullptr;
}

// The button stands by itself: its own canvas group ignores the rows' groups.
void Settle(engine::GameObject& button, engine::GameObject& row) {
    auto* group = button.GetComponent<engine::CanvasGroup>();
    if (group == nullptr)
        group = &button.AddComponent<engine::CanvasGroup>();
    group->ignoreParentGroups = true;
    button.SetParent(&row, false);
    auto& layout = ScreenCanvas::LayoutOf(button);
    layout.preferredHeight = kButtonHeight;
    layout.preferredWidth = kButtonWidth;
}

}  // namespace

// Achievements and ads are optional and may be null: without the first no achievement buttons are
// made, and without the second rewards are paid with no video.
RewardsCanvas::RewardsCanvas(engine::Container& scope)
    : uiRepository_(scope.Resolve<core::IUiRepository>()),
      guiStrategy_(scope.Resolve<core::IGuiStrategy>()),
      snapshots_(scope.Resolve<core::ISnapshotFactory>()),
      sprites_(scope.Resolve<core::ISpriteRepository>()),
      rewards_(scope.Resolve<core::IRewardRepository>()),
      achievements_(scope.TryResolve<core::IPlayerAchievementsRepository>()),
      itemFactory_(scope.Resolve<core::IInventoryItemFactory>()),
      inventory_(scope.Resolve<core::IPlayerInventoryRepository>()),
      ads_(scope.TryResolve<core::IAdsController>()),
      sceneManager_(scope.Resolve<core::ISceneManager>()),
      eventManager_(scope.Resolve<core::IEventManager>()) {}

void RewardsCanvas::CreateRewardsCanvas(engine::Camera* camera) {
    engine::GameObject* made = uiRepository_->GetPrefabInstance(kTemplate);
    auto* canvas = made != nullptr ? made->GetComponent<engine::Canvas>() : nullptr;
    if (canvas == nullptr) {
        engine::Log::Error("MainMenu: {0} has no canvas", kTemplate);
        return;
    }
    canvas_ = canvas;
    canvas->SetPlaneDistance(1);
    if (camera != nullptr)
        canvas->SetWorldCamera(camera);

    if (engine::GameObject* row = Named(canvas->Owner(), "Rewards")) {
        auto waiting = rewards_->GetRewardsOfType(core::RewardType::AdRewarded);
        if (!waiting)
            engine::Log::Error("MainMenu: the rewards could not be read: {0}", waiting.Error().message);
        // Grouped by template, in the order each first appears.
        std::vector<std::pair<std::string, std::vector<core::Reward>>> groups;
        // Rewards with templates A, B, A give two groups, A with 2 and B with 1. After a failed
        // read the loop runs over an empty vector, and the achievements row is still built.
        for (const core::Reward& reward : waiting ? waiting.Value() : std::vector<core::Reward>{}) {
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const auto& g) { return g.first == reward.PrefabName(); });
            if (group == groups.end())
                groups.emplace_back(reward.PrefabName(), std::vector<core::Reward>{reward});
            else
                group->second.push_back(reward);
        }
        for (const auto& [name, members] : groups) {
            // The count is shown on the button, but only the first reward travels with it, so a
            // click concerns one reward and not the whole group.
            AddRewardButton(*row, members.front(), members.size());
        }
    }
    if (engine::GameObject* row =
            canvas_.Get() != nullptr ? Named(canvas_->Owner(), "Achievements") : nullptr) {
        std::vector<core::PlayerAchievement> best;
        for (const core::PlayerAchievement& each : achievements_ != nullptr
                                                       ? achievements_->GetAchievements()
                                                       : std::vector<core::PlayerAchievement>{}) {
            // Keeps the highest rank per Group: ranks 1, 3, 2 leave 3. A tie keeps the one met
            // first, and a replacement takes over its predecessor's place in the order.
            auto group =
                std::find_if(best.begin(), best.end(), [&](const auto& b) { return b.Group == each.Group; });
            if (group == best.end())
                best.push_back(each);
            else if (each.Rank > group->Rank)
                *group = each;
        }
        for (const core::PlayerAchievement& achievement : best) AddAchievementButton(*row, achievement);
    }
}

// The reference points into a vector local to CreateRewardsCanvas, so std::any(first) copies the
// reward for clicks that come after that vector is gone.
void RewardsCanvas::AddRewardButton(engine::GameObject& row, const core::Reward& first, std::size_t count) {
    auto sprite = snapshots_->CreateSnapshot(first.PrefabName(), kThumbnailSize, kThumbnailSize);
    const std::weak_ptr<RewardsCanvas> self = weak_from_this();
    auto command = std::make_shared<core::DelegateCommand<std::any>>(
        "Instant Reward",
        [self](std::any parameter) {
            auto canvas = self.lock();
            // Gives null when the parameter holds any type but core::Reward, and the click is then
            // ignored.
            const auto* reward = std::any_cast<core::Reward>(&parameter);
            if (canvas == nullptr || reward == nullptr)
                return;
            // Set before either path below, because Handle takes no arguments and pays whatever is
            // stored here.
            canvas->currentReward_ = *reward;
            if (canvas->ads_ == nullptr) {
                canvas->Handle();
                return;
            }
            canvas->ads_->PlayRewardedVideoAd(canvas, nullptr);
        },
        sprite ? std::make_shared<engine::Sprite>(std::move(*sprite)) : nullptr, "",
        engine::Handle<engine::GameObject>(&GetRichDescription(std::to_string(count))), "", std::any(first),
        true, false);
    engine::GameObject* button = guiStrategy_->GetButton(
        command, std::any(first), core::UIButtonType::ScaleableRichIconButton, true, true);
    if (button != nullptr)
        Settle(*button, row);
}

// The sprite is looked up by the achievement's name, so "Marksman" asks for "Marksman.Sprite". The
// command ignores its parameter, so these buttons all open the same scene.
void RewardsCanvas::AddAchievementButton(engine::GameObject& row,
                                         const core::PlayerAchievement& achievement) {
    const std::weak_ptr<RewardsCanvas> self = weak_from_this();
    auto command = std::make_shared<core::DelegateCommand<std::any>>(
        achievement.Name,
        [self](std::any) {
            if (auto canvas = self.lock())
                canvas->Navigate("Statistics", "Statistics");
        },
        sprites_->GetImage(achievement.Name + ".Sprite"), "", engine::Handle<engine::GameObject>(), "",
        std::any(), true, false);
    engine::GameObject* button = guiStrategy_->GetButton(command, std::any(achievement),
                                                         core::UIButtonType::MainIconRichButton, true, false);
    if (button != nullptr)
        Settle(*button, row);
}

engine::GameObject& RewardsCanvas::GetRichDescription(const std::string& displayText) {
    engine::GameObject& panel = guiStrategy_->GetHorizontalPanel(
        engine::TextAnchor::MiddleCenter, true, core::PivotPresets::MiddleCenter, 13, 0, std::nullopt, false);
    engine::GameObject& picture =
        guiStrategy_->GetImage(sprites_->GetImage("Video.Sprite"), true, core::AnchorPresets::MiddleLeft);
    picture.SetParent(&panel, false);
    // A mark beside the count, not a picture at the sprite's own size over the button's title.
    auto& mark = ScreenCanvas::LayoutOf(picture);
    // The same size goes into the layout element and the rect below, so the mark is meant to
    // measure 28 by 28 with or without a layout group sizing it.
    mark.preferredWidth = kVideoMark;
    mark.preferredHeight = kVideoMark;
    if (auto* rect = picture.GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({kVideoMark, kVideoMark});
    guiStrategy_->GetText(displayText, core::TextAlignment::Center, 0).SetParent(&panel, false);
    return panel;
}

void RewardsCanvas::Handle() {
    if (!currentReward_)
        return;
    auto item = itemFactory_->Create(currentReward_->PrefabName(), nullptr, {});
    // The item is added before the stored reward is removed; a failed removal is logged and
    // neither takes the item back nor stops the navigation.
    inventory_->AddItem(item);
    if (auto removed = rewards_->RemoveReward(*currentReward_); !removed)
        engine::Log::Error("MainMenu: the reward paid stays stored: {0}", removed.Error().message);
    Navigate("Main Menu", "MainMenu");
}

void RewardsCanvas::Navigate(const std::string& label, const std::string& scene) {
    // The command is a temporary, executed at once and destroyed at the end of this statement.
    core::NavigationCommand(label, scene, sceneManager_, eventManager_, false, kNavigationDelay, nullptr)
        .Execute(std::any());
}

}  // namespace tarnwell::screens
