#pragma once
// The payload of InGameUIUpdate and InGameUIChange: which named item of the heads-up display it
// is about, whether the item goes, and the layout grid that takes a new one.

#include "core/events/IEventPayload.h"

#include <string>
#include <utility>

namespace tarnwell::core {

class InGameUIUpdatePayload : public IEventPayload {
public:
    InGameUIUpdatePayload(std::string name, bool remove, std::string group)
        : Name(std::move(name)), Remove(remove), Group(std::move(group)) {}

    /// Items are matched by it exactly.
    std::string Name;
    /// The item is to go after this update.
    bool Remove = false;
    /// The name of the layout grid that takes a new item.
    std::string Group;
};

}  // namespace tarnwell::core
