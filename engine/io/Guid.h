#pragma once
// A 128-bit identifier in its standard text form: 32 lower-case hexadecimal digits in groups of
// 8, 4, 4, 4 and 12 separated by hyphens.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Guid {
public:
    Guid() = default;
    explicit Guid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    /// None unless text is the 36-character form (hex digits of either case).
    [[nodiscard]] static std::optional<Guid> Parse(std::string_view text);
    /// A random (version 4) identifier.
    [[nodiscard]] static Guid NewRandom();
    /// The 36-character lower-case form.
    [[nodiscard]] std::string ToString() const;

    [[nodiscard]] const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }
    friend bool operator==(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine
