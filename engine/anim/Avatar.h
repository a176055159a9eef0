#pragma once
// A humanoid skeleton description: the root-motion bone and the bones of the humanoid roles
// ("Hips", "Head", "RightHand", ...) by path from the animator's object. Solvers ask it for
// their bones; without one they use the paths they were given.

#include <map>
#include <string>
#include <string_view>

namespace engine {

struct Avatar {
    std::string Name;
    std::string RootBone = "Root";
    std::map<std::string, std::string, std::less<>> Bones;

    /// The path of a role, or "" when the avatar does not map it.
    [[nodiscard]] std::string_view BonePath(std::string_view role) const {
        const auto it = Bones.find(role);
        return it == Bones.end() ? std::string_view() : std::string_view(it->second);
    }
};

}  // namespace engine
