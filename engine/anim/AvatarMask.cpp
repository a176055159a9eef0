/*
 * Tests bone paths against a mask's entries and reads masks from JSON.
 */
#include "engine/anim/AvatarMask.h"

namespace engine {

bool AvatarMask::Covers(std::string_view bonePath) const {
    for (const std::string& entry : Transforms) {
        if (bonePath == entry)
            return true;
        // The slash check keeps matches on whole bone names: "Root/Arm" covers "Root/Arm/Hand" but
        // not "Root/Arm_02".
        if (bonePath.size() > entry.size() && bonePath.substr(0, entry.size()) == entry &&
            bonePath[entry.size()] == '/')
            return true;
    }
    return false;
}

AvatarMask AvatarMaskFromJson(const nlohmann::json& json) {
    return {json.at("name").get<std::string>(), json.value("transforms", std::vector<std::string>{})};
}

}  // namespace engine
