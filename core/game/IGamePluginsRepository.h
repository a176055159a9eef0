#pragma once
// Creates the game's plug-ins: every template under "Prefabs/GamePlugins/" whose name ends with
// ".gameplugin", in any letter case.

#include "core/prefabs/LazySequence.h"
#include "engine/scene/GameObject.h"

namespace tarnwell::core {

class IGamePluginsRepository {
public:
    virtual ~IGamePluginsRepository() = default;

    /// A lazy sequence: nothing is read before the first advance, which lists the folder (a
    /// missing folder gives an empty sequence); each advance then creates one plug-in. The
    /// objects are valid for the duration of the step that made them.
    [[nodiscard]] virtual LazySequence<engine::GameObject*> GetAllPlugins() = 0;
};

}  // namespace tarnwell::core
