#pragma once
// The named rendering quality levels and the current one. Nothing lowers or raises it by
// itself; the game lowers it a step on slow devices.

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
    /// "Very Low", "Low", "Medium", "High", "Very High", "Ultra"; the current one is the highest.
    QualitySettings();
    /// `names` must not be empty; `current` is clamped into range.
    QualitySettings(std::vector<std::string> names, int current);

    [[nodiscard]] const std::vector<std::string>& Names() const { return names_; }
    [[nodiscard]] int Level() const { return current_; }
    [[nodiscard]] const std::string& LevelName() const { return names_[static_cast<size_t>(current_)]; }
    /// Clamped into 0..count-1.
    void SetLevel(int level);
    /// One step down; stays at 0.
    void DecreaseLevel() { SetLevel(current_ - 1); }
    /// One step up; stays at the highest.
    void IncreaseLevel() { SetLevel(current_ + 1); }

private:
    std::vector<std::string> names_;
    int current_ = 0;
};

}  // namespace engine
