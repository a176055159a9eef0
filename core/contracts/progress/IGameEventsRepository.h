#pragma once
// The attention badges of the interface, kept across runs: interface elements read the
// weighting of their verb and remove the verb once the badge was shown or the element used.

#include "core/settings/GameEvents.h"

#include <string>

namespace tarnwell::core {

class IGameEventsRepository {
public:
    virtual ~IGameEventsRepository() = default;

    /// The badge record: the cached one, else the saved one, else a new empty record.
    [[nodiscard]] virtual const GameEvents& GetGameEvents() = 0;
    /// Removes the verb's badge (creating the map when absent) and marks the record for saving.
    virtual void RemoveUIElementEffect(const std::string& verb) = 0;
};

}  // namespace tarnwell::core
