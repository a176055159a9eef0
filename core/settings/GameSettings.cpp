#include "core/settings/GameSettings.h"

namespace tarnwell::core {
namespace {

// Class-wide by design: the command system reads it without holding a settings record.
bool isDebug = false;

}  // namespace

bool GameSettings::IsDebug() {
    return isDebug;
}
void GameSettings::SetIsDebug(bool value) {
    isDebug = value;
}

}  // namespace tarnwell::core
