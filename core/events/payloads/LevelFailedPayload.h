#pragma once
// The defeat dialog at the end of a level; the defeat content fills in its title, content and
// buttons.

#include "core/events/payloads/MessageContentPayloadBase.h"

namespace tarnwell::core {

class LevelFailedPayload final : public MessageContentPayloadBase {
public:
    explicit LevelFailedPayload(MessageContent content = {})
        : MessageContentPayloadBase(std::move(content)) {}
};

}  // namespace tarnwell::core
