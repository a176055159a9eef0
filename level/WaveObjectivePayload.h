#pragma once
// The payload of ObjectiveWaveStarted and ObjectiveWaveComplete: the wave, its alert's title and
// (as Message) its start or completion line.

#include "core/events/payloads/MessageEventPayload.h"

#include <memory>
#include <string>

namespace tarnwell::level {

class EnemyWave;

class WaveObjectivePayload final : public core::MessageEventPayload {
public:
    /// Shared, since a listener may keep the payload after the objective retired the wave.
    std::shared_ptr<const EnemyWave> Wave;
    /// Empty: the alert reads "Wave " and the wave's number.
    std::string Title;
};

}  // namespace tarnwell::level
