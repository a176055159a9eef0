/*
 * Builds a fight arena over a temporary folder and lets a test send events in and look up what
 * came out. General or Hit makes a payload, with configs looked up by name, and Raise triggers it
 * on the arena's bus. Driver and Factory reach the bound services directly, without an event.
 * Effects and Numbers search the world afresh on each call, so fetch their pointers again after
 * the arena has stepped.
 */
#pragma once
// The fight arena's "Level" scene with its effects and floating text as the installers bind them,
// and what a test reads of them: the live effect objects by template name and the damage numbers.

#include "core/config/CleanName.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/feedback/IEffectsDriver.h"
#include "core/contracts/feedback/IFloatTextFactory.h"
#include "core/events/payloads/CollisionEventPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/prefabs/PooledObject.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextMesh.h"
#include "feedback/EffectsDriver.h"
#include "feedback/FloatingText.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/support/FightArena.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell_testing {

class EffectsWorld {
public:
    // Quiet has to be static, because a default argument cannot call a member that needs an
    // object. A test that wants enemies or shooting passes its own settings.
    explicit EffectsWorld(FightSettings settings = Quiet()) : arena(temp.Path(), settings) {}

    /// No enemies, and the player holds its fire (it would shoot the crates), so that only the
    /// test's own events make effects.
    static FightSettings Quiet() {
        FightSettings settings;
        settings.enemies = 0;
        settings.playerRoundCount = 0;
        return settings;
    }

    [[nodiscard]] const tarnwell::core::IPrefabConfiguration* Config(const std::string& name) const {
        return arena.Scope().Resolve<tarnwell::core::IPrefabConfigurationProvider>()->GetConfigFor(name);
    }
    // The cast to a reference throws std::bad_cast if the scope binds another IEffectsDriver, so a
    // wrong binding ends the test at once.
    [[nodiscard]] tarnwell::feedback::EffectsDriver& Driver() const {
        return dynamic_cast<tarnwell::feedback::EffectsDriver&>(
            *arena.Scope().Resolve<tarnwell::core::IEffectsDriver>());
    }
    [[nodiscard]] tarnwell::core::IFloatTextFactory& Factory() const {
        return *arena.Scope().Resolve<tarnwell::core::IFloatTextFactory>();
    }

    /// The effect objects of that template that are on now.
    [[nodiscard]] std::vector<engine::GameObject*> Effects(const std::string& name) const {
        std::vector<engine::GameObject*> found;
        for (auto* pooled : arena.world.FindObjectsOfType<tarnwell::core::PooledObject>()) {
            engine::GameObject& object = pooled->Owner();
            // A pooled object can be switched off and still exist, so being found is not enough to
            // count. The cleaned name must equal the given one exactly; a part of it does not
            // match.
            if (object.ActiveInHierarchy() && tarnwell::core::GetCleanName(&object) == name)
                found.push_back(&object);
        }
        return found;
    }
    /// The damage numbers alive now.
    [[nodiscard]] std::vector<tarnwell::feedback::FloatingText*> Numbers() const {
        return arena.world.FindObjectsOfType<tarnwell::feedback::FloatingText>();
    }
    [[nodiscard]] static std::string TextOf(const tarnwell::feedback::FloatingText& number) {
        return number.TextMesh() != nullptr ? number.TextMesh()->GetText() : std::string();
    }

    void Raise(tarnwell::core::EventType kind, tarnwell::core::EventPayloadPtr payload) {
        arena.Bus().TriggerEvent(kind, std::move(payload));
    }
    static tarnwell::core::EventPayloadPtr General(engine::GameObject* subject,
                                                   const tarnwell::core::IPrefabConfiguration* config,
                                                   engine::GameObject* parent = nullptr) {
        return std::make_shared<tarnwell::core::GameObjectEventPayload>(subject, config, std::any(), nullptr,
                                                                        parent);
    }
    static tarnwell::core::EventPayloadPtr Hit(engine::GameObject* struck, engine::GameObject* hitting,
                                               const tarnwell::core::IPrefabConfiguration* struckConfig,
                                               const tarnwell::core::IPrefabConfiguration* hittingConfig,
                                               glm::vec3 point, float damage = 0.0f,
                                               engine::Component* initiatedBy = nullptr) {
        // The objects go in struck first but the configs hitting first, the reverse of this
        // helper's parameters. Both configs have the same type, so a swap would compile unnoticed.
        return std::make_shared<tarnwell::core::CollisionEventPayload>(
            struck, hitting, point, glm::vec3(0, 0, -1), hittingConfig, struckConfig,
            engine::Handle<engine::Component>(initiatedBy), nullptr, damage);
    }

    // Must stay above arena: members are built in this order and arena takes this folder's path.
    // On destruction the arena goes first, while the folder object still exists.
    testing_io::TempFolder temp;
    FightArena arena;
};

}  // namespace tarnwell_testing
