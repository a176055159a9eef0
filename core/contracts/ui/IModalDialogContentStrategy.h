#pragma once
// A content of the one modal dialog of a scene, as the dialog host sees it: whether it shows a
// payload, and how the host is to open and close it.

#include "core/events/IEventPayload.h"
#include "core/settings/UIAnimationType.h"
#include "engine/io/Guid.h"

#include <memory>

namespace tarnwell::core {

class IModalDialogContentStrategy {
public:
    virtual ~IModalDialogContentStrategy() = default;

    /// Whether this content shows the payload (which may be null).
    [[nodiscard]] virtual bool CanHandle(const std::shared_ptr<const IEventPayload>& content) = 0;
    /// The host closes the dialog by itself after AutoCloseTime.
    [[nodiscard]] virtual bool AutoClose() const = 0;
    /// Seconds.
    [[nodiscard]] virtual float AutoCloseTime() const = 0;
    /// The open animation the host plays.
    [[nodiscard]] virtual UIAnimationType Animation() const = 0;
    /// Drawn by the host each time the content is shown.
    [[nodiscard]] virtual const engine::Guid& Id() const = 0;
    virtual void SetId(const engine::Guid& id) = 0;
};

}  // namespace tarnwell::core
