/*
 * Turns a damage or healing amount into a visible number. The constructor reads the template name
 * and offset once. After that, each CreateFloatText call takes an object from the pool, asks
 * BandFor for its look, writes that look into the object's FloatingText and leaves the growth to
 * the world's TweenSystem. It books the object's return to the pool in the same call, so the
 * caller has nothing to release.
 */
#include "feedback/FloatTextFactory.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SharedRandom.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "feedback/FloatingText.h"

#include <fmt/format.h>

#include <array>

namespace tarnwell::feedback {
namespace {

constexpr float kPopSeconds = 2.0f;
constexpr float kPopAmplitude = 0.1f;

// Seven significant digits and no trailing zeros: -12.5 reads "-12.5", -3 reads "-3".
std::string General(float amount) {
    return fmt::format("{:.7g}", amount);
}

}  // namespace

FloatTextFactory::FloatTextFactory(std::shared_ptr<core::IPrefabConfiguration> config,
                                   std::shared_ptr<core::IPooledGamePrefabRepository> repository,
                                   engine::World& world)
    : repository_(std::move(repository)), world_(world) {
    // Without a configuration the template name stays empty and the offset stays zero.
    if (config == nullptr)
        return;
    if (auto offset = config->ReadConfigurationValue<glm::vec3>(core::Config::Offset))
        offSet_ = *offset.Value();
    if (auto name = config->ReadConfigurationValue<std::string>(core::Config::PrefabName))
        floatText_ = *name.Value();
}

FloatTextBand FloatTextFactory::BandFor(float amount) {
    if (amount >= 0.0f)
        return {{0.0f, 1.0f, 0.0f}, " + " + General(amount) + " ", 1.0f};
    const std::string number = " " + General(amount) + " ";
    // Each lower bound belongs to its own band: -5 is still white at 0.5, -5.5 is light blue at
    // 0.7, -20 is yellow at 0.8 and -20.5 falls through to white at 1.
    if (amount >= -5.0f)
        return {{1.0f, 1.0f, 1.0f}, number, 0.5f};
    if (amount >= -10.0f)
        return {{0.62f, 0.839f, 1.0f}, number, 0.7f};
    if (amount >= -20.0f)
        return {{1.0f, 0.973f, 0.62f}, number, 0.8f};
    return {{1.0f, 1.0f, 1.0f}, number, 1.0f};
}

engine::GameObject* FloatTextFactory::CreateFloatText(float amount, const glm::vec3& position) {
    glm::vec3 jitter;
    jitter.x = engine::RandomRange(-0.5f, 0.5f);
    jitter.y = engine::RandomRange(-0.5f, 0.5f);
    jitter.z = engine::RandomRange(-0.5f, 0.5f);
    core::PooledObject* pooled = repository_->GetPrefabInstance(floatText_, position + offSet_ + jitter,
                                                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (pooled == nullptr)
        return nullptr;
    engine::GameObject* instance = &pooled->Owner();
    auto* text = instance->GetComponentInChildren<FloatingText>(true);
    if (text == nullptr)
        return instance;
    const FloatTextBand band = BandFor(amount);
    // Only red, green and blue come from the band; the alpha already there is kept.
    text->TextColor = glm::vec4(band.color, text->TextColor.a);
    text->SetText(band.text);
    engine::Transform& transform = instance->GetTransform();
    // A reused object still has the scale of its last use, so it is set to zero for the tween to
    // grow from.
    transform.SetLocalScale(glm::vec3(0.0f));
    if (auto* tweens = world_.FindModule<engine::TweenSystem>()) {
        // A number back from the pool may still be popping from its last use.
        tweens->KillAll(*instance);
        engine::TweenScale(*tweens, transform, band.scale, kPopSeconds)
            .SetEase(engine::Ease::OutElastic, kPopAmplitude);
    }
    // With the default LifeTime of 1 s this return comes halfway through the 2 s pop.
    repository_->Destroy(*pooled, text->LifeTime);
    return instance;
}

}  // namespace tarnwell::feedback
