#pragma once
// Shows and hides one heads-up canvas: the first canvas on its object or below. It hides the
// canvas when the level ends (LevelComplete, LevelFailed), when the player dies (PlayerDeath) and
// when an overlay dialog opens that covers play (ShowOverlayDialog with a GameMenuPayload, or with
// a DialogPayload whose MessageContext is an IInteractive*, a character's conversation); it shows
// it again on CloseDialog. After the level ends nothing shows it but a closed dialog.
//
// Listeners only note the requested state; the next frame applies the newest request of the
// frame and drops the others, so "close, then level complete" in one frame stays hidden and
// "level complete, then close" shows. Without a canvas (an error at start) requests are dropped.

#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"

#include <memory>
#include <vector>

namespace tarnwell::ui {

class InGameUI final : public engine::Component {
public:
    using Inject = engine::Deps<engine::Maybe<core::IEventManager>>;

    /// Without a bus nothing ever asks it to change.
    explicit InGameUI(std::shared_ptr<core::IEventManager> eventManager);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The canvas it shows and hides; null before it starts or when there was none.
    [[nodiscard]] engine::Canvas* GetCanvas() const { return canvas_.Get(); }
    /// Requests noted since the last frame, oldest first.
    [[nodiscard]] const std::vector<bool>& PendingStates() const { return activeStateQueue_; }

    void OnHide(const core::EventPayloadPtr& payload);
    void OnOverlayDialog(const core::EventPayloadPtr& payload);
    void OnCloseDialog(const core::EventPayloadPtr& payload);

private:
    void Listen(bool start);

    std::shared_ptr<core::IEventManager> eventManager_;
    // A stack: the newest request is the last one.
    std::vector<bool> activeStateQueue_;
    engine::Handle<engine::Canvas> canvas_;
    bool listening_ = false;
};

}  // namespace tarnwell::ui
