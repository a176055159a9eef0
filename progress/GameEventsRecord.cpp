/*
 * Converts the two verb maps of GameEvents to and from a stored form and describes that form as a
 * record. Of prepares the data for writing, and Restored turns what was read back into maps. A
 * missing map stays missing in both directions and is not confused with an empty one.
 */
#include "progress/GameEventsRecord.h"

#include "engine/io/NrbfCodecs.h"

namespace tarnwell::progress {
namespace {

constexpr const char* kLibrary = "Tarnwell.Framework.Common";

std::optional<StoredGameEvents::Map> Stored(const std::optional<std::map<std::string, std::int32_t>>& map) {
    if (!map)
        return std::nullopt;
    StoredGameEvents::Map stored;
    // Walks a sorted map, so equal contents give the pairs in the same order.
    for (const auto& [verb, weighting] : *map) stored.emplace_back(verb, StoredWeighting{weighting});
    return stored;
}

std::optional<std::map<std::string, std::int32_t>> Restored(const std::optional<StoredGameEvents::Map>& map) {
    if (!map)
        return std::nullopt;
    std::map<std::string, std::int32_t> restored;
    // emplace keeps the first entry of a repeated verb: pairs (a, 1) and (a, 2) restore as 1.
    for (const auto& [verb, weighting] : *map) restored.emplace(verb, weighting.value);
    return restored;
}

const engine::NrbfRecord<StoredWeighting>& WeightingRecord() {
    using namespace engine;
    static const NrbfRecord<StoredWeighting> record(
        "Tarnwell.Framework.Common.Weighting", kLibrary,
        [](auto& r) { r.Member("Value", &StoredWeighting::value, NrbfInt32{}); });
    return record;
}

}  // namespace

StoredGameEvents StoredGameEvents::Of(const core::GameEvents& events) {
    return {Stored(events.UIElementVerbEffect), Stored(events.UIElementVerbHighlight)};
}

core::GameEvents StoredGameEvents::Restored() const {
    // The qualification is needed because the member function Restored hides the free one of that
    // name.
    return {progress::Restored(effect), progress::Restored(highlight)};
}

const engine::NrbfRecord<StoredGameEvents>& GameEventsRecord() {
    using namespace engine;
    using R = StoredGameEvents;
    using Map = NrbfTextMap<NrbfNested<StoredWeighting>>;
    static const NrbfRecord<R> record("Tarnwell.Framework.Common.GameEvents", kLibrary, [](auto& r) {
        // WeightingRecord returns a static, so the nested record lasts as long as the layout built
        // on it.
        const Map map(kLibrary, NrbfNested<StoredWeighting>(WeightingRecord()));
        r.Member("UIElementVerbEffect", &R::effect, NrbfOptional<Map>{map})
            .Member("UIElementVerbHighlight", &R::highlight, NrbfOptional<Map>{map});
    });
    return record;
}

}  // namespace tarnwell::progress
