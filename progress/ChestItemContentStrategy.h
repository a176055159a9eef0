#pragma once
// The chest item dialog, for a ChestItemContentPayload "Chest Item!": what the opened chest holds
// (its money, gems and weapons, the amounts multiplied) and the collect control that pays it out
// (ChestPayout) and leaves: in the main menu by reloading it, so that its balances and chest bar
// show the new state; elsewhere by closing.

#include "core/assets/AudioLookups.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progress/ChestPayout.h"
#include "ui/dialogs/ModalDialogContentStrategy.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::progress {

class ChestItemContentStrategy final : public ui::ModalDialogContentStrategy {
public:
    static constexpr const char* kMessage = "Chest Item!";
    /// Seconds from collecting to leaving.
    static constexpr float kLeaveDelay = 0.5f;

    using Inject =
        engine::Deps<ChestPayout, core::IPrefabConfigurationProvider, core::IEventManager, core::IGuiStrategy,
                     core::ISnapshotFactory, engine::Maybe<core::IAudioClipRepository>>;
    ChestItemContentStrategy(std::shared_ptr<ChestPayout> payout,
                             std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
                             std::shared_ptr<core::IEventManager> eventManager,
                             std::shared_ptr<core::IGuiStrategy> guiStrategy,
                             std::shared_ptr<core::ISnapshotFactory> snapshotFactory,
                             std::shared_ptr<core::IAudioClipRepository> audioRepo);

    // The parts of the template.
    engine::Handle<engine::GameObject> itemHolder;
    engine::Handle<engine::Text> bannerText;
    engine::Handle<engine::Button> collectButton;
    engine::Handle<engine::Button> closeButton;

    void Awake() override;
    /// True for a ChestItemContentPayload "Chest Item!".
    [[nodiscard]] bool CanHandle(const std::shared_ptr<const core::IEventPayload>& content) override;
    void SetContent(const std::shared_ptr<const core::IEventPayload>& content) override;
    void Close() override;

    /// The entry's amount times the chest's multiplier (at least 1); 0 for an entry without one.
    [[nodiscard]] float GetMultipliedAMount(const std::string& chosenItem) const;
    /// Pays the chest out once and leaves 0.5 s later; `btn` (the control pressed) goes.
    void DoCollectAll(engine::GameObject* btn);
    /// Closes the dialog (CloseDialog).
    void CloseStrategy();
    /// Leaves after collecting: reloads "MainMenu" there, else closes.
    void CloseDialog();

    /// The descriptions of the reward buttons, in order ("$150").
    [[nodiscard]] const std::vector<std::string>& Shown() const { return shown_; }
    [[nodiscard]] bool Collected() const { return collected_; }

private:
    void AddReward(const ChestLoot& loot);
    [[nodiscard]] core::Picture Thumbnail(const std::string& templateName) const;
    void PlayCollectSound();
    engine::Task Leave();

    std::shared_ptr<ChestPayout> payout_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IGuiStrategy> guiStrategy_;
    std::shared_ptr<core::ISnapshotFactory> snapshotFactory_;
    std::shared_ptr<core::IAudioClipRepository> audioRepo_;
    std::shared_ptr<core::Chest> chest_;
    std::vector<std::string> shown_;
    bool collected_ = false;
};

}  // namespace tarnwell::progress
