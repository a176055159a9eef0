#pragma once
// The payload of StatisticsUpdated: the statistics record its repository holds.

#include "core/events/IEventPayload.h"
#include "core/saves/PlayerStatistics.h"

#include <memory>

namespace tarnwell::core {

class PlayerStatisticsPayload final : public IEventPayload {
public:
    std::shared_ptr<PlayerStatistics> Statistics;
};

}  // namespace tarnwell::core
