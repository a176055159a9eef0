#pragma once
// Layer masks of physics queries and the layer-pair collision matrix.

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

/// Bit i set: objects on layer i take part.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

/// Which layer pairs collide; every pair does until told otherwise. Symmetric.
class LayerCollisionMatrix {
public:
    static constexpr int kLayers = 32;

    LayerCollisionMatrix() { rows_.fill(kAllLayers); }

    /// Layers outside 0..31 are ignored.
    void SetIgnore(int a, int b, bool ignore) {
        if (!Valid(a) || !Valid(b))
            return;
        Set(a, b, !ignore);
        Set(b, a, !ignore);
    }
    [[nodiscard]] bool Collides(int a, int b) const {
        return Valid(a) && Valid(b) && (rows_[static_cast<size_t>(a)] & Bit(b)) != 0;
    }
    /// The layers that `layer` collides with.
    [[nodiscard]] LayerMask Row(int layer) const {
        return Valid(layer) ? rows_[static_cast<size_t>(layer)] : 0;
    }

    static constexpr LayerMask Bit(int layer) {
        return Valid(layer) ? (1u << static_cast<unsigned>(layer)) : 0u;
    }
    static constexpr bool Valid(int layer) { return layer >= 0 && layer < kLayers; }

private:
    void Set(int row, int column, bool collides) {
        auto& r = rows_[static_cast<size_t>(row)];
        r = collides ? (r | Bit(column)) : (r & ~Bit(column));
    }
    std::array<LayerMask, kLayers> rows_{};
};

}  // namespace engine
