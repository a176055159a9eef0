#include "engine/render/RenderSystem.h"

#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>

namespace engine {

RenderSystem::RenderSystem(GraphicsDevice* device, glm::ivec2 headlessScreenSize)
    : device_(device), headlessScreen_(headlessScreenSize) {}

RenderSystem::~RenderSystem() {
    // Components that outlive the system (objects of a world torn down after its modules)
    // must not call back into it.
    for (Camera* c : cameras_) c->system_ = nullptr, c->systemIndex_ = -1;
    for (Renderer* r : renderers_) r->system_ = nullptr, r->systemIndex_ = -1;
    for (Light* l : lights_) l->system_ = nullptr, l->systemIndex_ = -1;
}

template <class T>
void RenderSystem::AddTo(std::vector<T*>& list, T& item) {
    if (item.system_ == this)
        return;
    assert(item.system_ == nullptr && "listed with another render system");
    item.system_ = this;
    item.systemIndex_ = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void RenderSystem::RemoveFrom(std::vector<T*>& list, T& item) {
    if (item.system_ != this)
        return;
    const auto index = static_cast<size_t>(item.systemIndex_);
    assert(index < list.size() && list[index] == &item);
    // Keep the order of what stays (cameras of equal depth draw in the order they came).
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    for (size_t i = index; i < list.size(); ++i) list[i]->systemIndex_ = static_cast<int>(i);
    item.system_ = nullptr;
    item.systemIndex_ = -1;
}

void RenderSystem::Add(Camera& camera) {
    AddTo(cameras_, camera);
}
void RenderSystem::Remove(Camera& camera) {
    RemoveFrom(cameras_, camera);
}
void RenderSystem::Add(Renderer& renderer) {
    if (renderer.system_ == this)
        return;
    AddTo(renderers_, renderer);
    const auto added = static_cast<std::uint32_t>(renderer.systemIndex_);
    // A camera's remembered order takes the newcomer last; the next sort puts it in its place.
    KeepDrawOrders([added](std::vector<std::uint32_t>& order) { order.push_back(added); });
}
void RenderSystem::Remove(Renderer& renderer) {
    if (renderer.system_ != this)
        return;
    // The last renderer takes the place of the one that goes: no shifting of the list, and the
    // cameras' remembered orders stay good with the one index renamed.
    const auto gone = static_cast<std::uint32_t>(renderer.systemIndex_);
    const auto last = static_cast<std::uint32_t>(renderers_.size() - 1);
    assert(renderers_[gone] == &renderer);
    renderers_[gone] = renderers_[last];
    renderers_[gone]->systemIndex_ = static_cast<int>(gone);
    renderers_.pop_back();
    renderer.system_ = nullptr;
    renderer.systemIndex_ = -1;
    KeepDrawOrders([gone, last](std::vector<std::uint32_t>& order) {
        std::erase(order, gone);
        if (gone != last)
            std::ranges::replace(order, last, gone);
    });
}

template <class Change>
void RenderSystem::KeepDrawOrders(const Change& change) {
    const std::uint64_t before = rendererVersion_++;
    for (Camera* camera : cameras_) {
        if (camera->drawOrderVersion_ != before)
            continue;
        change(camera->drawOrder_);
        camera->drawOrderVersion_ = rendererVersion_;
    }
}
void RenderSystem::Add(Light& light) {
    AddTo(lights_, light);
}
void RenderSystem::Remove(Light& light) {
    RemoveFrom(lights_, light);
}

glm::ivec2 RenderSystem::ScreenSize() const {
    return device_ != nullptr ? device_->DrawableSize() : headlessScreen_;
}

RenderSettings& RenderSystem::SettingsFor(const Scene& scene) {
    for (auto& [owner, settings] : settings_) {
        if (owner == &scene)
            return settings;
    }
    return settings_.emplace_back(&scene, RenderSettings{}).second;
}

void RenderSystem::SceneUnloading(Scene& scene) {
    std::erase_if(settings_, [&](const auto& entry) { return entry.first == &scene; });
}

const RenderSettings& RenderSystem::SettingsForCamera(const Scene& scene, const World& world) const {
    const Scene* active = world.ActiveScene();
    for (const Scene* candidate : {&scene, active}) {
        for (const auto& [owner, settings] : settings_) {
            if (owner == candidate)
                return settings;
        }
    }
    return defaultSettings_;
}

const Light* RenderSystem::LightFor(const Scene& scene, const World& world) const {
    const Scene* active = world.ActiveScene();
    for (const Scene* candidate : {&scene, active}) {
        for (const Light* light : lights_) {
            if (&light->Owner().GetScene() == candidate)
                return light;
        }
    }
    return nullptr;
}

Camera* RenderSystem::MainCamera() const {
    for (Camera* camera : cameras_) {
        if (camera->Owner().CompareTag("MainCamera"))
            return camera;
    }
    return nullptr;
}

bool RenderSystem::IsVisible(const Renderer& renderer) const {
    if (renderer.system_ != this)
        return false;
    return std::any_of(cameras_.begin(), cameras_.end(), [&](const Camera* c) { return c->Sees(renderer); });
}

void RenderSystem::Render(World& world) {
    if (device_ == nullptr || !device_->Presentable())
        return;
    // The screen starts black each frame, so a scene without a camera shows black, not garbage.
    device_->BindTarget(nullptr);
    device_->Clear(true, true, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    sortedCameras_.assign(cameras_.begin(), cameras_.end());
    // Insertion sort: stable, allocation-free, and there are only a few cameras.
    for (size_t i = 1; i < sortedCameras_.size(); ++i) {
        Camera* c = sortedCameras_[i];
        size_t j = i;
        for (; j > 0 && sortedCameras_[j - 1]->Depth() > c->Depth(); --j)
            sortedCameras_[j] = sortedCameras_[j - 1];
        sortedCameras_[j] = c;
    }
    for (Camera* camera : sortedCameras_) RenderCamera(*camera);
}

void RenderSystem::CollectDrawItems(Camera& camera, const glm::vec3& eye, const glm::vec3& forward) {
    items_.clear();
    std::vector<std::uint32_t>& order = camera.drawOrder_;
    const bool known = camera.drawOrderVersion_ == rendererVersion_ && order.size() == renderers_.size();
    if (!known) {
        order.resize(renderers_.size());
        std::iota(order.begin(), order.end(), 0u);
    }
    const Frustum frustum = camera.ViewFrustum();
    for (const std::uint32_t index : order) {
        const Renderer* r = renderers_[index];
        if (!camera.Sees(*r, frustum))
            continue;
        const Mesh* mesh = r->DrawnMesh();
        const glm::mat4& model = r->GetTransform().LocalToWorldMatrix();
        const glm::vec3 center = glm::vec3(model * glm::vec4(mesh->GetBounds().center, 1.0f));
        const float depth = glm::dot(center - eye, forward);
        const auto& materials = r->Materials();
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            const Material& m = materials[std::min(static_cast<size_t>(s), materials.size() - 1)];
            items_.push_back({mesh, &m, &model, depth, s, m.RenderQueue(), r->sortingOrder_, index});
        }
    }
    SortDrawItems(known);
    RememberDrawOrder(camera);
}

namespace {

template <class Item>
bool DrawsBefore(const Item& a, const Item& b) {
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.queue < kTransparentQueue)
        return a.depth < b.depth;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder;
    return a.depth > b.depth;
}

}  // namespace

void RenderSystem::SortDrawItems(bool nearlySorted) {
    const auto before = [](const DrawItem& a, const DrawItem& b) { return DrawsBefore(a, b); };
    if (nearlySorted) {
        // Insertion sort over last frame's order: linear when little moved; past a few moves per
        // item (a camera cut) the general sort finishes the job.
        size_t moves = 0;
        const size_t budget = 4 * items_.size() + 16;
        for (size_t i = 1; i < items_.size(); ++i) {
            const DrawItem item = items_[i];
            size_t j = i;
            for (; j > 0 && before(item, items_[j - 1]); --j) items_[j] = items_[j - 1];
            items_[j] = item;
            moves += i - j;
            if (moves > budget)
                break;
        }
        if (moves <= budget)
            return;
    }
    std::stable_sort(items_.begin(), items_.end(), before);
}

void RenderSystem::RememberDrawOrder(Camera& camera) {
    // Drawn renderers in the order drawn, then the culled ones in their old order.
    order_.clear();
    ordered_.assign(renderers_.size(), false);
    for (const DrawItem& item : items_) {
        if (!ordered_[item.renderer]) {
            ordered_[item.renderer] = true;
            order_.push_back(item.renderer);
        }
    }
    for (const std::uint32_t index : camera.drawOrder_) {
        if (!ordered_[index])
            order_.push_back(index);
    }
    camera.drawOrder_.swap(order_);
    camera.drawOrderVersion_ = rendererVersion_;
}

void RenderSystem::DrawOver(const glm::mat4& viewProjection, const glm::mat4& toView,
                            std::span<Renderer* const> renderers) {
    if (device_ == nullptr || renderers.empty())
        return;
    // The interface's own light, from the viewer's upper left: the scene's light lies in the world,
    // not in the view these objects are drawn in.
    DrawParameters parameters;
    parameters.viewProjection = viewProjection;
    parameters.lightDirection = glm::normalize(glm::vec3(0.35f, -0.45f, 1.0f));
    parameters.lightColor = glm::vec3(0.9f);
    parameters.ambient = glm::vec3(0.4f);
    device_->Clear(false, true, glm::vec4(0.0f));
    overItems_.clear();
    overModels_.clear();
    overModels_.reserve(renderers.size());
    for (std::uint32_t i = 0; i < renderers.size(); ++i) {
        const Renderer* r = renderers[i];
        if (!r->IsActiveAndEnabled() || r->DrawnMesh() == nullptr)
            continue;
        overModels_.push_back(toView * r->GetTransform().LocalToWorldMatrix());
        // The view looks along +z, so depth is the z of the view.
        const Mesh* mesh = r->DrawnMesh();
        const glm::mat4& model = overModels_.back();
        const float depth = (model * glm::vec4(mesh->GetBounds().center, 1.0f)).z;
        const auto& materials = r->Materials();
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            const Material& m = materials[std::min(static_cast<size_t>(s), materials.size() - 1)];
            overItems_.push_back({mesh, &m, &model, depth, s, m.RenderQueue(), r->sortingOrder_, i});
        }
    }
    // Ties keep the order given, without the scratch buffer of a stable sort.
    std::sort(overItems_.begin(), overItems_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (DrawsBefore(a, b) || DrawsBefore(b, a))
            return DrawsBefore(a, b);
        return a.renderer != b.renderer ? a.renderer < b.renderer : a.subMesh < b.subMesh;
    });
    for (const DrawItem& item : overItems_) {
        parameters.model = *item.model;
        device_->DrawMesh(*item.mesh, item.subMesh, *item.material, parameters);
    }
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (device_ == nullptr)
        return;
    World& world = camera.GetWorld();
    const Scene& scene = camera.Owner().GetScene();
    const RenderSettings& settings = SettingsForCamera(scene, world);

    const glm::mat4 viewProjection = camera.ViewProjection();
    DrawParameters parameters;
    parameters.viewProjection = viewProjection;
    parameters.ambient = glm::vec3(settings.ambientLight);
    lastShadowCasterCount_ = 0;
    if (const Light* light = LightFor(scene, world)) {
        parameters.lightDirection = light->Direction();
        parameters.lightColor = glm::vec3(light->Color()) * light->Intensity();
        // The map is drawn into its own target, so before the camera's target is bound.
        if (DrawsShadows(camera)) {
            parameters.shadowViewProjection = DrawShadowMap(camera, *light);
            parameters.shadowStrength = shadows_.strength;
        }
    }

    device_->BindTarget(camera.TargetTexture().get());
    const CameraClearFlags clear = camera.ClearFlags();
    device_->Clear(clear == CameraClearFlags::Skybox || clear == CameraClearFlags::SolidColor,
                   clear != CameraClearFlags::Nothing, camera.BackgroundColor());
    if (clear == CameraClearFlags::Skybox && settings.skybox)
        device_->DrawSky(*settings.skybox, glm::inverse(viewProjection));

    const Transform& t = camera.GetTransform();
    CollectDrawItems(camera, t.Position(), t.Forward());
    for (const DrawItem& item : items_) {
        parameters.model = *item.model;
        device_->DrawMesh(*item.mesh, item.subMesh, *item.material, parameters);
    }
    lastDrawCount_ = static_cast<int>(items_.size());
}

bool RenderSystem::DrawsShadows(const Camera& camera) const {
    return device_ != nullptr && shadows_.enabled && camera.Shadows() && !camera.Orthographic() &&
           quality_.Level() >= shadows_.minimumQualityLevel;
}

glm::mat4 RenderSystem::DrawShadowMap(const Camera& camera, const Light& light) {
    // A sphere around the part of the view that gets shadows, seen by the light as a square: the
    // map's texels keep their size and direction as the camera turns, and the square moves in whole
    // texels, so shadow edges do not crawl as the camera follows.
    const Transform& eye = camera.GetTransform();
    const float reach = std::min(shadows_.distance, camera.FarClipPlane());
    const float halfHeight = reach * std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    const float halfWidth = halfHeight * camera.Aspect();
    const float middle = 0.5f * (camera.NearClipPlane() + reach);
    const glm::vec3 centre = eye.Position() + eye.Forward() * middle;
    const float radius = glm::length(glm::vec3(halfWidth, halfHeight, reach - middle));

    const glm::vec3 direction = glm::normalize(light.Direction());
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Casters up to a radius behind the sphere (the skyline's towers) still reach into it.
    const float back = 2.0f * radius;
    glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), direction, up);
    const float texel = 2.0f * radius / static_cast<float>(shadows_.resolution);
    glm::vec3 origin = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    origin = glm::vec3(glm::floor(glm::vec2(origin) / texel) * texel, origin.z);
    const glm::mat4 projection = glm::orthoLH_NO(origin.x - radius, origin.x + radius, origin.y - radius,
                                                 origin.y + radius, origin.z - back, origin.z + radius);
    const glm::mat4 lightViewProjection = projection * lightView;

    device_->BeginShadowPass(shadows_.resolution);
    const Frustum frustum(lightViewProjection);
    for (const Renderer* r : renderers_) {
        if (!r->CastShadows() || (camera.CullingMask() & (1u << r->Owner().Layer())) == 0)
            continue;
        const Mesh* mesh = r->DrawnMesh();
        if (mesh == nullptr || !frustum.Intersects(r->WorldBounds()))
            continue;
        const glm::mat4 mvp = lightViewProjection * r->GetTransform().LocalToWorldMatrix();
        const auto& materials = r->Materials();
        for (int sub = 0; sub < mesh->SubMeshCount(); ++sub) {
            const Material& m = materials[std::min(static_cast<size_t>(sub), materials.size() - 1)];
            const ShaderKind kind = m.GetShader().Kind();
            if (m.RenderQueue() >= kTransparentQueue ||
                (kind != ShaderKind::Lit && kind != ShaderKind::Unlit))
                continue;
            device_->DrawShadowCaster(*mesh, sub, mvp);
            ++lastShadowCasterCount_;
        }
    }
    device_->EndShadowPass();
    // Clip space (-1..1) to the map's texture space (0..1), depth included.
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return toTexture * lightViewProjection;
}

std::shared_ptr<RenderTexture> RenderSystem::GetTemporary(int width, int height, int depthBits) {
    for (PooledTexture& p : pool_) {
        const RenderTexture& t = *p.texture;
        if (!p.inUse && t.Width() == width && t.Height() == height && t.DepthBits() == depthBits) {
            p.inUse = true;
            return p.texture;
        }
    }
    pool_.push_back({std::make_shared<RenderTexture>(width, height, depthBits), true});
    return pool_.back().texture;
}

void RenderSystem::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    for (PooledTexture& p : pool_) {
        if (p.texture == texture) {
            p.inUse = false;
            return;
        }
    }
    assert(texture == nullptr && "released a render texture that is not from the pool");
}

void RenderSystem::ReadPixels(Texture& into, const RectInt& source, int destX, int destY) {
    const glm::ivec2 targetSize = active_ ? glm::ivec2(active_->Width(), active_->Height()) : ScreenSize();
    // Clip the source to the target and the destination to the texture.
    RectInt r = source;
    if (r.x < 0)
        destX -= r.x, r.width += r.x, r.x = 0;
    if (r.y < 0)
        destY -= r.y, r.height += r.y, r.y = 0;
    if (destX < 0)
        r.x -= destX, r.width += destX, destX = 0;
    if (destY < 0)
        r.y -= destY, r.height += destY, destY = 0;
    r.width = std::min({r.width, targetSize.x - r.x, into.Width() - destX});
    r.height = std::min({r.height, targetSize.y - r.y, into.Height() - destY});
    if (r.width <= 0 || r.height <= 0)
        return;

    if (device_ != nullptr) {
        device_->BindTarget(active_.get());
        device_->ReadPixels(r, readBack_);
    } else {
        readBack_.assign(static_cast<size_t>(r.width) * static_cast<size_t>(r.height), glm::u8vec4(0));
    }
    auto pixels = into.MutablePixels();
    for (int row = 0; row < r.height; ++row) {
        const auto* from = &readBack_[static_cast<size_t>(row) * static_cast<size_t>(r.width)];
        std::copy(from, from + r.width,
                  &pixels[static_cast<size_t>(destY + row) * static_cast<size_t>(into.Width()) +
                          static_cast<size_t>(destX)]);
    }
}

}  // namespace engine
