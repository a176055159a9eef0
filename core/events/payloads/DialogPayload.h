#pragma once
// A message dialog: store and loadout feedback, in-level alerts, conversation choices. Shown by
// the message content.

#include "core/events/payloads/MessageContentPayloadBase.h"

namespace tarnwell::core {

class DialogPayload final : public MessageContentPayloadBase {
public:
    explicit DialogPayload(MessageContent content = {}) : MessageContentPayloadBase(std::move(content)) {}
};

}  // namespace tarnwell::core
