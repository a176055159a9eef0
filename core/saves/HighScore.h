#pragma once

#include <string>

namespace tarnwell::core {

/// A high-score entry of the match service; no map form.
struct HighScore {
    std::string PlayerId;
};

}  // namespace tarnwell::core
