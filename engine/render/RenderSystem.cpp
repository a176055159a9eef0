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
#include <limits>
#include <numeric>
#include <tuple>

namespace engine {
namespace {

// How much the matrix stretches its longest axis.
float LargestScale(const glm::mat4& model) {
    const float squared = std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                    glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                    glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))});
    return std::sqrt(squared);
}

}  // namespace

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
    for (Camera* camera : sortedCameras_) {
        if (!camera->DrawnWithInterface())
            RenderCamera(*camera);
    }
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
    // Pixels a world unit covers: at distance 1 in perspective, anywhere orthographic.
    const float unitPixels =
        camera.ProjectionMatrix()[1][1] * 0.5f * static_cast<float>(camera.PixelHeight());
    const bool perspective = !camera.Orthographic();
    for (const std::uint32_t index : order) {
        const Renderer* r = renderers_[index];
        if (!camera.Sees(*r, frustum))
            continue;
        const glm::mat4& model = r->GetTransform().LocalToWorldMatrix();
        const Bounds& bounds = r->DrawnMesh()->GetBounds();
        const glm::vec3 center = glm::vec3(model * glm::vec4(bounds.center, 1.0f));
        const float depth = glm::dot(center - eye, forward);
        // Scaled by the nearest the mesh can come, so its near side keeps its detail.
        const float scale = LargestScale(model);
        const float nearest = depth - scale * glm::length(bounds.extents);
        const float pixels = !perspective     ? unitPixels * scale
                             : nearest > 0.0f ? unitPixels * scale / nearest
                                              : std::numeric_limits<float>::infinity();
        const Mesh* mesh = &Mesh::DetailFor(*r->DrawnMesh(), pixels);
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
    // A stable merge sort over kept storage: std::stable_sort takes its buffer from the heap on
    // every call, and a camera cut or a second camera comes here every frame.
    const size_t n = items_.size();
    sortScratch_.resize(n);
    std::vector<DrawItem>* from = &items_;
    std::vector<DrawItem>* to = &sortScratch_;
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            std::merge(from->begin() + static_cast<std::ptrdiff_t>(lo),
                       from->begin() + static_cast<std::ptrdiff_t>(mid),
                       from->begin() + static_cast<std::ptrdiff_t>(mid),
                       from->begin() + static_cast<std::ptrdiff_t>(hi),
                       to->begin() + static_cast<std::ptrdiff_t>(lo), before);
        }
        std::swap(from, to);
    }
    if (from != &items_)
        std::copy(from->begin(), from->end(), items_.begin());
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
    // A camera that carries its own light (a model shown on a screen) is lit by it alone.
    const Light* own = camera.Owner().GetComponentInChildren<Light>();
    if (const Light* light = own != nullptr && own->IsActiveAndEnabled() ? own : LightFor(scene, world)) {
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
    const Material* sky = clear == CameraClearFlags::Skybox && settings.skybox ? &*settings.skybox : nullptr;

    const Transform& t = camera.GetTransform();
    CollectDrawItems(camera, t.Position(), t.Forward());
    const int callsBefore = device_->DrawCount();
    DrawItems(parameters, sky);
    lastDrawCount_ = static_cast<int>(items_.size());
    lastDrawCallCount_ = device_->DrawCount() - callsBefore;
}

bool RenderSystem::Batchable(const DrawItem& item) {
    return item.queue == kGeometryQueue && !item.material->IsTransparent() &&
           Shader::Instanced(item.material->GetShader()) != nullptr;
}

void RenderSystem::BatchDrawItems() {
    // Copies of a mesh together, the groups in the order of their nearest copy; within a group,
    // nearest first as sorted. A counting sort over the few groups: each item's texture is looked up
    // once, not in every comparison.
    groups_.clear();
    groupOf_.clear();
    size_t last = 0;
    for (std::uint32_t i = 0; i < items_.size(); ++i) {
        const DrawItem& d = items_[i];
        if (!Batchable(d))
            continue;
        const BatchKey key{d.mesh, d.subMesh, &d.material->GetShader(), d.material->MainTexture().get()};
        if (last >= groups_.size() || !(groups_[last].key == key)) {
            last = 0;
            while (last < groups_.size() && !(groups_[last].key == key)) ++last;
            if (last == groups_.size())
                groups_.push_back({key, 0});
        }
        ++groups_[last].count;
        groupOf_.emplace_back(i, static_cast<std::uint32_t>(last));
    }
    size_t start = 0;
    for (Group& group : groups_) start += std::exchange(group.count, start);
    batchable_.resize(groupOf_.size());
    for (const auto& [item, group] : groupOf_) batchable_[groups_[group].count++] = item;

    batches_.clear();
    instances_.clear();
    size_t at = 0;
    for (const Group& group : groups_) {
        const DrawItem& head = items_[batchable_[at]];
        Batch batch{head.mesh, head.material, head.subMesh, instances_.size(), 0};
        for (; at < group.count; ++at) {
            const DrawItem& d = items_[batchable_[at]];
            instances_.push_back(
                {*d.model, d.material->Color(), glm::transpose(glm::inverse(glm::mat3(*d.model)))});
            ++batch.count;
        }
        batches_.push_back(batch);
    }
    device_->UploadInstances(GraphicsDevice::InstanceSlot::Camera, instances_);
}

// A mesh drawn once goes the plain way, with its own material whole.
void RenderSystem::DrawBatches(DrawParameters& parameters) {
    for (const Batch& batch : batches_) {
        if (batch.count == 1) {
            parameters.model = instances_[batch.first].model;
            device_->DrawMesh(*batch.mesh, batch.subMesh, *batch.material, parameters);
            continue;
        }
        device_->DrawMeshInstanced(*batch.mesh, batch.subMesh, *batch.material, parameters,
                                   GraphicsDevice::InstanceSlot::Camera, batch.first,
                                   std::span(instances_).subspan(batch.first, batch.count));
    }
}

// The queues in order; the opaque geometry of one mesh goes in one call where the geometry queue
// begins (the depth test orders it). The sky follows the opaque geometry, so that only the pixels
// it shows are shaded, and comes before anything blended over it.
void RenderSystem::DrawItems(DrawParameters& parameters, const Material* sky) {
    BatchDrawItems();
    const auto drawSky = [&] {
        if (sky != nullptr)
            device_->DrawSky(*sky, glm::inverse(parameters.viewProjection));
        sky = nullptr;
    };
    bool batched = false;
    for (const DrawItem& item : items_) {
        if (item.queue >= kTransparentQueue || item.material->IsTransparent())
            drawSky();
        if (Batchable(item)) {
            if (!batched)
                DrawBatches(parameters);
            batched = true;
            continue;
        }
        parameters.model = *item.model;
        device_->DrawMesh(*item.mesh, item.subMesh, *item.material, parameters);
    }
    drawSky();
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
    // Only casters whose shadow can fall into the view: the box swept along the light through the
    // whole depth of the map meets the camera's frustum. Widened by the texels the filtered look-ups
    // reach beside a pixel's own, so that no texel a visible pixel reads loses its caster.
    const Frustum& view = camera.ViewFrustum();
    const glm::vec3 sweep = direction * (back + 2.0f * radius);
    const glm::vec3 lookUpReach(2.0f * texel);
    shadowItems_.clear();
    for (const Renderer* r : renderers_) {
        if (!r->CastShadows() || (camera.CullingMask() & (1u << r->Owner().Layer())) == 0)
            continue;
        if (r->DrawnMesh() == nullptr)
            continue;
        const Bounds bounds = r->WorldBounds();
        if (!frustum.Intersects(bounds) ||
            !view.IntersectsSwept({bounds.center, bounds.extents + lookUpReach}, sweep))
            continue;
        const glm::mat4& model = r->GetTransform().LocalToWorldMatrix();
        const Mesh* mesh = &Mesh::DetailFor(*r->DrawnMesh(), LargestScale(model) / texel);
        const auto& materials = r->Materials();
        for (int sub = 0; sub < mesh->SubMeshCount(); ++sub) {
            const Material& m = materials[std::min(static_cast<size_t>(sub), materials.size() - 1)];
            const ShaderKind kind = m.GetShader().Kind();
            if (m.RenderQueue() >= kTransparentQueue ||
                (kind != ShaderKind::Lit && kind != ShaderKind::Unlit))
                continue;
            shadowItems_.push_back({mesh, &model, sub});
        }
    }
    lastShadowCasterCount_ = static_cast<int>(shadowItems_.size());
    DrawShadowCasters(lightViewProjection);
    device_->EndShadowPass();
    // Clip space (-1..1) to the map's texture space (0..1), depth included.
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return toTexture * lightViewProjection;
}

// Casters of one sub-mesh in one call; depth alone, so their order does not matter.
void RenderSystem::DrawShadowCasters(const glm::mat4& lightViewProjection) {
    std::sort(shadowItems_.begin(), shadowItems_.end(), [](const ShadowItem& a, const ShadowItem& b) {
        return std::tie(a.mesh, a.subMesh, a.model) < std::tie(b.mesh, b.subMesh, b.model);
    });
    instances_.clear();
    for (const ShadowItem& item : shadowItems_)
        instances_.push_back({*item.model, glm::vec4(1.0f), glm::mat3(1.0f)});
    device_->UploadInstances(GraphicsDevice::InstanceSlot::Shadow, instances_);
    for (size_t at = 0; at < shadowItems_.size();) {
        const size_t first = at;
        const ShadowItem& head = shadowItems_[at];
        while (at < shadowItems_.size() && shadowItems_[at].mesh == head.mesh &&
               shadowItems_[at].subMesh == head.subMesh)
            ++at;
        device_->DrawShadowCastersInstanced(*head.mesh, head.subMesh, lightViewProjection,
                                            GraphicsDevice::InstanceSlot::Shadow, first,
                                            std::span(instances_).subspan(first, at - first));
    }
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
