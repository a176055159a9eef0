/*
 * Shows the loot of an opened chest and pays it out once. SetContent keeps the payload's chest,
 * asks the payout for its loot and has AddReward turn each entry into a button. The collect button
 * leads to DoCollectAll, which pays through the same payout and starts Leave; after a short wait
 * that ends in CloseDialog. The close button goes to CloseStrategy and pays nothing. chest_ stays
 * null until valid content arrives, and collecting does nothing before then.
 */
#include "progress/ChestItemContentStrategy.h"

#include "core/commands/DelegateCommand.h"
#include "core/events/payloads/ChestContentPayload.h"
#include "core/events/payloads/ChestItemContentPayload.h"
#include "core/scene/NavigationEventParameter.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <any>
#include <utility>

namespace tarnwell::progress {
namespace {

constexpr int kThumbnailSize = 64;
constexpr float kRewardSize = 500;

// Prefers the configured name and otherwise cuts the entry at its first dot, so "rifle.weapon"
// gives "rifle". A name without a dot is kept whole, since substr accepts npos as a length.
std::string DisplayName(const core::IPrefabConfigurationProvider& configs, const std::string& name) {
    const core::IPrefabConfiguration* config = configs.GetConfigFor(name);
    if (config != nullptr && config->HoldsConfigurationOf<std::string>(core::Config::PrefabName))
        return config->GetConfigurationValue<std::string>(core::Config::PrefabName);
    return name.substr(0, name.find('.'));
}

}  // namespace

ChestItemContentStrategy::ChestItemContentStrategy(
    std::shared_ptr<ChestPayout> payout, std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
    std::shared_ptr<core::IEventManager> eventManager, std::shared_ptr<core::IGuiStrategy> guiStrategy,
    std::shared_ptr<core::ISnapshotFactory> snapshotFactory,
    std::shared_ptr<core::IAudioClipRepository> audioRepo)
    : payout_(std::move(payout)),
      configProvider_(std::move(configProvider)),
      eventManager_(std::move(eventManager)),
      guiStrategy_(std::move(guiStrategy)),
      snapshotFactory_(std::move(snapshotFactory)),
      audioRepo_(std::move(audioRepo)) {}

void ChestItemContentStrategy::Awake() {
    // The listeners capture handles instead of raw pointers and look the dialog up at each click,
    // so a click that arrives after the dialog is gone does nothing.
    const engine::Handle<ChestItemContentStrategy> self(this);
    if (auto* button = collectButton.Get()) {
        engine::Handle<engine::GameObject> pressed(&button->Owner());
        button->onClick.AddListener([self, pressed] {
            if (auto* dialog = self.Get())
                dialog->DoCollectAll(pressed.Get());
        });
    }
    if (auto* button = closeButton.Get()) {
        button->onClick.AddListener([self] {
            if (auto* dialog = self.Get())
                dialog->CloseStrategy();
        });
    }
}

// Null content is refused as well, because dynamic_cast of a null pointer gives null.
bool ChestItemContentStrategy::CanHandle(const std::shared_ptr<const core::IEventPayload>& content) {
    const auto* payload = dynamic_cast<const core::ChestItemContentPayload*>(content.get());
    return payload != nullptr && payload->Message == kMessage;
}

void ChestItemContentStrategy::SetContent(const std::shared_ptr<const core::IEventPayload>& content) {
    const auto* payload = dynamic_cast<const core::ChestItemContentPayload*>(content.get());
    // The message is tested again, so content meant for another dialog changes nothing even if
    // CanHandle was not asked first. A payload without a chest, such as the one CloseDialog sends,
    // is ignored too.
    if (payload == nullptr || payload->Message != kMessage || payload->Chest() == nullptr)
        return;
    chest_ = payload->Chest();
    if (auto* title = bannerText.Get()) {
        const core::IPrefabConfiguration* config = configProvider_->GetConfigFor(chest_->ChestPrefabName());
        const bool named =
            config != nullptr && config->HoldsConfigurationOf<std::string>(core::Config::PrefabName);
        title->SetText(named ? config->GetConfigurationValue<std::string>(core::Config::PrefabName)
                             : "Chest");
    }
    // The multiplier goes into the loot calculation, so the amounts arriving in AddReward are
    // final and must not be multiplied again.
    for (const ChestLoot& loot : payout_->LootOf(chest_->ChestPrefabName(), chest_->Multiplier()))
        AddReward(loot);
}

// When no snapshot can be made the picture is null, and the reward button is still added with its
// description.
core::Picture ChestItemContentStrategy::Thumbnail(const std::string& templateName) const {
    auto sprite = snapshotFactory_->CreateSnapshot(templateName, kThumbnailSize, kThumbnailSize);
    return sprite ? std::make_shared<engine::Sprite>(std::move(*sprite)) : nullptr;
}

void ChestItemContentStrategy::AddReward(const ChestLoot& loot) {
    std::string description;
    core::Picture picture;
    switch (loot.kind) {
        case ChestLoot::Kind::Money:
            description = fmt::format("${}", loot.amount);
            // One fixed template provides the picture for any sum of money; only the description
            // carries the real amount. Gems work the same way.
            picture = Thumbnail("600.money");
            break;
        case ChestLoot::Kind::Gems:
            description = fmt::format("{} Gems", loot.amount);
            picture = Thumbnail("1.gems");
            break;
        case ChestLoot::Kind::Item:
            description = DisplayName(*configProvider_, loot.entry);
            picture = Thumbnail(loot.entry);
            break;
    }
    // Recorded before the holder is looked up, so Shown() lists the rewards even when the template
    // has no item holder.
    shown_.push_back(description);
    engine::GameObject* holder = itemHolder.Get();
    if (holder == nullptr)
        return;
    // The action is empty because reward buttons only display; paying out is left to the collect
    // button.
    auto command = std::make_shared<core::DelegateCommand<std::any>>(
        "ChestItemReward", [](std::any) {}, std::move(picture), description,
        engine::Handle<engine::GameObject>(), "", std::any(), true, false);
    guiStrategy_->AddButtonTo(command, *holder, core::UIButtonType::ScaleableRichIconButton, kRewardSize,
                              kRewardSize, true);
}

float ChestItemContentStrategy::GetMultipliedAMount(const std::string& chosenItem) const {
    if (chest_ == nullptr)
        return 0.0f;
    // Works the loot out anew on each call and returns the first entry with this name. The result
    // is 0 before any content is set.
    for (const ChestLoot& loot : payout_->LootOf(chest_->ChestPrefabName(), chest_->Multiplier())) {
        if (loot.entry == chosenItem)
            return loot.amount;
    }
    return 0.0f;
}

// Dereferences chest_ without a test, so callers must have checked it, as DoCollectAll does.
void ChestItemContentStrategy::PlayCollectSound() {
    const std::string& name = chest_->ChestPrefabName();
    // The first match decides: a name containing both "Weapon" and "Money" gets the ammunition
    // sound. A name with none of the three words stays silent.
    const char* clip = name.find("Weapon") != std::string::npos  ? "collectammo.AudioClip"
                       : name.find("Money") != std::string::npos ? "collectcoin.AudioClip"
                       : name.find("Gems") != std::string::npos  ? "collectgold.AudioClip"
                                                                 : nullptr;
    auto* source = Owner().GetComponent<engine::AudioSource>();
    if (clip == nullptr || audioRepo_ == nullptr || source == nullptr)
        return;
    if (auto sound = audioRepo_->GetAudioClip(clip))
        source->PlayOneShot(std::move(sound));
}

void ChestItemContentStrategy::DoCollectAll(engine::GameObject* btn) {
    if (collected_ || chest_ == nullptr)
        return;
    // Set before anything else happens, so a second press during the leave delay cannot pay the
    // chest again.
    collected_ = true;
    if (btn != nullptr) {
        btn->SetActive(false);
        GetWorld().Destroy(*btn);
    }
    PlayCollectSound();
    // A failed payout is logged and the dialog leaves all the same; collected_ stays set, so this
    // dialog makes no second attempt.
    if (auto paid = payout_->Pay(*chest_); !paid)
        engine::Log::Error("ChestItemContentStrategy: the chest was not paid out: {0}", paid.Error().message);
    StartTask(Leave());
}

// Runs as a task so that the wait does not block the frame; the collect sound, started before it,
// has this time to be heard.
engine::Task ChestItemContentStrategy::Leave() {
    co_await engine::WaitSeconds(kLeaveDelay);
    CloseDialog();
}

void ChestItemContentStrategy::Close() {
    CloseStrategy();
}

void ChestItemContentStrategy::CloseStrategy() {
    eventManager_->TriggerEvent(core::EventType::CloseDialog,
                                std::make_shared<const core::ChestContentPayload>("Chest Open!", nullptr));
}

void ChestItemContentStrategy::CloseDialog() {
    // Navigating to the scene already active is what reloads it. Elsewhere a close event with a
    // null chest is sent.
    if (GetWorld().ActiveSceneName() == "MainMenu") {
        auto navigation = std::make_shared<core::NavigationEventParameter>();
        navigation->Scene = "MainMenu";
        eventManager_->TriggerEvent(core::EventType::Navigate, navigation);
        return;
    }
    eventManager_->TriggerEvent(core::EventType::CloseDialog,
                                std::make_shared<const core::ChestItemContentPayload>(kMessage, nullptr));
}

}  // namespace tarnwell::progress
