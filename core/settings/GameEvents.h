#pragma once
// The interface badges: command verbs marked for a particle badge or a highlight, each with its
// weighting. Both maps stay unset until their first writer, and saving keeps that.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace tarnwell::core {

struct GameEvents {
    /// Verb to the badge effect's particle count.
    std::optional<std::map<std::string, std::int32_t>> UIElementVerbEffect;
    std::optional<std::map<std::string, std::int32_t>> UIElementVerbHighlight;
};

}  // namespace tarnwell::core
