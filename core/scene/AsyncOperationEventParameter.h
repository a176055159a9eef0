#pragma once
// The payload of ShowDialog for a background scene load: the loading dialog reads the running
// load's progress and done flag.

#include "core/events/IEventPayload.h"
#include "engine/scene/AsyncOperation.h"

#include <memory>

namespace tarnwell::core {

class AsyncOperationEventParameter final : public IEventPayload {
public:
    std::shared_ptr<engine::AsyncOperation> Operation;
};

}  // namespace tarnwell::core
