/*
 * Builds the full library name the parser compares with and keeps the list of known classes,
 * searched in turn by name.
 */
#include "engine/io/NrbfFormat.h"

#include <cassert>

namespace engine {

std::string NrbfLibraryDisplayName(std::string_view library) {
    return std::string(library) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

bool NrbfSchema::Add(const NrbfClassDescription& description) {
    // False tells NrbfRecord::Collect to stop, which ends the recursion for a record that nests
    // itself.
    if (const auto* known = Find(description.className)) {
        [[maybe_unused]] const bool same = *known == description;
        assert(same && "two different descriptions share one class name");
        return false;
    }
    classes_.push_back(&description);
    return true;
}

const NrbfClassDescription* NrbfSchema::Find(std::string_view className) const {
    for (const auto* description : classes_) {
        if (description->className == className)
            return description;
    }
    return nullptr;
}

}  // namespace engine
