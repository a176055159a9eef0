#pragma once
// What a template button of the editor selects: the object-template key "<Name>.<kind>" and the
// button's picture.

#include "core/commands/ICommand.h"

#include <string>

namespace tarnwell::core {

struct BuildToolButtonData {
    Picture sprite;
    std::string prefabGameObjectName;
};

}  // namespace tarnwell::core
