/*
 * Keeps the current level a valid index into the names, which must be stored before SetLevel runs.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cassert>

namespace engine {

QualitySettings::QualitySettings()
    : QualitySettings({"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}, 5) {}

QualitySettings::QualitySettings(std::vector<std::string> names, int current) : names_(std::move(names)) {
    assert(!names_.empty() && "a quality list needs at least one level");
    SetLevel(current);
}

void QualitySettings::SetLevel(int level) {
    // With six names the range is 0..5, so 9 becomes 5.
    current_ = std::clamp(level, 0, static_cast<int>(names_.size()) - 1);
}

}  // namespace engine
