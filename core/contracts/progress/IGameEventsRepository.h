#pragma once
// The attention badges of the interface, kept across runs: interface elements read the
// weighting of their verb and remove the verb once the badge was shown or the element used.
// Every change marks the record for saving; it is written within about a second.

#include "core/settings/GameEvents.h"

#include <cstdint>
#include <string>

namespace tarnwell::core {

class IGameEventsRepository {
public:
    virtual ~IGameEventsRepository() = default;

    /// Adds a badge for the verb unless it has one (the waiting weighting stays).
    virtual void AddUIElementEffect(const std::string& verb, std::int32_t weighting) = 0;
    /// Removes the verb's badge (creating the map when absent) and marks the record for saving.
    virtual void RemoveUIElementEffect(const std::string& verb) = 0;
    /// As AddUIElementEffect, for highlights.
    virtual void AddUIElementHighlight(const std::string& verb, std::int32_t weighting) = 0;
    virtual void RemoveUIElementHighlight(const std::string& verb) = 0;
    /// The badge record: the cached one, else the saved one, else a new empty record (also in
    /// place of a file that cannot be read, which is moved aside).
    [[nodiscard]] virtual const GameEvents& GetGameEvents() = 0;
};

}  // namespace tarnwell::core
