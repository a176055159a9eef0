/*
 * Turns a wave objective's status into label text and canvas visibility. Start fetches the two
 * canvases and keeps handles to them and their texts; UpdateUiElement later unpacks the status
 * from the std::any and pushes it through those handles. A canvas that Start could not get leaves
 * its handles unset, and updates then pass over them while still returning true.
 */
#include "ui/hud/WaveObjectiveUI.h"

#include "core/levels/IObjective.h"
#include "core/levels/IWaveObjective.h"
#include "engine/scene/GameObject.h"
#include "ui/hud/WaveUI.h"

#include <fmt/format.h>

#include <utility>

namespace tarnwell::ui {
namespace {

// std::any_cast matches the stored type exactly, with no const or base conversion, so const and
// non-const pointers each need their own try. A pointer stored under a derived type gives nullptr.
const core::IWaveObjectiveStatus* StatusOf(const std::any& context) {
    if (const auto* status = std::any_cast<const core::IWaveObjectiveStatus*>(&context))
        return *status;
    if (const auto* status = std::any_cast<core::IWaveObjectiveStatus*>(&context))
        return *status;
    return nullptr;
}

void Write(const engine::Handle<engine::Text>& text, std::string value) {
    if (engine::Text* label = text.Get())
        label->SetText(std::move(value));
}

void Show(const engine::Handle<engine::GameObject>& canvas, bool active) {
    if (engine::GameObject* object = canvas.Get())
        object->SetActive(active);
}

}  // namespace

// The base is initialised before prefabRepo_, so it gets a copy of uiRepository; moving it there
// would leave prefabRepo_ null and make Start return at once.
WaveObjectiveUI::WaveObjectiveUI(std::shared_ptr<core::IUiRepository> uiRepository,
                                 std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
                                 std::shared_ptr<core::IEventManager> eventManager,
                                 std::shared_ptr<core::IGameEventsRepository> gameEventsRepository)
    : UiElementBase(uiRepository, std::move(configurationProvider), std::move(eventManager),
                    std::move(gameEventsRepository)),
      prefabRepo_(std::move(uiRepository)) {}

void WaveObjectiveUI::Start() {
    if (prefabRepo_ == nullptr)
        return;
    if (engine::GameObject* wave = prefabRepo_->GetPrefabInstance(kWaveCanvas)) {
        waveCanvas_ = wave;
        wave->SetActive(false);
        if (const auto* texts = wave->GetComponentInChildren<WaveUI>(true)) {
            waveNoUI_ = texts->waveNo;
            timerUI_ = texts->timer;
            killsUI_ = texts->kills;
        }
    }
    if (engine::GameObject* start = prefabRepo_->GetPrefabInstance(kStartCanvas)) {
        waveStartCanvas_ = start;
        waveStartTimer_ = start->GetComponentInChildren<engine::Text>(true);
    }
}

bool WaveObjectiveUI::UpdateUiElement(const std::any& updateContext) {
    const core::IWaveObjectiveStatus* holder = StatusOf(updateContext);
    if (holder == nullptr)
        return false;
    const std::shared_ptr<const core::IWaveObjective> status = holder->Status();
    if (status == nullptr)
        return false;
    Write(waveStartTimer_, status->WaveStartTimer());
    Write(timerUI_, status->Timer());
    // Wave 2 of 5 reads "WAVE: 2/5".
    Write(waveNoUI_, fmt::format("WAVE: {0}/{1}", status->CurrentWaveNumber(), status->TotalWaves()));
    Write(killsUI_, fmt::format("KILLS: {0}", status->Kills()));
    // A status that doesn't also implement IObjective counts as not complete, so its canvases keep
    // following the two active flags below.
    const auto* objective = dynamic_cast<const core::IObjective*>(status.get());
    if (objective != nullptr && objective->IsComplete())
        return true;
    Show(waveStartCanvas_, status->WaveStartActive());
    Show(waveCanvas_, status->WaveActive());
    return true;
}

}  // namespace tarnwell::ui
