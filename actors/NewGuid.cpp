#include "actors/NewGuid.h"

#include <array>
#include <cstdint>
#include <random>

namespace tarnwell::actors {

engine::Guid NewGuid() {
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = source();
        for (size_t b = 0; b < 4; ++b) bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    return engine::Guid(bytes);
}

}  // namespace tarnwell::actors
