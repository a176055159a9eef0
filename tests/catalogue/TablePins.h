#pragma once
// Reading the catalogue for the table tests: every value is read through one place that fails
// the test with the template and the configuration key when the value is missing or of another
// type, and the records many tables share are compared field by field, so that a failure names
// the template (the scoped trace), the key and the field (the expression).

#include "CatalogueFixture.h"

#include "core/saves/WeaponInventoryItemMetaData.h"
#include "core/settings/ColliderSettings.h"
#include "core/settings/InventoryEquipSettings.h"
#include "core/settings/RigidBodySettings.h"
#include "core/settings/SnapShotSettings.h"
#include "core/settings/WieldedItemSettings.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace glm {

// Readable vectors in failure messages.
inline void PrintTo(const vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const vec4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const quat& q, std::ostream* os) {
    *os << "quat(" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}

}  // namespace glm

namespace tarnwell::catalogue::testing {

/// The value under `key`; a default T after a failure naming the template and the key when the
/// value is missing or holds another type.
template <class T>
const T& Read(const core::IPrefabConfiguration& config, core::Config key) {
    static const T missing{};
    if (!config.HoldsConfigurationOf<T>(key)) {
        ADD_FAILURE() << config.PrefabName() << " " << core::ToString(key)
                      << (config.HasConfiguration(key) ? ": of another type" : ": missing");
        return missing;
    }
    return config.GetConfigurationValue<T>(key);
}

/// As above, for the configuration the lookup finds for `name`.
template <class T>
const T& Read(const CatalogueScope& catalogue, std::string_view name, core::Config key) {
    static const T missing{};
    const core::IPrefabConfiguration* config = catalogue.provider->GetConfigFor(name);
    if (config == nullptr) {
        ADD_FAILURE() << name << ": no configuration";
        return missing;
    }
    return Read<T>(*config, key);
}

/// The keys the configuration holds.
inline std::set<core::Config> HeldKeys(const core::IPrefabConfiguration& config) {
    std::set<core::Config> held;
    for (std::int32_t i = 0; i < core::ConfigCount; ++i) {
        if (config.HasConfiguration(static_cast<core::Config>(i)))
            held.insert(static_cast<core::Config>(i));
    }
    return held;
}

/// Fails unless the configuration holds exactly these keys.
inline void ExpectKeys(const core::IPrefabConfiguration& config, const std::set<core::Config>& expected) {
    const std::set<core::Config> held = HeldKeys(config);
    for (const core::Config key : expected) {
        EXPECT_TRUE(held.contains(key)) << config.PrefabName() << " lacks " << core::ToString(key);
    }
    for (const core::Config key : held) {
        EXPECT_TRUE(expected.contains(key)) << config.PrefabName() << " holds " << core::ToString(key);
    }
}

inline void ExpectKeys(const CatalogueScope& catalogue, std::string_view name,
                       const std::set<core::Config>& expected) {
    const core::IPrefabConfiguration* config = catalogue.provider->GetConfigFor(name);
    ASSERT_NE(config, nullptr) << name;
    ExpectKeys(*config, expected);
}

struct BodyPin {
    float mass = 0;
    float drag = 0;
    float angularDrag = 0;
    bool gravity = false;
    bool kinematic = false;
    std::int32_t constraints = 0;
};

/// Interpolation none and discrete collision detection in every row of the catalogue.
inline void ExpectBody(const core::RigidBodySettings& body, const BodyPin& pin) {
    EXPECT_EQ(body.RigidBodyMass, pin.mass);
    EXPECT_EQ(body.RigidBodyDrag, pin.drag);
    EXPECT_EQ(body.RigidBodyAngularDrag, pin.angularDrag);
    EXPECT_EQ(body.RigidBodyUseGravity, pin.gravity);
    EXPECT_EQ(body.RigidBodyIsKinematic, pin.kinematic);
    EXPECT_EQ(body.RigidbodyInterpolation, 0);
    EXPECT_EQ(body.RigidBodyCollisionDetection, 0);
    EXPECT_EQ(body.RigidBodyConstraints, pin.constraints);
}

// Freeze bits of the physics engine: rotation X 16, Y 32, Z 64; position Y 4.
inline constexpr std::int32_t kAllRotationsFrozen = 16 | 32 | 64;
inline constexpr std::int32_t kRotationXZFrozen = 16 | 64;

/// The body of a pickup on the resource base: rotation frozen about X and Z only.
inline constexpr BodyPin kPickupBody{
    .mass = 3, .angularDrag = 0.5f, .gravity = true, .constraints = kRotationXZFrozen};

/// The keys of the resource base.
inline const std::set<core::Config> kResourceBaseKeys = {
    core::Config::Range, core::Config::Value, core::Config::Audio, core::Config::RidgidBodySettings,
    core::Config::SpawnVisualTimer};

/// Range, Value, Audio and SpawnVisualTimer of the resource base, Range and Value as given.
inline void ExpectResourceBase(const CatalogueScope& catalogue, std::string_view key, float range = 0,
                               std::int32_t value = 1) {
    EXPECT_EQ(Read<float>(catalogue, key, core::Config::Range), range);
    EXPECT_EQ(Read<std::int32_t>(catalogue, key, core::Config::Value), value);
    EXPECT_EQ(Read<std::int32_t>(catalogue, key, core::Config::Audio), 0);
    EXPECT_EQ(Read<float>(catalogue, key, core::Config::SpawnVisualTimer), 0.4f);
}

struct ColliderPin {
    glm::vec3 center{0};
    glm::vec3 size{0};
    float radius = 0;
    float height = 0;
    std::int32_t direction = 0;
};

inline void ExpectCollider(const core::ColliderSettings& collider, const ColliderPin& pin) {
    EXPECT_EQ(collider.ColliderCenter, pin.center);
    EXPECT_EQ(collider.Size, pin.size);
    EXPECT_EQ(collider.PhysicsMaterial, "");
    EXPECT_EQ(collider.ColliderRadius, pin.radius);
    EXPECT_EQ(collider.Height, pin.height);
    EXPECT_EQ(collider.Direction, pin.direction);
}

struct ShotPin {
    glm::vec2 size{0};
    glm::vec2 pivot{0};
    float unitPerPixeles = 600;
    glm::vec3 position{0};
    glm::vec3 scale{1};
    glm::vec3 rotation{0};
    std::string shader{};
    float cameraSize = 1;
    glm::vec3 cameraPosition{0};
    glm::vec3 cameraRotation{0};
    bool allLayers = false;
};

inline void ExpectShot(const core::SnapShotSettings& shot, const ShotPin& pin) {
    EXPECT_EQ(shot.Size, pin.size);
    EXPECT_EQ(shot.Pivot, pin.pivot);
    EXPECT_EQ(shot.UnitPerPixeles, pin.unitPerPixeles);
    EXPECT_EQ(shot.Position, pin.position);
    EXPECT_EQ(shot.Scale, pin.scale);
    EXPECT_EQ(shot.Rotation, pin.rotation);
    EXPECT_EQ(shot.Shader, pin.shader);
    EXPECT_EQ(shot.CameraSize, pin.cameraSize);
    EXPECT_EQ(shot.CameraPosition, pin.cameraPosition);
    EXPECT_EQ(shot.CameraRotation, pin.cameraRotation);
    EXPECT_EQ(shot.AllLayers, pin.allLayers);
    EXPECT_FALSE(shot.DebugMode);
    EXPECT_EQ(shot.PrefabOverride, "");
}

/// The thumbnail rotation of most items.
inline constexpr glm::vec3 kItemTurn{345.8529f, 313.8297f, 14.28433f};

/// The simple-lit shader of the render pipeline, as the thumbnail renderer names it.
inline constexpr const char* kLit = "Lit";

/// An inventory of one slot holding `item` loaded with `count` rounds of `ordnance`.
inline void ExpectOneSlot(const core::InventoryEquipSettings& inventory, const std::string& item,
                          const std::string& ordnance, std::int32_t count) {
    EXPECT_TRUE(inventory.InventoryItems.empty());
    ASSERT_EQ(inventory.Slots.size(), 1u);
    EXPECT_EQ(inventory.Slots[0]->PrefabName(), item);
    ASSERT_EQ(inventory.Slots[0]->MetaData().size(), 1u);
    const auto* loaded =
        dynamic_cast<const core::WeaponInventoryItemMetaData*>(inventory.Slots[0]->MetaData()[0].get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->PrefabName(), ordnance);
    EXPECT_EQ(loaded->OrdnanceCount(), count);
}

/// One clip list of a wielded-item table: the clip names and their common animation trigger.
struct ClipsPin {
    std::vector<std::string> clips;
    std::string trigger = "Shoot";
};

/// A wielded-item table: wield animation on, the upper-body mask, exactly these items.
inline void ExpectClipTable(const core::WieldedItemSettings& table,
                            const std::vector<std::pair<std::string, ClipsPin>>& rows) {
    EXPECT_TRUE(table.EnableWieldAnimation);
    EXPECT_EQ(table.AvatarMask, "UpperBodyAvatar");
    EXPECT_EQ(table.AnimationOverride.size(), rows.size());
    for (const auto& [item, pin] : rows) {
        const auto found = table.AnimationOverride.find(item);
        if (found == table.AnimationOverride.end()) {
            ADD_FAILURE() << "no clips for " << item;
            continue;
        }
        std::vector<std::string> names;
        for (const auto& setting : found->second) {
            names.push_back(setting.AnimationName);
            EXPECT_EQ(setting.AnimationTrigger, pin.trigger) << item << " " << setting.AnimationName;
            EXPECT_EQ(setting.SoundEffect, "") << item;
            EXPECT_TRUE(setting.Dialogs.empty()) << item;
        }
        EXPECT_EQ(names, pin.clips) << item;
    }
}

/// A map of item key to vector with exactly these rows.
inline void ExpectVectorMap(const std::map<std::string, glm::vec3>& map,
                            const std::vector<std::pair<std::string, glm::vec3>>& rows) {
    EXPECT_EQ(map.size(), rows.size());
    for (const auto& [item, value] : rows) {
        const auto found = map.find(item);
        if (found == map.end())
            ADD_FAILURE() << "no entry for " << item;
        else
            EXPECT_EQ(found->second, value) << item;
    }
}

}  // namespace tarnwell::catalogue::testing
