/*
 * Builds a level by moving the eight arguments into their members. The other members keep the
 * initial values given in the class until their setters run, the level name included.
 */
#include "core/levels/Level.h"

namespace tarnwell::core {

Level::Level(TextGrid map, TextGrid gameObjects, TextGrid unitActors, TextGrid objectives,
             std::optional<core::Enviroment> enviroment, TextGrid skyBox, std::string camera,
             std::string playerController)
    : map_(std::move(map)),
      gameObjects_(std::move(gameObjects)),
      unitActors_(std::move(unitActors)),
      objectives_(std::move(objectives)),
      enviroment_(std::move(enviroment)),
      skyBox_(std::move(skyBox)),
      camera_(std::move(camera)),
      playerController_(std::move(playerController)) {}

}  // namespace tarnwell::core
