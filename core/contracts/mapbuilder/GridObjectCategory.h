#pragma once
// The layers of a level map the editor keeps apart: each placed object is filed under one, and a
// cell holds at most one object of each.

#include <cstdint>
#include <string_view>

namespace tarnwell::core {

enum class GridObjectCategory : std::int32_t {
    Terrain = 0,     // saved as the level's Map
    GameObject = 1,  // GameObjects
    Objective = 2,   // Objectives
    UnitActor = 3,   // Enemies
    Enviroment = 4,  // not saved: the level's environment is its own record
    SkyBox = 5,      // SkyBox, written by the level settings dialog
};

}  // namespace tarnwell::core
