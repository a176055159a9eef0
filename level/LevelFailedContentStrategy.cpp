/*
 * Turns a defeat payload into the finished dialog content: SetContent copies the payload, fills
 * the copy and hands it to the base class through Apply. The button actions run long after that,
 * so they hold a handle to the dialog and do nothing once it is gone. They end in one of two
 * exits: LeaveAfresh, which clears the saved objectives before navigating, or Handle, which
 * reloads the level as saved.
 */
#include "level/LevelFailedContentStrategy.h"

#include "core/commands/DelegateCommand.h"
#include "core/events/payloads/LevelFailedPayload.h"
#include "engine/log/Log.h"

#include <any>
#include <exception>
#include <functional>
#include <utility>

namespace tarnwell::level {
namespace {

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Relays the video's end to the dialog while the dialog lives.
class ReviveCallback final : public core::ICallback {
public:
    explicit ReviveCallback(engine::Handle<LevelFailedContentStrategy> dialog) : dialog_(dialog) {}
    void Handle() override {
        if (auto* dialog = dialog_.Get())
            dialog->Handle();
    }

private:
    engine::Handle<LevelFailedContentStrategy> dialog_;
};

// Adapts a plain action to the command type the dialog expects; the argument the command is
// executed with is ignored.
std::shared_ptr<core::ICommand> Button(std::string verb, std::string description, core::Picture picture,
                                       std::function<void()> action) {
    return std::make_shared<core::DelegateCommand<std::any>>(
        std::move(verb), [action = std::move(action)](std::any) { action(); }, std::move(picture),
        std::move(description), engine::Handle<engine::GameObject>(), "", std::any(), true, false);
}

}  // namespace

LevelFailedContentStrategy::LevelFailedContentStrategy(
    const std::shared_ptr<LevelEndedServices>& services,
    std::shared_ptr<core::ILevelProgressRepository> levelProgressRepository,
    std::shared_ptr<core::IAdsController> ads)
    : LevelEndedContentStrategy(services),
      levelProgressRepository_(std::move(levelProgressRepository)),
      ads_(std::move(ads)) {}

bool LevelFailedContentStrategy::CanHandle(const std::shared_ptr<const core::IEventPayload>& content) {
    return dynamic_cast<const core::LevelFailedPayload*>(content.get()) != nullptr;
}

void LevelFailedContentStrategy::SetContent(const std::shared_ptr<const core::IEventPayload>& content) {
    const auto* given = dynamic_cast<const core::LevelFailedPayload*>(content.get());
    if (given == nullptr)
        return;
    // The incoming payload is shared and const, so the title and buttons go onto a private copy,
    // which the dialog keeps as a member.
    levelComplete_ = std::make_shared<core::LevelFailedPayload>(*given);
    // A multiplayer defeat takes the base class's layout, so none of the revive or restart buttons
    // below are built for it.
    if (IsMultiplayer()) {
        SetupMultiplayerUI(*levelComplete_, false);
    } else {
        levelComplete_->ButtonOverrides = Buttons();
        levelComplete_->GenericContent = &SetupCommonUI();
        levelComplete_->Title = "Defeat";
        levelComplete_->TitleColor = kRed;
        levelComplete_->ButtonType = core::UIButtonType::IconButton;
    }
    Apply(*levelComplete_);
}

core::CommandList LevelFailedContentStrategy::Buttons() {
    const engine::Handle<LevelFailedContentStrategy> self(this);
    core::CommandList commands;
    commands.push_back(
        Button("MainMenu", "Home", services_.spriteRepository->GetImage("Menu.Sprite"), [self] {
            if (auto* dialog = self.Get())
                dialog->LeaveAfresh("Main Menu", "MainMenu");
        }));
    // The ads controller is an optional dependency and may be null; then the dialog simply has no
    // video button.
    if (ads_ != nullptr && ads_->RewardedReady()) {
        videoCallback_ = std::make_shared<ReviveCallback>(self);
        // The controller receives a weak pointer, leaving the dialog as the callback's owner. The
        // button keeps its own reference to the controller, so playing needs nothing from the
        // dialog but its being alive.
        commands.push_back(Button("AdRevive", "Revive", services_.spriteRepository->GetImage("Video.Sprite"),
                                  [self, ads = ads_, callback = std::weak_ptr(videoCallback_)] {
                                      if (self.Get() != nullptr)
                                          ads->PlayRewardedVideoAd(callback, {});
                                  }));
    }
    if (services_.playerInventoryRepository->GetPlayerInventoryData()->Gems > 0.0f) {
        commands.push_back(Button("GemRevive", "Revive", Thumbnail("1.gems"), [self] {
            auto* dialog = self.Get();
            if (dialog == nullptr)
                return;
            // The gem is taken before the reload starts, because Handle navigates away from this
            // dialog.
            dialog->services_.playerInventoryRepository->UpdateGems(-1.0f);
            dialog->Handle();
        }));
    }
    commands.push_back(
        Button("Replay", "Restart", services_.spriteRepository->GetImage("Refresh.Sprite"), [self] {
            if (auto* dialog = self.Get())
                dialog->LeaveAfresh("Level", "Level");
        }));
    return commands;
}

void LevelFailedContentStrategy::LeaveAfresh(const std::string& label, const std::string& destination) {
    // Clearing comes before navigating, so that the level loaded next does not pick up the old
    // objective states.
    try {
        levelProgressRepository_->ClearObjectives(CurrentLevelName());
    } catch (const std::exception& e) {
        // The way out stays open: the next run then resumes from what was saved.
        engine::Log::Error("LevelFailedContentStrategy: {0}", e.what());
    }
    Navigation(label, destination, nullptr)->Execute(std::any());
}

// Shared by the gem button and ReviveCallback. It skips ClearObjectives, which is what sets a
// revive apart from Restart.
void LevelFailedContentStrategy::Handle() {
    Navigation("Level", "Level", nullptr)->Execute(std::any());
}

void LevelFailedContentStrategy::CreateStars() {
    // A defeat shows four stars, all with the unlit sprite, whatever the run achieved.
    for (int i = 0; i < 4; ++i) AddStar("StarRewardOff.Sprite");
}

}  // namespace tarnwell::level
