#pragma once
// The scene-loading bar, shown for an AsyncOperationEventParameter while a scene loads in the
// background: "Loading..." and a bar from 0 to 100 that reaches 100 when the load reports 0.9.
// It has no way to close itself and stays up until the new scene replaces the old one.

#include "core/scene/AsyncOperationEventParameter.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/dialogs/ModalDialogContentStrategy.h"

#include <memory>

namespace tarnwell::ui {

class LoadingDialogContentStrategy final : public ModalDialogContentStrategy {
public:
    /// Seconds between two refreshes of the bar.
    static constexpr float kRefreshSeconds = 0.5f;

    engine::Handle<engine::Text> Content;
    engine::Handle<engine::Slider> slider;

    /// True for an AsyncOperationEventParameter only.
    [[nodiscard]] bool CanHandle(const std::shared_ptr<const core::IEventPayload>& content) override;
    /// Starts following the payload's load; other payloads change nothing.
    void SetContent(const std::shared_ptr<const core::IEventPayload>& content) override;
    /// Does nothing: the scene change ends the dialog.
    void Close() override {}

    /// The bar's value for a load's progress: clamp01(progress / 0.9) * 100.
    [[nodiscard]] static float BarValue(float progress);

private:
    engine::Task UpdateProgress(std::shared_ptr<engine::AsyncOperation> operation);
};

}  // namespace tarnwell::ui
