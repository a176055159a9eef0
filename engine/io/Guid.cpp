/*
 * Converts 16-byte identifiers to and from hyphenated hexadecimal text and makes random ones.
 * Parsing and printing both take the bytes in array order, high digit first, so printing a parsed
 * text gives it back in lower case.
 */
#include "engine/io/Guid.h"

#include <random>

namespace engine {
namespace {

constexpr std::size_t kTextLength = 36;

bool IsHyphenAt(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

Guid Guid::NewRandom() {
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = source();
        // Splits each 32-bit word low byte first: 0x11223344 is stored as 44 33 22 11.
        for (std::size_t b = 0; b < 4; ++b) bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    // The masks overwrite only the fixed bits, so 0xab becomes 0x4b here and the other 122 bits
    // stay random.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // the standard variant
    return Guid(bytes);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    // Checked first because the loop indexes text without bounds checks; 36 characters less four
    // hyphens also leave exactly 32 digits for the 16 bytes.
    if (text.size() != kTextLength)
        return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < kTextLength; ++i) {
        if (IsHyphenAt(i)) {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        const int value = HexValue(text[i]);
        if (value < 0)
            return std::nullopt;
        // An even nibble fills the high half and the next one the low half: "a7" gives 0xa0, then
        // 0xa7.
        bytes[nibble / 2] =
            static_cast<std::uint8_t>(bytes[nibble / 2] | (value << (nibble % 2 == 0 ? 4 : 0)));
        ++nibble;
    }
    return Guid(bytes);
}

std::string Guid::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(kTextLength);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // These count bytes, not characters: four bytes are eight digits, so the first hyphen
        // lands at text position 8, where IsHyphenAt expects it.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kDigits[bytes_[i] >> 4]);
        text.push_back(kDigits[bytes_[i] & 0xF]);
    }
    return text;
}

}  // namespace engine
