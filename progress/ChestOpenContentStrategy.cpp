/*
 * Runs the dialog in which a chest is opened at once, after a wait or after a rewarded video.
 * SetContent stores the chest, builds its model and creates the buttons that suit its settings.
 * Each way of opening ends in OpenChest, which either starts or continues the wait, with Update
 * counting down, or sets opening_ and starts HandOver. HandOver gives the chest to ShowChestItems,
 * which detaches itself, closes this dialog and then asks for the one that lists the loot. Once
 * opening_ is set, later clicks, rewards and video failures are ignored.
 */
#include "progress/ChestOpenContentStrategy.h"

#include "core/commands/DelegateCommand.h"
#include "core/events/payloads/ChestContentPayload.h"
#include "core/events/payloads/ChestItemContentPayload.h"
#include "core/prefabs/Layers.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/dialogs/ModalDialogController.h"

#include <fmt/format.h>

#include <any>

namespace tarnwell::progress {
namespace {

constexpr float kModelScale = 1.2f;
// Above the dialog, whose sorting order is 2.
constexpr int kModelOrder = 3;
constexpr float kButtonHeight = 150;
constexpr float kButtonWidth = 250;
constexpr std::int64_t kSecondsPerDay = 86'400;

// Wraps a plain function as a command; the std::any argument that DelegateCommand passes is
// dropped.
std::shared_ptr<core::ICommand> Command(std::string verb, std::function<void()> action,
                                        core::Picture picture = nullptr, std::string description = "",
                                        std::string message = "") {
    return std::make_shared<core::DelegateCommand<std::any>>(
        std::move(verb), [action = std::move(action)](std::any) { action(); }, std::move(picture),
        std::move(description), engine::Handle<engine::GameObject>(), std::move(message), std::any(), true,
        false);
}

// Discards the object's own offset and scale so that it sits at the parent's origin. A caller that
// needs the old scale must read it first, as CreateChestModel does.
void Place(engine::GameObject& object, engine::GameObject* parent) {
    object.SetParent(parent, false);
    object.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    object.GetTransform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace

// Relays the video's end to the dialog while the dialog lives.
class ChestOpenContentStrategy::VideoCallback final : public core::ICallback {
public:
    // Holds a handle, not a pointer, because a video can end after the dialog has been destroyed.
    explicit VideoCallback(engine::Handle<ChestOpenContentStrategy> dialog) : dialog_(dialog) {}
    void Handle() override {
        if (auto* dialog = dialog_.Get())
            dialog->OpenChestFromAd();
    }

private:
    engine::Handle<ChestOpenContentStrategy> dialog_;
};

ChestOpenContentStrategy::ChestOpenContentStrategy(
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
    std::shared_ptr<core::IGamePrefabRepository> prefabRepo,
    std::shared_ptr<core::IEventManager> eventManager, std::shared_ptr<core::IUiRepository> uiRepo,
    std::shared_ptr<core::IChestRepository> chestRepo, std::shared_ptr<core::IGuiStrategy> guiStrategy,
    std::shared_ptr<core::ISpriteRepository> spriteRepository,
    std::shared_ptr<core::ISnapshotFactory> snapshots, std::shared_ptr<core::IAdsController> ads)
    : configProvider_(std::move(configProvider)),
      prefabRepo_(std::move(prefabRepo)),
      eventManager_(std::move(eventManager)),
      uiRepo_(std::move(uiRepo)),
      chestRepo_(std::move(chestRepo)),
      guiStrategy_(std::move(guiStrategy)),
      spriteRepository_(std::move(spriteRepository)),
      snapshots_(std::move(snapshots)),
      ads_(std::move(ads)) {}

void ChestOpenContentStrategy::Awake() {
    if (auto* button = closeButton.Get()) {
        const engine::Handle<ChestOpenContentStrategy> self(this);
        button->onClick.AddListener([self] {
            if (auto* dialog = self.Get())
                dialog->CloseDialog();
        });
    }
}

bool ChestOpenContentStrategy::CanHandle(const std::shared_ptr<const core::IEventPayload>& content) {
    const auto* payload = dynamic_cast<const core::ChestContentPayload*>(content.get());
    return payload != nullptr && payload->Message == kMessage;
}

void ChestOpenContentStrategy::SetContent(const std::shared_ptr<const core::IEventPayload>& content) {
    const auto* payload = dynamic_cast<const core::ChestContentPayload*>(content.get());
    // Rejects foreign messages and the chestless payload that CloseDialog sends. Everything below,
    // Title and CreateChestModel included, dereferences chest_ and relies on this test.
    if (payload == nullptr || payload->Message != kMessage || payload->Chest == nullptr)
        return;
    chest_ = payload->Chest;
    if (auto* title = bannerText.Get())
        title->SetText(Title());
    CreateChestModel();
    const core::IPrefabConfiguration* config = configProvider_->GetConfigFor(chest_->ChestPrefabName());
    // Without settings the dialog keeps its title and model but gets no open buttons; it can still
    // be closed.
    if (config == nullptr) {
        engine::Log::Error("ChestOpenContentStrategy: {0} has no chest settings", chest_->ChestPrefabName());
        return;
    }
    chestSettings_ = config->GetConfigurationValue<core::ChestSettings>(core::Config::ChestSettings);
    CreateButtons();
}

std::string ChestOpenContentStrategy::Title() const {
    const core::IPrefabConfiguration* config = configProvider_->GetConfigFor(chest_->ChestPrefabName());
    if (config != nullptr && config->HoldsConfigurationOf<std::string>(core::Config::PrefabName))
        return config->GetConfigurationValue<std::string>(core::Config::PrefabName);
    return "Chest";
}

void ChestOpenContentStrategy::CreateChestModel() {
    engine::GameObject* model = prefabRepo_->GetPrefabInstance(chest_->ChestPrefabName());
    auto* picture = chestPicture.Get();
    if (model == nullptr) {
        // Without its model the chest shows as its picture.
        if (picture == nullptr)
            return;
        // The snapshot is optional too: if none can be made, the picture keeps the sprite it had.
        if (auto sprite = snapshots_->CreateSnapshot(chest_->ChestPrefabName(), 256, 256))
            picture->SetSprite(std::move(*sprite));
        return;
    }
    // Model and picture are alternatives, so the flat picture goes once a model exists.
    if (picture != nullptr)
        picture->Owner().SetActive(false);
    // The template's own proportions, made larger.
    const glm::vec3 proportions = model->GetTransform().LocalScale();
    // Place resets the scale to 1, which is why the proportions are read before it and applied
    // after it: a template scale of 0.5 ends up as 0.6.
    Place(*model, chestHolder.Get());
    model->GetTransform().SetLocalScale(proportions * kModelScale);
    // glm takes w first, so this is the identity rotation and drops any turn stored in the
    // template.
    model->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The model camera created below is given this same layer, so the model's children have to
    // move to it as well.
    ui::ModalDialogController::SetLayersRecursively(*model, core::Layers::ModalDialog);
    chestModel_ = model;
    // Its own camera shows the model over the dialog. It stands apart, for the dialog's tweens
    // would scale it with the holder, and goes with the dialog.
    modelCamera_ = ui::ModelPanelCamera::Create(
        "ChestOpenContentStrategy", *uiRepo_,
        {.layer = static_cast<int>(core::Layers::ModalDialog), .sortingOrder = kModelOrder});
}

// The camera is not a child of the dialog and would stay behind, so it is destroyed here, through
// its own world. The handle is empty if no model was ever made.
void ChestOpenContentStrategy::OnDestroy() {
    if (engine::Camera* camera = modelCamera_.Get())
        camera->GetWorld().Destroy(camera->Owner());
}

// Called from each Update, so the framing follows changes in the layout. Missing parts are handed
// to Fit as null.
void ChestOpenContentStrategy::FitModelCamera() const {
    // The holder is a bare object in its stage: the chest is framed in the stage.
    engine::GameObject* holder = chestHolder.Get();
    engine::GameObject* stage = holder != nullptr ? holder->Parent() : nullptr;
    const engine::Canvas* canvas = stage != nullptr ? stage->GetComponentInParent<engine::Canvas>() : nullptr;
    modelCamera_.Fit(canvas, stage, {chestModel_.Get()});
}

void ChestOpenContentStrategy::CreateButtons() {
    engine::GameObject& panel = guiStrategy_->GetHorizontalPanel(
        engine::TextAnchor::UpperCenter, true, core::PivotPresets::MiddleCenter, 30, 30, 30, false);
    const engine::Handle<ChestOpenContentStrategy> self(this);
    // Fills either openBtn_, a stand-alone template, or openButton_, a button in the panel. An
    // unlisted type creates neither, which leaves at most the bonus button.
    switch (chestSettings_.ChestOpenType) {
        case core::ChestOpenType::WatchAd:
            openBtn_ = StandAloneButton("ChestWatchAdBtn", &ChestOpenContentStrategy::WatchAd);
            break;
        case core::ChestOpenType::WaitTime:
            // A zero start time means the wait has not begun, so the button's click starts it.
            // Otherwise the wait was begun earlier, and the countdown picks up from the stored
            // time.
            if (chest_->StartTime().IsZero()) {
                openBtn_ = StandAloneButton("ChestTimedOpenBtn", &ChestOpenContentStrategy::OpenChest);
            } else {
                openBtn_ = StandAloneButton("ChestWaitTimeBtn", &ChestOpenContentStrategy::OpenChest);
                btnCountdown_ = true;
            }
            break;
        case core::ChestOpenType::InstantOpen:
            openButton_ = guiStrategy_->AddButtonTo(Command("Open",
                                                            [self] {
                                                                if (auto* dialog = self.Get())
                                                                    dialog->OpenChest();
                                                            }),
                                                    panel, core::UIButtonType::MainButton, kButtonHeight,
                                                    kButtonWidth, false);
            break;
        default:
            break;
    }
    // The first stand-alone button stands in the frame too: a button outside the dialog would
    // outlive it still bound to it.
    if (engine::GameObject* button = openBtn_.Get())
        Place(*button, btnFrame.Get());
    // The bonus is independent of the open type, so it can stand beside any of the buttons above.
    // It leads through a video to a tripled chest.
    if (chestSettings_.IsBonusEnabled) {
        bonusButton_ = guiStrategy_->AddButtonTo(
            Command(
                "Bonus Open",
                [self] {
                    if (auto* dialog = self.Get())
                        dialog->BonusWatchAd();
                },
                spriteRepository_->GetImage("Video.Sprite"), "Open", "X3"),
            panel, core::UIButtonType::MainRichButton, kButtonHeight, kButtonWidth, true);
    }
    Place(panel, btnFrame.Get());
    choices_ = &panel;
}

// Returns null if the template does not exist; openBtn_ is then empty, and the code that uses it
// checks for that. A template without a Button inside is returned with no click bound.
engine::GameObject* ChestOpenContentStrategy::StandAloneButton(const char* templateName,
                                                               void (ChestOpenContentStrategy::*onClick)()) {
    engine::GameObject* made = uiRepo_->GetPrefabInstance(templateName);
    if (made == nullptr)
        return nullptr;
    if (auto* button = made->GetComponentInChildren<engine::Button>()) {
        const engine::Handle<ChestOpenContentStrategy> self(this);
        button->onClick.AddListener([self, onClick] {
            if (auto* dialog = self.Get())
                (dialog->*onClick)();
        });
    }
    return made;
}

void ChestOpenContentStrategy::ReplaceOpenButton(const char* templateName,
                                                 void (ChestOpenContentStrategy::*onClick)()) {
    // The old button is hidden and destroyed before openBtn_ is pointed at its successor, since
    // afterwards nothing here would refer to it.
    if (engine::GameObject* old = openBtn_.Get()) {
        old->SetActive(false);
        GetWorld().Destroy(*old);
    }
    openBtn_ = StandAloneButton(templateName, onClick);
    if (engine::GameObject* button = openBtn_.Get())
        Place(*button, btnFrame.Get());
}

void ChestOpenContentStrategy::SetUpButton() {
    engine::GameObject* button = openBtn_.Get();
    if (button == nullptr)
        return;
    Place(*button, btnFrame.Get());
    // Scales the parent of the button's parent, not the button itself. A button with no
    // grandparent is left as it is.
    if (engine::GameObject* parent = button->Parent(); parent != nullptr && parent->Parent() != nullptr) {
        btnParent_ = parent->Parent();
        btnParent_->GetTransform().SetLocalScale(glm::vec3(0.9f));
    }
}

void ChestOpenContentStrategy::Close() {
    CloseDialog();
}

void ChestOpenContentStrategy::CloseDialog() {
    // The null chest marks a payload that only closes: SetContent would ignore it.
    eventManager_->TriggerEvent(core::EventType::CloseDialog,
                                std::make_shared<const core::ChestContentPayload>(kMessage, nullptr));
}

void ChestOpenContentStrategy::WatchAd() {
    // A missing advertisement service is handled like a failed video, so the choices hidden by
    // BonusWatchAd come back.
    if (ads_ == nullptr) {
        VideoFailed();
        return;
    }
    ads_->HideBannerAd();
    // The controller receives the callback as a weak pointer, so this member is what keeps it
    // alive. A local variable would expire on return and the reward would be lost.
    videoCallback_ = std::make_shared<VideoCallback>(engine::Handle<ChestOpenContentStrategy>(this));
    const engine::Handle<ChestOpenContentStrategy> self(this);
    ads_->PlayRewardedVideoAd(videoCallback_, [self](const std::weak_ptr<core::ICallback>&, core::AdType) {
        if (auto* dialog = self.Get())
            dialog->VideoFailed();
    });
}

void ChestOpenContentStrategy::BonusWatchAd() {
    // Hidden before the video is requested, because the request can fail inside the call.
    // VideoFailed then shows the choices again; in the reverse order they would end up hidden.
    ShowChoices(false);
    WatchAd();
}

void ChestOpenContentStrategy::ShowChoices(bool shown) {
    for (engine::GameObject* button : {bonusButton_.Get(), openButton_.Get()}) {
        if (button != nullptr)
            button->SetActive(shown);
    }
    // The empty row would keep its half of the frame from the stand-alone button.
    if (engine::GameObject* row = choices_.Get())
        row->SetActive(shown);
}

void ChestOpenContentStrategy::VideoFailed() {
    // A failure reported after the reward must not bring the buttons back while the chest is
    // already opening.
    if (opening_)
        return;
    engine::Log::Info("ChestOpenContentStrategy: no video; the chest waits to be opened");
    ShowChoices(true);
}

void ChestOpenContentStrategy::OpenChestFromAd() {
    if (chest_ == nullptr || opening_)
        return;
    // Set before OpenChest, because the same chest object travels through HandOver to the loot
    // dialog, which reads the multiplier from it.
    chest_->SetMultiplier(3);
    OpenChest();
}

// Meaningful only once a start time is set. With a zero start and no duration it lies in the
// distant past, so such a chest opens at once.
core::DateTime ChestOpenContentStrategy::OpensAt() const {
    return chest_->StartTime().AddSeconds(chest_->DurationInSeconds());
}

// Serves as the click handler for both starting a wait and opening. With a duration of 3600 and no
// start time, a click at 12:00 stores 12:00, finds the opening time to be 13:00, switches to the
// waiting button and returns. A click from 13:00 on passes the test and opens the chest.
void ChestOpenContentStrategy::OpenChest() {
    if (chest_ == nullptr || opening_)
        return;
    ShowChoices(false);
    const core::DateTime now = Now();
    if (chest_->DurationInSeconds() >= 1 && chest_->StartTime().IsZero()) {
        // If storing fails, the wait still runs on the chest in memory; only the stored start is
        // missing.
        if (auto saved = chestRepo_->SaveStartTime(*chest_, now); !saved)
            engine::Log::Error("ChestOpenContentStrategy: the waiting time was not stored: {0}",
                               saved.Error().message);
        chest_->SetStartTime(now);
    }
    if (now < OpensAt()) {
        if (chest_->DurationInSeconds() >= 1) {
            btnCountdown_ = true;
            ReplaceOpenButton("ChestWaitTimeBtn", &ChestOpenContentStrategy::OpenChest);
            // Writes the remaining time into the new button at once, so the template's own text
            // does not show until the next frame.
            Update();
        }
        return;
    }
    // Set before the effects and the task start, so a second click or a late reward cannot start
    // another hand-over.
    opening_ = true;
    btnCountdown_ = false;
    if (engine::GameObject* button = openBtn_.Get())
        button->SetActive(false);
    if (auto* effect = openFx.Get())
        effect->Play();
    if (engine::GameObject* glow = bgFx.Get())
        glow->SetActive(true);
    StartTask(HandOver());
}

void ChestOpenContentStrategy::Update() {
    FitModelCamera();
    if (!btnCountdown_ || chest_ == nullptr)
        return;
    // Whole seconds, with the fraction cut off: 59.9 seconds left shows as 59, and the last
    // part-second shows as 00:00:00.
    const std::int64_t remaining = (OpensAt().Ticks() - Now().Ticks()) / core::DateTime::kTicksPerSecond;
    if (engine::GameObject* button = openBtn_.Get()) {
        if (auto* text = button->GetComponentInChildren<engine::Text>())
            text->SetText(CountdownText(remaining));
    }
    // Compares the exact times rather than the truncated seconds, so the free button does not
    // appear up to a second early.
    if (Now() < OpensAt())
        return;
    // Stopped before the swap, so the countdown no longer writes its text over the new button. A
    // click on that button runs OpenChest, which now finds the wait over.
    btnCountdown_ = false;
    ReplaceOpenButton("ChestFreeOpenBtn", &ChestOpenContentStrategy::OpenChest);
    SetUpButton();
}

// Days appear only when there are some: 93784 seconds is one day and 7384 seconds, giving "1d
// 02:03:04", while 7384 alone gives "02:03:04". Negative values, possible once the opening time
// has passed, count as zero.
std::string ChestOpenContentStrategy::CountdownText(std::int64_t seconds) {
    if (seconds < 0)
        seconds = 0;
    const std::int64_t days = seconds / kSecondsPerDay;
    const std::int64_t rest = seconds % kSecondsPerDay;
    const std::string clock = fmt::format("{:02}:{:02}:{:02}", rest / 3600, rest / 60 % 60, rest % 60);
    return days > 0 ? fmt::format("{}d {}", days, clock) : clock;
}

engine::Task ChestOpenContentStrategy::HandOver() {
    co_await engine::WaitSeconds(kHandOverDelay);
    engine::GameObject* spawner = itemSpawner.Get();
    auto* items = spawner != nullptr ? spawner->GetComponent<ShowChestItems>() : nullptr;
    // Without a spawner nothing could present the loot, so the dialog is closed instead of being
    // left open with its buttons hidden.
    if (items == nullptr) {
        engine::Log::Error("ChestOpenContentStrategy: the dialog has no item spawner");
        CloseDialog();
        co_return;
    }
    // The spawner leaves the dialog before the dialog closes, and closes it itself.
    items->LaunchShowItems(chest_);
}

ShowChestItems::ShowChestItems(std::shared_ptr<core::IEventManager> eventManager)
    : eventManager_(std::move(eventManager)) {}

void ShowChestItems::LaunchShowItems(std::shared_ptr<core::Chest> chest) {
    // The spawner keeps its own shared reference, so the chest survives the dialog that handed it
    // over.
    chest_ = std::move(chest);
    // Detached first, because ShowItems begins by closing the dialog. Still a child, this object
    // would go with it, and the task would end before showing the loot.
    Owner().SetParent(nullptr, false);
    StartTask(ShowItems());
}

engine::Task ShowChestItems::ShowItems() {
    eventManager_->TriggerEvent(
        core::EventType::CloseDialog,
        std::make_shared<const core::ChestContentPayload>(ChestOpenContentStrategy::kMessage, nullptr));
    // Leaves a gap between the closing of one dialog and the request for the next. The message
    // sent afterwards is the one ChestItemContentStrategy accepts.
    co_await engine::WaitSeconds(kDelay);
    eventManager_->TriggerEvent(core::EventType::ShowDialog,
                                std::make_shared<const core::ChestItemContentPayload>("Chest Item!", chest_));
}

}  // namespace tarnwell::progress
