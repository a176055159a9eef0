#pragma once
// The named render and physics layers. The names of Player, Enemy and Floor double as the tags
// the composers give objects on those layers.

#include <string_view>

namespace engine {
class GameObject;
}

namespace tarnwell::core {

enum class Layers : int {
    UI = 5,
    LevelBoundaries = 14,
    Enemy = 16,
    Damageable = 17,
    Floor = 18,
    Player = 19,
    Money = 20,
    Resource = 21,
    Collectable = 22,
    ModalDialog = 26,
    Snapshot = 31,
};

/// The layer's name, which is also its tag text ("Player").
[[nodiscard]] std::string_view LayerName(Layers layer);

struct LayerAndTagsConstants {
    static constexpr std::string_view TagCameraMain = "MainCamera";
};

/// Every named layer, in number order.
inline constexpr Layers kNamedLayers[] = {Layers::UI,          Layers::LevelBoundaries, Layers::Enemy,
                                          Layers::Damageable,  Layers::Floor,           Layers::Player,
                                          Layers::Money,       Layers::Resource,        Layers::Collectable,
                                          Layers::ModalDialog, Layers::Snapshot};

/// Puts the object and every descendant, inactive ones included, on the layer.
void SetLayersRecursively(engine::GameObject& object, Layers layer);
void SetLayersRecursively(engine::GameObject& object, int layer);

}  // namespace tarnwell::core
