#pragma once
// The general payload: something happened to or by a scene object. The references are not owned:
// objects belong to their scene (and read as none once destroyed), configurations to the
// application.

#include "core/config/IPrefabConfiguration.h"
#include "core/events/IEventPayload.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <any>
#include <utility>

namespace tarnwell::core {

class GameObjectEventPayload final : public IEventPayload {
public:
    /// Any argument may be none.
    GameObjectEventPayload(engine::Handle<engine::GameObject> gameObject, const IPrefabConfiguration* config,
                           std::any payloadContent, engine::Handle<engine::Component> initiatedBy,
                           engine::Handle<engine::GameObject> parent)
        : initiatedBy_(std::move(initiatedBy)),
          Parent(std::move(parent)),
          GameObject(std::move(gameObject)),
          Config(config),
          PayloadContext(std::move(payloadContent)) {}

    /// The component that raised the event.
    [[nodiscard]] const engine::Handle<engine::Component>& InitiatedBy() const { return initiatedBy_; }

private:
    engine::Handle<engine::Component> initiatedBy_;

public:
    /// A second object the event concerns (the collector of an item, say).
    engine::Handle<engine::GameObject> Parent;
    /// The subject: the object that died, was hit, fired, spawned or dropped.
    engine::Handle<engine::GameObject> GameObject;
    const IPrefabConfiguration* Config = nullptr;
    /// An event-specific extra value (a drop context, the wielder of a fired weapon, ...).
    std::any PayloadContext;
};

}  // namespace tarnwell::core
