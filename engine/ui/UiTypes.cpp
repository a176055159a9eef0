/*
 * Converts between text anchors and their names through one table indexed by enumerator value.
 */
#include "engine/ui/UiTypes.h"

#include <array>

namespace engine {
namespace {

// The order must match TextAnchor's declaration, since both functions cast between index and
// enumerator: "MiddleCenter" sits at index 4, the value of TextAnchor::MiddleCenter.
constexpr std::array<std::string_view, 9> kAnchorNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                          "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace

Result<TextAnchor> TextAnchorFromName(std::string_view name) {
    for (size_t i = 0; i < kAnchorNames.size(); ++i) {
        if (kAnchorNames[i] == name)
            return static_cast<TextAnchor>(i);
    }
    return Error{ErrorCode::NotFound, "no text anchor named " + std::string(name)};
}

std::string_view TextAnchorName(TextAnchor a) {
    return kAnchorNames[static_cast<size_t>(a)];
}

}  // namespace engine
