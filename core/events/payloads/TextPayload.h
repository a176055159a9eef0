#pragma once
// A payload that is only a text, such as an error to show.

#include "core/events/IEventPayload.h"

#include <string>
#include <utility>

namespace tarnwell::core {

class TextPayload final : public IEventPayload {
public:
    explicit TextPayload(std::string text = {}) : Text(std::move(text)) {}
    std::string Text;
};

}  // namespace tarnwell::core
