/*
 * Keeps lists of the enabled particle systems and renderers, which add and remove themselves, and
 * drives them once per frame. While the systems step, their collisions only pile up in a queue;
 * the queue is emptied after the loop, so handlers cannot change the list of systems while it is
 * being walked. Renderers rebuild last and therefore see what the handlers changed. The lists hold
 * raw pointers, so a component has to be removed before it is destroyed.
 */
#include "engine/fx/FxSystem.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/fx/PhysicsParticleQuery.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kDotSize = 32;

// Builds a white square whose alpha fades from the middle to nothing at the rim.
std::shared_ptr<Texture> MakeSoftDot() {
    auto dot = std::make_shared<Texture>(kDotSize, kDotSize);
    dot->SetName("ParticleDot");
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            // Maps pixel centres into -1..1, symmetric about the middle: column 0 gives -0.96875
            // and column 31 gives 0.96875.
            const float dx = (static_cast<float>(x) + 0.5f) / kDotSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDotSize * 2.0f - 1.0f;
            // The clamp keeps the corners, which lie farther than 1 from the middle, at zero. The
            // alpha below is a smoothstep of this value: halfway out, 0.5 gives 0.25 * 2 = 0.5,
            // stored as 127.
            const float fall = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            dot->SetPixel(x, y,
                          {255, 255, 255, static_cast<std::uint8_t>(255.0f * fall * fall * (3 - 2 * fall))});
        }
    }
    dot->Apply();
    return dot;
}

// Keeps a repeated Add from making an item run twice per frame.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end())
        list.push_back(&item);
}

}  // namespace

FxSystem::FxSystem() : dot_(MakeSoftDot()) {}
FxSystem::~FxSystem() = default;

void FxSystem::RegisterPhases(PhaseSlots& slots) {
    // The callback captures this object, which must still exist whenever the phase runs.
    slots.Add(FramePhase::PostAnimation,
              [this](World& world) { Update(world, world.GetClock().DeltaTime()); });
}

void FxSystem::Add(ParticleSystem& system) {
    AddOnce(systems_, system);
}
void FxSystem::Remove(ParticleSystem& system) {
    std::erase(systems_, &system);
}
void FxSystem::Add(ParticleSystemRenderer& renderer) {
    AddOnce(renderers_, renderer);
}
void FxSystem::Remove(ParticleSystemRenderer& renderer) {
    std::erase(renderers_, &renderer);
}

void FxSystem::QueueHit(GameObject& hit, GameObject& emitter) {
    hits_.push_back({&hit, &emitter});
}

// A query set from outside wins. Otherwise a physics-backed one is built on the first frame that
// finds a PhysicsWorld and is then reused; until then the result is null and particles pass
// through everything.
const ParticleCollisionQuery* FxSystem::Query(World& world) {
    if (query_ != nullptr)
        return query_;
    if (physicsQuery_ == nullptr) {
        if (const auto* physics = world.FindModule<PhysicsWorld>())
            physicsQuery_ = std::make_unique<PhysicsParticleQuery>(*physics);
    }
    return physicsQuery_.get();
}

void FxSystem::Update(World& world, float deltaSeconds) {
    // Stepping runs no game code (a finished system's destruction waits for the frame's end).
    const ParticleCollisionQuery* query = Query(world);
    for (ParticleSystem* system : systems_) {
        if (system->IsActiveAndEnabled())
            system->Simulate(deltaSeconds, query, this);
    }
    Deliver();
    // Without any camera the quads lie in the world's XY plane.
    glm::vec3 right(1, 0, 0);
    glm::vec3 up(0, 1, 0);
    if (const auto* render = world.FindModule<RenderSystem>()) {
        const Camera* camera = render->MainCamera();
        if (camera == nullptr && !render->Cameras().empty())
            camera = render->Cameras().front();
        if (camera != nullptr) {
            right = camera->GetTransform().Right();
            up = camera->GetTransform().Up();
        }
    }
    for (ParticleSystemRenderer* renderer : renderers_) {
        if (renderer->IsActiveAndEnabled())
            renderer->Rebuild(right, up);
    }
}

void FxSystem::Deliver() {
    // Handlers may emit, destroy or queue more; what they queue waits for the next frame.
    const size_t count = hits_.size();
    // Indexing is deliberate: a handler that queues a hit may make the vector reallocate, which
    // would invalidate iterators and references.
    for (size_t i = 0; i < count; ++i) {
        GameObject* hit = hits_[i].hit.Get();
        GameObject* emitter = hits_[i].emitter.Get();
        if (hit == nullptr || emitter == nullptr)
            continue;
        // The component count is read again on each pass because a handler may change it.
        for (size_t c = 0; c < hit->ComponentCount(); ++c) {
            Component& component = hit->ComponentAt(c);
            if (component.Alive() && component.IsActiveAndEnabled())
                component.OnParticleCollision(*emitter);
        }
    }
    // Only the hits counted at the start go: if 3 were waiting and a handler queued 1 more, that
    // one moves to the front.
    hits_.erase(hits_.begin(), hits_.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace engine
