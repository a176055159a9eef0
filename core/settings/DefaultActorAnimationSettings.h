#pragma once
// Names of the placeholder clips of a character's animation controller.

#include <string>

namespace tarnwell::core {

struct DefaultActorAnimationSettings {
    std::string Idle;
    std::string Run;
    std::string Walk;
    std::string Aim;
    std::string Shoot;
    std::string Celebrate;
    std::string Injured;
    std::string Retreet;
    std::string Gesture;
};

}  // namespace tarnwell::core
