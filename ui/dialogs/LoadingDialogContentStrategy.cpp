#include "ui/dialogs/LoadingDialogContentStrategy.h"

// The bar is refreshed every half second of real time by waiting in the task, not by holding up
// the frame: the frames go on at their rate while the scene loads, and the bar shows the same
// values a blocking pause would.

#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <utility>

namespace tarnwell::ui {
namespace {

constexpr float kLoadedProgress = 0.9f;
constexpr float kBarMaximum = 100.0f;

}  // namespace

bool LoadingDialogContentStrategy::CanHandle(const std::shared_ptr<const core::IEventPayload>& content) {
    return dynamic_cast<const core::AsyncOperationEventParameter*>(content.get()) != nullptr;
}

void LoadingDialogContentStrategy::SetContent(const std::shared_ptr<const core::IEventPayload>& content) {
    const auto* payload = dynamic_cast<const core::AsyncOperationEventParameter*>(content.get());
    if (payload == nullptr || !payload->Operation)
        return;
    StartTask(UpdateProgress(payload->Operation));
}

float LoadingDialogContentStrategy::BarValue(float progress) {
    return std::clamp(progress / kLoadedProgress, 0.0f, 1.0f) * kBarMaximum;
}

engine::Task LoadingDialogContentStrategy::UpdateProgress(std::shared_ptr<engine::AsyncOperation> operation) {
    const engine::Clock& clock = GetWorld().GetClock();
    while (!operation->IsDone()) {
        if (engine::Slider* bar = slider.Get())
            bar->SetValue(BarValue(operation->Progress()));
        if (engine::Text* text = Content.Get())
            text->SetText("Loading...");
        const double due = clock.UnscaledTime() + kRefreshSeconds;
        co_await engine::WaitUntil([&clock, due] { return clock.UnscaledTime() >= due; });
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}

}  // namespace tarnwell::ui
