#pragma once
// The victory dialog at the end of a level; the victory content fills in its title, content and
// buttons.

#include "core/events/payloads/MessageContentPayloadBase.h"

namespace tarnwell::core {

class LevelCompletePayload final : public MessageContentPayloadBase {
public:
    explicit LevelCompletePayload(MessageContent content = {})
        : MessageContentPayloadBase(std::move(content)) {}
};

}  // namespace tarnwell::core
