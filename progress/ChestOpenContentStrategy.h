#pragma once
// The chest opening dialog, for a ChestContentPayload "Chest Open!": the chest's title and model,
// its open button by opening rule (at once, after a waiting time with a countdown, or by a
// rewarded video) and the bonus opening that triples its rewards for a rewarded video. Opening
// plays the effect and, 3.5 s later, hands the chest to the item dialog through the item spawner,
// which outlives this dialog.
//
// A video that cannot be shown, or is skipped, gives the buttons back: the player is never left
// with a dialog that can only be closed.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/progress/IAdsController.h"
#include "core/contracts/progress/ICallback.h"
#include "core/contracts/progress/IChestRepository.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/events/IEventManager.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/settings/ChestSettings.h"
#include "engine/di/Inject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ModelPanelCamera.h"
#include "ui/dialogs/ModalDialogContentStrategy.h"

#include <functional>
#include <memory>
#include <string>

namespace tarnwell::progress {

class ChestOpenContentStrategy final : public ui::ModalDialogContentStrategy {
public:
    static constexpr const char* kMessage = "Chest Open!";
    /// Seconds from the opening to the hand-over.
    static constexpr float kHandOverDelay = 3.5f;

    using Inject =
        engine::Deps<core::IPrefabConfigurationProvider, core::IGamePrefabRepository, core::IEventManager,
                     core::IUiRepository, core::IChestRepository, core::IGuiStrategy, core::ISpriteRepository,
                     core::ISnapshotFactory, engine::Maybe<core::IAdsController>>;
    ChestOpenContentStrategy(std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                             std::shared_ptr<core::IGamePrefabRepository> prefabRepo,
                             std::shared_ptr<core::IEventManager> eventManager,
                             std::shared_ptr<core::IUiRepository> uiRepo,
                             std::shared_ptr<core::IChestRepository> chestRepo,
                             std::shared_ptr<core::IGuiStrategy> guiStrategy,
                             std::shared_ptr<core::ISpriteRepository> spriteRepository,
                             std::shared_ptr<core::ISnapshotFactory> snapshots,
                             std::shared_ptr<core::IAdsController> ads);

    // The parts of the template.
    engine::Handle<engine::GameObject> chestHolder;
    engine::Handle<engine::Text> bannerText;
    engine::Handle<engine::GameObject> btnFrame;
    engine::Handle<engine::GameObject> bgFx;
    engine::Handle<engine::GameObject> itemSpawner;
    engine::Handle<engine::ParticleSystem> openFx;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Image> chestPicture;

    /// The clock the waiting time is read on; tests put theirs in.
    std::function<core::DateTime()> Now = [] { return core::DateTime::UtcNow(); };

    void Awake() override;
    /// Runs the countdown.
    void Update() override;
    /// Takes the model's camera with it.
    void OnDestroy() override;

    /// True for a ChestContentPayload "Chest Open!".
    [[nodiscard]] bool CanHandle(const std::shared_ptr<const core::IEventPayload>& content) override;
    void SetContent(const std::shared_ptr<const core::IEventPayload>& content) override;
    /// Closes the dialog (CloseDialog).
    void Close() override;

    void CloseDialog();
    /// Hides the banner and asks for a rewarded video that opens the chest with triple rewards.
    void WatchAd();
    /// Hides the bonus and "Open" buttons, then WatchAd().
    void BonusWatchAd();
    /// The video was watched: multiplier 3, then OpenChest().
    void OpenChestFromAd();
    /// Opens the chest, or starts or shows its waiting time.
    void OpenChest();

    /// "01:05:09" for 1 h 5 min 9 s; "1d 02:03:04" beyond a day; "00:00:00" for none left.
    [[nodiscard]] static std::string CountdownText(std::int64_t seconds);

    [[nodiscard]] const std::shared_ptr<core::Chest>& Chest() const { return chest_; }
    [[nodiscard]] engine::GameObject* OpenButton() const { return openBtn_.Get(); }
    [[nodiscard]] engine::GameObject* InstantOpenButton() const { return openButton_.Get(); }
    [[nodiscard]] engine::GameObject* BonusButton() const { return bonusButton_.Get(); }
    [[nodiscard]] bool CountingDown() const { return btnCountdown_; }
    [[nodiscard]] bool Opening() const { return opening_; }
    [[nodiscard]] engine::GameObject* ChestModel() const { return chestModel_.Get(); }
    [[nodiscard]] engine::Camera* ModelCamera() const { return modelCamera_.Get(); }

private:
    /// The model's camera placed so that the chest stands in the middle of its holder.
    void FitModelCamera() const;
    class VideoCallback;

    [[nodiscard]] std::string Title() const;
    void CreateChestModel();
    void CreateButtons();
    /// A stand-alone open button of that template, clicked into `onClick`.
    engine::GameObject* StandAloneButton(const char* templateName,
                                         void (ChestOpenContentStrategy::*onClick)());
    void ReplaceOpenButton(const char* templateName, void (ChestOpenContentStrategy::*onClick)());
    void SetUpButton();
    void ShowChoices(bool shown);
    /// The video could not be shown or was skipped.
    void VideoFailed();
    [[nodiscard]] core::DateTime OpensAt() const;
    engine::Task HandOver();

    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::IGamePrefabRepository> prefabRepo_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IUiRepository> uiRepo_;
    engine::Handle<engine::GameObject> chestModel_;
    ui::ModelPanelCamera modelCamera_;
    std::shared_ptr<core::IChestRepository> chestRepo_;
    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    std::shared_ptr<core::ISpriteRepository> spriteRepository_;
    std::shared_ptr<core::ISnapshotFactory> snapshots_;
    std::shared_ptr<core::IAdsController> ads_;
    std::shared_ptr<core::Chest> chest_;
    core::ChestSettings chestSettings_;
    engine::Handle<engine::GameObject> openBtn_;
    engine::Handle<engine::GameObject> btnParent_;
    engine::Handle<engine::GameObject> openButton_;
    engine::Handle<engine::GameObject> bonusButton_;
    engine::Handle<engine::GameObject> choices_;
    // What the video tells when it was watched; it ends with the dialog, so a late video does nothing.
    std::shared_ptr<core::ICallback> videoCallback_;
    bool btnCountdown_ = false;
    bool opening_ = false;
};

/// The item spawner of the opening dialog: once the chest opened, it leaves the dialog (so that
/// it outlives it) and asks for the item dialog 1 s after the opening dialog has closed.
class ShowChestItems final : public engine::Component {
public:
    static constexpr float kDelay = 1.0f;
    using Inject = engine::Deps<core::IEventManager>;
    explicit ShowChestItems(std::shared_ptr<core::IEventManager> eventManager);

    void LaunchShowItems(std::shared_ptr<core::Chest> chest);

private:
    engine::Task ShowItems();

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::Chest> chest_;
};

}  // namespace tarnwell::progress
