#pragma once
// A heads-up display item with a bar: its value against its maximum, a short text and a picture.

#include "core/commands/ICommand.h"
#include "core/events/payloads/InGameUIUpdatePayload.h"

#include <string>
#include <utility>

namespace tarnwell::core {

class InGameUIProgressUpdatePayload final : public InGameUIUpdatePayload {
public:
    InGameUIProgressUpdatePayload(std::string name, float currentValue, float maxValue,
                                  std::string shortDescription, bool remove, Picture sprite,
                                  std::string group, std::string prefabOverride)
        : InGameUIUpdatePayload(std::move(name), remove, std::move(group)),
          MaxValue(maxValue),
          CurrentValue(currentValue),
          ShortDescription(std::move(shortDescription)),
          Icon(std::move(sprite)),
          PrefabOverride(std::move(prefabOverride)) {}

    float MaxValue = 0.0f;
    float CurrentValue = 0.0f;
    std::string ShortDescription;
    /// None: no picture.
    Picture Icon;
    /// The interface template of a new item; empty: the default progress item.
    std::string PrefabOverride;
};

}  // namespace tarnwell::core
