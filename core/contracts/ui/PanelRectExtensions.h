#pragma once
// Named anchor and pivot settings of a screen rectangle.

#include "engine/ui/RectTransform.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tarnwell::core {

/// The spelling "BottonCenter" is the design's. BottomStretch sets no anchors at all: screens
/// use it for bars that keep the anchors they were made with (it is not HorStretchBottom).
enum class AnchorPresets : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottonCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
};

enum class PivotPresets : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

class PanelRectExtensions {
public:
    /// The anchored position becomes (offsetX, offsetY); then the preset's anchors are set
    /// (BottomStretch and values outside the table set none).
    static void SetAnchor(engine::RectTransform& source, AnchorPresets allign, int offsetX = 0,
                          int offsetY = 0);
    /// The preset's pivot; a value outside the table changes nothing.
    static void SetPivot(engine::RectTransform& source, PivotPresets preset);
};

namespace panel_rect_detail {

struct Anchors {
    glm::vec2 min;
    glm::vec2 max;
};

inline std::optional<Anchors> AnchorsOf(AnchorPresets preset) {
    static constexpr std::array<std::optional<Anchors>, 17> kTable{{
        Anchors{{0.0f, 1.0f}, {0.0f, 1.0f}},  // TopLeft
        Anchors{{0.5f, 1.0f}, {0.5f, 1.0f}},  // TopCenter
        Anchors{{1.0f, 1.0f}, {1.0f, 1.0f}},  // TopRight
        Anchors{{0.0f, 0.5f}, {0.0f, 0.5f}},  // MiddleLeft
        Anchors{{0.5f, 0.5f}, {0.5f, 0.5f}},  // MiddleCenter
        Anchors{{1.0f, 0.5f}, {1.0f, 0.5f}},  // MiddleRight
        Anchors{{0.0f, 0.0f}, {0.0f, 0.0f}},  // BottomLeft
        Anchors{{0.5f, 0.0f}, {0.5f, 0.0f}},  // BottonCenter
        Anchors{{1.0f, 0.0f}, {1.0f, 0.0f}},  // BottomRight
        std::nullopt,                         // BottomStretch
        Anchors{{0.0f, 0.0f}, {0.0f, 1.0f}},  // VertStretchLeft
        Anchors{{1.0f, 0.0f}, {1.0f, 1.0f}},  // VertStretchRight
        Anchors{{0.5f, 0.0f}, {0.5f, 1.0f}},  // VertStretchCenter
        Anchors{{0.0f, 1.0f}, {1.0f, 1.0f}},  // HorStretchTop
        Anchors{{0.0f, 0.5f}, {1.0f, 0.5f}},  // HorStretchMiddle
        Anchors{{0.0f, 0.0f}, {1.0f, 0.0f}},  // HorStretchBottom
        Anchors{{0.0f, 0.0f}, {1.0f, 1.0f}},  // StretchAll
    }};
    const auto index = static_cast<std::size_t>(preset);
    return index < kTable.size() ? kTable[index] : std::nullopt;
}

}  // namespace panel_rect_detail

inline void PanelRectExtensions::SetAnchor(engine::RectTransform& source, AnchorPresets allign, int offsetX,
                                           int offsetY) {
    source.SetAnchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
    const auto anchors = panel_rect_detail::AnchorsOf(allign);
    if (!anchors)
        return;
    source.SetAnchorMin(anchors->min);
    source.SetAnchorMax(anchors->max);
}

inline void PanelRectExtensions::SetPivot(engine::RectTransform& source, PivotPresets preset) {
    static constexpr std::array<glm::vec2, 9> kPivots{{
        {0.0f, 1.0f},
        {0.5f, 1.0f},
        {1.0f, 1.0f},
        {0.0f, 0.5f},
        {0.5f, 0.5f},
        {1.0f, 0.5f},
        {0.0f, 0.0f},
        {0.5f, 0.0f},
        {1.0f, 0.0f},
    }};
    const auto index = static_cast<std::size_t>(preset);
    if (index < kPivots.size())
        source.SetPivot(kPivots[index]);
}

}  // namespace tarnwell::core
