#pragma once
// An element that shows a wave objective's state in two canvases of its own: the wave canvas
// ("WaveObjectiveCanvas.UICanvas": wave number, timer, kills) and the start canvas
// ("WaveObjectiveStartCanvas.UICanvas": the countdown), both made when it starts, the wave
// canvas hidden. UpdateUiElement takes an IWaveObjectiveStatus (as a pointer in the std::any);
// it writes only the texts and canvases it has. The game's wave objective drives its items
// through InGameUIUpdate instead, so nothing feeds this element yet.

#include "core/contracts/ui/IUiRepository.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "ui/UiElementBase.h"

namespace tarnwell::ui {

class WaveObjectiveUI final : public UiElementBase {
public:
    static constexpr const char* kWaveCanvas = "WaveObjectiveCanvas.UICanvas";
    static constexpr const char* kStartCanvas = "WaveObjectiveStartCanvas.UICanvas";

    WaveObjectiveUI(std::shared_ptr<core::IUiRepository> uiRepository,
                    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
                    std::shared_ptr<core::IEventManager> eventManager,
                    std::shared_ptr<core::IGameEventsRepository> gameEventsRepository);

    void Start() override;
    /// False for a context that is no IWaveObjectiveStatus. A complete objective has its texts
    /// written and its canvases left as they are.
    bool UpdateUiElement(const std::any& updateContext) override;

    [[nodiscard]] engine::GameObject* WaveCanvas() const { return waveCanvas_.Get(); }
    [[nodiscard]] engine::GameObject* WaveStartCanvas() const { return waveStartCanvas_.Get(); }

private:
    std::shared_ptr<core::IUiRepository> prefabRepo_;
    engine::Handle<engine::Text> waveNoUI_;
    engine::Handle<engine::Text> timerUI_;
    engine::Handle<engine::Text> killsUI_;
    engine::Handle<engine::GameObject> waveCanvas_;
    engine::Handle<engine::Text> waveStartTimer_;
    engine::Handle<engine::GameObject> waveStartCanvas_;
};

}  // namespace tarnwell::ui
