#include "engine/io/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Bytes of the sequence led by lead and the range its second byte must lie in; these ranges
// rule out overlong forms, surrogates and code points beyond U+10FFFF.
struct Lead {
    std::size_t length;
    std::uint8_t secondLow;
    std::uint8_t secondHigh;
};

Lead LeadOf(std::uint8_t lead) {
    if (lead < 0x80)
        return {1, 0, 0};
    if (lead < 0xC2)
        return {0, 0, 0};
    if (lead < 0xE0)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead < 0xF0)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead < 0xF4)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain ASCII, most of every save, eight bytes at a time.
        std::uint64_t eight = 0;
        if (text.size() - i >= sizeof eight) {
            std::memcpy(&eight, text.data() + i, sizeof eight);
            if ((eight & 0x8080808080808080u) == 0) {
                i += sizeof eight;
                continue;
            }
        }
        const Lead lead = LeadOf(static_cast<std::uint8_t>(text[i]));
        if (lead.length == 0 || lead.length > text.size() - i)
            return false;
        for (std::size_t k = 1; k < lead.length; ++k) {
            const auto byte = static_cast<std::uint8_t>(text[i + k]);
            const std::uint8_t low = k == 1 ? lead.secondLow : 0x80;
            const std::uint8_t high = k == 1 ? lead.secondHigh : 0xBF;
            if (byte < low || byte > high)
                return false;
        }
        i += lead.length;
    }
    return true;
}

}  // namespace engine
