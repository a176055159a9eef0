#pragma once
// Checks that text is well-formed UTF-8 before it is stored or after it is read.

#include <string_view>

namespace engine {

/// False for malformed or truncated sequences, overlong forms, surrogates and code points beyond
/// U+10FFFF.
[[nodiscard]] bool IsValidUtf8(std::string_view text);

}  // namespace engine
