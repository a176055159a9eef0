#pragma once
// Small value types shared by the interface components.

#include "engine/log/Result.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// The nine places of a box: rows upper, middle, lower, each left, centre, right.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// 0 left, 0.5 centre, 1 right.
[[nodiscard]] inline float HorizontalFraction(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
/// 0 top, 0.5 middle, 1 bottom (measured down from the top).
[[nodiscard]] inline float VerticalFractionFromTop(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}
/// "UpperLeft" ... "LowerRight"; NotFound for other names.
[[nodiscard]] Result<TextAnchor> TextAnchorFromName(std::string_view name);
[[nodiscard]] std::string_view TextAnchorName(TextAnchor a);

/// Inner margins in layout units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    [[nodiscard]] int Horizontal() const { return left + right; }
    [[nodiscard]] int Vertical() const { return top + bottom; }
};

/// A list of callbacks. Listeners added or removed while it is invoked take effect at the
/// next invocation.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    /// Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    [[nodiscard]] size_t ListenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& [id, listener] : snapshot) listener(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

}  // namespace engine
