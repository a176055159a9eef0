#pragma once
// Names of the 32 layers, both ways. Layer 0 is "Default"; the game names the rest it uses.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerNames {
public:
    static constexpr int kCount = 32;

    LayerNames() { names_[0] = "Default"; }

    /// Names a layer; layers outside 0..31 are ignored.
    void Set(int layer, std::string name) {
        if (layer >= 0 && layer < kCount)
            names_[static_cast<size_t>(layer)] = std::move(name);
    }
    /// The layer with this name, or -1.
    [[nodiscard]] int NameToLayer(std::string_view name) const {
        for (int i = 0; i < kCount; ++i) {
            if (!name.empty() && names_[static_cast<size_t>(i)] == name)
                return i;
        }
        return -1;
    }
    /// The layer's name; empty for an unnamed layer or one outside 0..31.
    [[nodiscard]] std::string_view LayerToName(int layer) const {
        return layer >= 0 && layer < kCount ? std::string_view(names_[static_cast<size_t>(layer)])
                                            : std::string_view{};
    }
    /// A culling or query mask with the given layers set.
    static constexpr std::uint32_t Mask(std::initializer_list<int> layers) {
        std::uint32_t mask = 0;
        for (int l : layers) {
            if (l >= 0 && l < kCount)
                mask |= 1u << static_cast<unsigned>(l);
        }
        return mask;
    }

private:
    std::array<std::string, kCount> names_{};
};

}  // namespace engine
