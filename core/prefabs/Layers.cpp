/*
 * Gives layers their text names and moves whole object trees onto a layer.
 */
#include "core/prefabs/Layers.h"

#include "engine/scene/GameObject.h"

#include <cassert>

namespace tarnwell::core {

std::string_view LayerName(Layers layer) {
    switch (layer) {
        case Layers::UI:
            return "UI";
        case Layers::LevelBoundaries:
            return "LevelBoundaries";
        case Layers::Enemy:
            return "Enemy";
        case Layers::Damageable:
            return "Damageable";
        case Layers::Floor:
            return "Floor";
        case Layers::Player:
            return "Player";
        case Layers::Money:
            return "Money";
        case Layers::Resource:
            return "Resource";
        case Layers::Collectable:
            return "Collectable";
        case Layers::ModalDialog:
            return "ModalDialog";
        case Layers::Snapshot:
            return "Snapshot";
    }
    // Reached only by a number without an enumerator, such as 7 cast to Layers. With asserts
    // compiled out the caller gets an empty view.
    assert(false && "not a named layer");
    return {};
}

void SetLayersRecursively(engine::GameObject& object, Layers layer) {
    // The cast picks the int overload; without it this function would call itself forever.
    SetLayersRecursively(object, static_cast<int>(layer));
}

void SetLayersRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    // Depth first, parent before children; an object without children ends the recursion.
    for (size_t i = 0; i < object.ChildCount(); ++i) SetLayersRecursively(object.Child(i), layer);
}

}  // namespace tarnwell::core
