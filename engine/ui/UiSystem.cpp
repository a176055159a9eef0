// Canvases keep one frame record each (nodes, geometry, materials), so a steady interface reuses
// the same buffers every frame. Nodes are collected in draw order (parents before children,
// siblings in order); pointers test them in reverse, top-most first.

#include "engine/ui/UiSystem.h"

#include "engine/assets/AssetStore.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::filesystem::path FontFolder(const UiSettings& settings) {
    return settings.fontFolder.empty() ? AssetStore::DefaultRoot() / "Fonts" : settings.fontFolder;
}

// Climbs from an object through its ancestors and returns the first that has a live, enabled
// component of type I, with that component in handler. Within one object the component order
// decides. Without a match, or when from is null, it returns null and leaves handler untouched, so
// callers start it at null.
template <class I>
GameObject* FindUp(GameObject* from, I** handler) {
    for (GameObject* o = from; o != nullptr; o = o->Parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if (!c.Alive() || !c.IsActiveAndEnabled())
                continue;
            if (auto* h = dynamic_cast<I*>(&c)) {
                if (handler != nullptr)
                    *handler = h;
                return o;
            }
        }
    }
    return nullptr;
}

// Calls the handler on target itself and never on an ancestor: if target lost its handler or had
// it disabled since it was chosen, FindUp ends higher up or at null and the call is dropped.
template <class I, class F>
void Send(GameObject* target, F&& call) {
    I* handler = nullptr;
    if (target != nullptr && FindUp<I>(target, &handler) == target && handler != nullptr)
        call(*handler);
}

// Looks at the off-diagonal terms, so a half turn or a mirrored scale passes while a quarter turn
// does not.
bool AxisAligned(const glm::mat4& m) {
    return std::abs(m[0][1]) < 1e-5f && std::abs(m[1][0]) < 1e-5f;
}

}  // namespace

// The font folder is read from settings_, as the parameter has been moved from by then; settings_
// has to be initialised before fonts_.
UiSystem::UiSystem(World& world, UiSettings settings)
    : world_(world), settings_(std::move(settings)), fonts_(FontFolder(settings_)) {}

UiSystem::~UiSystem() {
    for (auto& f : frames_) f->canvas->system_ = nullptr;
}

glm::ivec2 UiSystem::ScreenSize() const {
    if (const RenderSystem* render = world_.FindModule<RenderSystem>())
        return render->ScreenSize();
    return settings_.headlessScreenSize;
}

void UiSystem::Add(Canvas& canvas) {
    // Adding a canvas twice must not give it a second frame, which would draw it twice.
    if (canvas.system_ == this)
        return;
    canvas.system_ = this;
    std::unique_ptr<Frame> frame;
    if (spareFrames_.empty()) {
        frame = std::make_unique<Frame>();
    } else {
        frame = std::move(spareFrames_.back());
        spareFrames_.pop_back();
    }
    frame->canvas = &canvas;
    frames_.push_back(std::move(frame));
}

void UiSystem::Remove(Canvas& canvas) {
    for (auto f = frames_.begin(); f != frames_.end();) {
        if ((*f)->canvas != &canvas) {
            ++f;
            continue;
        }
        KeepForReuse(std::move(*f));
        f = frames_.erase(f);
    }
    // order_ holds raw pointers to the frames, and one of them may just have gone. Raycast sorts
    // again when it finds the list empty.
    order_.clear();
    canvas.system_ = nullptr;
}

void UiSystem::KeepForReuse(std::unique_ptr<Frame> frame) {
    if (spareFrames_.size() >= kSpareFrames)
        return;
    // Its buffers keep their storage; what it drew is let go.
    frame->canvas = nullptr;
    frame->nodes.clear();
    frame->pieces.clear();
    frame->order.clear();
    frame->vertices.clear();
    frame->indices.clear();
    frame->batches.clear();
    for (Material& m : frame->materials) {
        if (m.MainTexture() != nullptr)
            m.SetMainTexture(nullptr);
    }
    spareFrames_.push_back(std::move(frame));
}

// ----- layout and collection -----

void UiSystem::ForceUpdateCanvases() {
    UpdateCanvases();
}

// Runs at the start of the frame, so pointers meet current rectangles, and again before drawing,
// so changes made in between show in the same frame. Sorting comes last because it drops the
// frames that collected no nodes.
void UiSystem::UpdateCanvases() {
    for (auto& f : frames_) PrepareCanvas(*f);
    SortFrames();
}

void UiSystem::PrepareCanvas(Frame& frame) {
    Canvas& canvas = *frame.canvas;
    // Cleared before the early return, so a disabled or nested canvas has no nodes and is neither
    // drawn nor hit.
    frame.nodes.clear();
    if (!canvas.IsActiveAndEnabled() || !canvas.IsRootCanvas())
        return;
    RectTransform& root = RectTransform::Ensure(canvas.Owner());
    const CanvasScaler* scaler = canvas.Owner().GetComponent<CanvasScaler>();
    Camera* camera = canvas.WorldCamera();
    frame.screen = canvas.GetRenderMode() != RenderMode::WorldSpace;
    frame.group = canvas.IsOverlay() ? 1 : 0;
    frame.cameraDepth = 0.0f;
    if (frame.screen) {
        const glm::vec2 target =
            canvas.IsOverlay() ? glm::vec2(ScreenSize()) : glm::vec2(camera->PixelSize());
        const float scale = scaler != nullptr ? scaler->ScaleFor(target) : 1.0f;
        canvas.SetScaleFactor(scale);
        frame.targetSize = target;
        root.SetPivot({0.5f, 0.5f});
        // The layout works in canvas units: a 1920 x 1080 target at a scale of 2 gives a root of
        // 960 x 540.
        root.SetRootSize(target / canvas.ScaleFactor());
        // The root's pivot is its centre, so canvas point (0, 0) goes to the middle of the target:
        // with the numbers above, (480, 270) lands on pixel (1920, 1080).
        frame.canvasToWorld = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(target * 0.5f, 0.0f)),
                                         glm::vec3(canvas.ScaleFactor(), canvas.ScaleFactor(), 1.0f));
        frame.viewProjection = glm::ortho(0.0f, target.x, 0.0f, target.y, -1.0f, 1.0f);
        if (!canvas.IsOverlay())
            frame.cameraDepth = camera->Depth();
    } else {
        if (camera == nullptr)
            camera = Camera::Main(world_);
        root.SetRootSize(root.SizeDelta());
        frame.canvasToWorld = canvas.GetTransform().LocalToWorldMatrix();
        frame.viewProjection =
            camera != nullptr ? camera->ProjectionMatrix() * camera->ViewMatrix() : glm::mat4(1.0f);
        frame.targetSize = camera != nullptr ? glm::vec2(camera->PixelSize()) : glm::vec2(ScreenSize());
        frame.cameraDepth = camera != nullptr ? camera->Depth() : 0.0f;
    }
    // Layout has to settle first, since Collect copies matrices and clip bounds that depend on the
    // rectangles.
    LayoutRebuilder::Rebuild(root);
    Collect(frame, canvas.Owner(), glm::mat4(1.0f), 1.0f, true, Clip{}, true);
}

// Visits the tree depth first, adding an object before its children, which gives the draw order.
// Alpha, raycast and clip are passed by value, so what a group or mask changes reaches its
// descendants and not its siblings. An inactive object ends its whole branch.
void UiSystem::Collect(Frame& frame, GameObject& object, const glm::mat4& parentToCanvas, float alpha,
                       bool raycast, Clip clip, bool isRoot) {
    if (!object.ActiveInHierarchy())
        return;
    RectTransform* rect = RectTransform::Of(object);
    // Canvas space is the root's own local space; the root's placement is in canvasToWorld and
    // must not be applied twice.
    const glm::mat4 toCanvas =
        isRoot ? glm::mat4(1.0f) : parentToCanvas * object.GetTransform().LocalMatrix();
    // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. A group that turns raycasts off
    // does so for everything below it, until a group that ignores its parents starts afresh from
    // full alpha and raycasts on.
    if (const CanvasGroup* g = object.GetComponent<CanvasGroup>(); g != nullptr && g->Enabled()) {
        alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha;
        raycast = (g->ignoreParentGroups ? true : raycast) && g->blocksRaycasts;
    }
    const Mask* mask = object.GetComponent<Mask>();
    const bool masking = mask != nullptr && mask->Enabled() && rect != nullptr;
    if (Graphic* graphic = object.GetComponent<Graphic>();
        graphic != nullptr && rect != nullptr && graphic->Enabled()) {
        // A mask with its graphic hidden still gets a node, so it can take pointer hits.
        const bool draw = !(masking && !mask->showMaskGraphic);
        frame.nodes.push_back(
            {graphic, rect, toCanvas, alpha, clip, draw, raycast && graphic->raycastTarget});
    }
    if (masking) {
        // The mask's own graphic was added above with the outer clip; the narrower one is for the
        // children. All four corners are transformed, so a rotated mask clips to the bounding box
        // of its outline, and the intersection keeps nested masks inside one another.
        const Rect& r = rect->GetRect();
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (const glm::vec2 p : {glm::vec2(r.x, r.y), glm::vec2(r.x + r.width, r.y + r.height),
                                  glm::vec2(r.x, r.y + r.height), glm::vec2(r.x + r.width, r.y)}) {
            const glm::vec2 q(toCanvas * glm::vec4(p, 0.0f, 1.0f));
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
        clip.min = glm::max(clip.min, lo);
        clip.max = glm::min(clip.max, hi);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Collect(frame, object.Child(i), toCanvas, alpha, raycast, clip, false);
}

void UiSystem::SortFrames() {
    order_.clear();
    for (auto& f : frames_) {
        if (!f->nodes.empty())
            order_.push_back(f.get());
    }
    // Sorting orders are compared between canvases of equal group and camera depth; full ties keep
    // the order in which the canvases were added.
    const auto before = [](const Frame* a, const Frame* b) {
        if (a->group != b->group)
            return a->group < b->group;
        if (a->cameraDepth != b->cameraDepth)
            return a->cameraDepth < b->cameraDepth;
        return a->canvas->SortingOrder() < b->canvas->SortingOrder();
    };
    // Insertion sort: stable like std::stable_sort, but without its scratch buffer every frame
    // (there are only a few canvases).
    for (size_t i = 1; i < order_.size(); ++i) {
        Frame* f = order_[i];
        size_t j = i;
        for (; j > 0 && before(f, order_[j - 1]); --j) order_[j] = order_[j - 1];
        order_[j] = f;
    }
}

// ----- pointers -----

bool UiSystem::CanvasPoint(const Frame& frame, const glm::mat4& toCanvas, glm::vec2 screen,
                           glm::vec2& canvasPoint, glm::vec2& local) const {
    if (frame.screen) {
        // Undoes canvasToWorld: on a 1920 x 1080 target at scale 2, pixel (1440, 540) is canvas
        // point (240, 0).
        canvasPoint = (screen - frame.targetSize * 0.5f) / frame.canvas->ScaleFactor();
        local = glm::vec2(glm::inverse(toCanvas) * glm::vec4(canvasPoint, 0.0f, 1.0f));
        return true;
    }
    Camera* camera = frame.canvas->WorldCamera();
    if (camera == nullptr)
        camera = Camera::Main(world_);
    if (camera == nullptr)
        return false;
    const Ray ray = camera->ScreenPointToRay(glm::vec3(screen, 0.0f));
    // Intersects the pointer's ray with the element's own plane, which may be tilted out of the
    // canvas plane.
    const glm::mat4 world = frame.canvasToWorld * toCanvas;
    const glm::vec3 origin(world * glm::vec4(0, 0, 0, 1));
    const glm::vec3 normal = glm::normalize(glm::vec3(world * glm::vec4(0, 0, 1, 0)));
    const float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f)
        return false;
    // The normal's sign cancels out: -5 over -0.5 gives 10, as 5 over 0.5 does, so an element can
    // be hit from behind. A negative distance means the plane lies behind the ray's start.
    const float distance = glm::dot(origin - ray.origin, normal) / facing;
    if (distance < 0.0f)
        return false;
    const glm::vec3 hit = ray.GetPoint(distance);
    local = glm::vec2(glm::inverse(world) * glm::vec4(hit, 1.0f));
    canvasPoint = glm::vec2(glm::inverse(frame.canvasToWorld) * glm::vec4(hit, 1.0f));
    return true;
}

GameObject* UiSystem::Raycast(glm::vec2 screen) {
    // Remove empties order_, so a hit test between two updates has to rebuild it.
    if (order_.empty())
        SortFrames();
    for (auto f = order_.rbegin(); f != order_.rend(); ++f) {
        const Frame& frame = **f;
        if (!frame.canvas->IsActiveAndEnabled())
            continue;
        for (auto n = frame.nodes.rbegin(); n != frame.nodes.rend(); ++n) {
            // Tested again here, because a callback may have disabled something since the nodes
            // were collected.
            if (!n->raycast || !n->graphic->IsActiveAndEnabled())
                continue;
            glm::vec2 canvasPoint, local;
            if (!CanvasPoint(frame, n->toCanvas, screen, canvasPoint, local))
                continue;
            if (!n->rect->Contains(local))
                continue;
            // The clip is in canvas space, not in the element's own, and the test keeps a part
            // hidden by a mask from being hit.
            if (canvasPoint.x < n->clip.min.x || canvasPoint.y < n->clip.min.y ||
                canvasPoint.x > n->clip.max.x || canvasPoint.y > n->clip.max.y)
                continue;
            return &n->graphic->Owner();
        }
    }
    return nullptr;
}

bool UiSystem::ScreenToLocal(const RectTransform& rect, glm::vec2 screen, glm::vec2& local) {
    glm::mat4 toCanvas(1.0f);
    const GameObject* o = &rect.Owner();
    const Canvas* root = nullptr;
    // Multiplying each parent's matrix on the left builds the same matrix as Collect. The loop
    // stops before the root's own matrix, and a rectangle under no root canvas gives false.
    for (; o != nullptr; o = o->Parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->IsRootCanvas()) {
            root = c;
            break;
        }
        toCanvas = o->GetTransform().LocalMatrix() * toCanvas;
    }
    if (root == nullptr)
        return false;
    for (const auto& f : frames_) {
        if (f->canvas == root) {
            glm::vec2 canvasPoint;
            return CanvasPoint(*f, toCanvas, screen, canvasPoint, local);
        }
    }
    return false;
}

bool UiSystem::IsPointerOverUi(int fingerId) const {
    for (const Pointer& p : pointers_) {
        // overUi is set by Press alone, so this tells where the finger went down, not where it is
        // now. A finger that is not down gives false.
        if (p.fingerId == fingerId)
            return p.overUi;
    }
    return false;
}

// A snapshot: changes made to the pointer afterwards do not reach it, which is why Press and Move
// set dragging in both.
PointerEventData UiSystem::EventFor(const Pointer& p, const Touch& touch) const {
    PointerEventData e;
    e.pointerId = touch.fingerId;
    e.position = touch.position;
    e.delta = touch.deltaPosition;
    e.pressPosition = p.pressPosition;
    e.pressed = p.press.Get();
    e.hovered = p.hover.Get();
    e.dragging = p.dragging;
    return e;
}

void UiSystem::Hover(Pointer& p, GameObject* now, PointerEventData& e) {
    GameObject* old = p.hover.Get();
    if (old == now)
        return;
    // Enter and exit go to the first handler above each element, once per change.
    GameObject* oldTarget = FindUp<IPointerExitHandler>(old, nullptr);
    GameObject* newTarget = FindUp<IPointerEnterHandler>(now, nullptr);
    // Going from the icon to the label of one button changes the element but not the handler above
    // it, so no event is sent.
    if (oldTarget != newTarget) {
        Send<IPointerExitHandler>(oldTarget, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        Send<IPointerEnterHandler>(newTarget, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
    p.hover = now;
}

void UiSystem::Press(Pointer& p, const Touch& touch) {
    GameObject* hit = Raycast(touch.position);
    p.overUi = hit != nullptr;
    p.pressPosition = touch.position;
    PointerEventData e = EventFor(p, touch);
    Hover(p, hit, e);
    // The control pressed becomes the selected one (a text field under its label included).
    GameObject* selectable = FindUp<Selectable>(hit, nullptr);
    // A press on empty space makes hit null and so clears the selection.
    selected_ = selectable != nullptr ? selectable : hit;
    IPointerDownHandler* down = nullptr;
    GameObject* pressed = FindUp<IPointerDownHandler>(hit, &down);
    GameObject* click = FindUp<IPointerClickHandler>(hit, nullptr);
    if (down != nullptr)
        down->OnPointerDown(e);
    // An element with a click handler and no down handler is still tracked as pressed, so that a
    // drag taken by another element can cancel its click.
    p.press = pressed != nullptr ? pressed : click;
    p.click = click;
    p.eligibleForClick = true;
    IDragHandler* drag = nullptr;
    p.drag = FindUp<IDragHandler>(hit, &drag);
    p.dragging = false;
    if (drag != nullptr && drag->DragThreshold() <= 0.0f) {
        p.dragging = true;
        e.dragging = true;
        drag->OnBeginDrag(e);
    }
}

void UiSystem::Move(Pointer& p, const Touch& touch) {
    PointerEventData e = EventFor(p, touch);
    Hover(p, Raycast(touch.position), e);
    GameObject* dragObject = p.drag.Get();
    IDragHandler* drag = nullptr;
    if (dragObject != nullptr)
        FindUp<IDragHandler>(dragObject, &drag);
    if (drag == nullptr)
        return;
    if (!p.dragging) {
        const float threshold = drag->DragThreshold() >= 0.0f ? drag->DragThreshold() : dragThreshold;
        // Measured from the press position, so slow movement adds up until it passes the
        // threshold.
        if (glm::length(touch.position - p.pressPosition) < threshold)
            return;
        p.dragging = true;
        e.dragging = true;
        drag->OnBeginDrag(e);
        // A drag taken by another element (a list under a button) ends the press: no click.
        if (GameObject* pressed = p.press.Get(); pressed != nullptr && pressed != dragObject) {
            Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            p.eligibleForClick = false;
            // With press empty, Release does not send a second pointer up.
            p.press.Reset();
        }
    }
    if (touch.deltaPosition != glm::vec2(0.0f))
        drag->OnDrag(e);
}

// Sends the pointer up, then the click, then the end of the drag, then the exit. A canceled touch
// gets the same calls without the click, so handlers can still undo what the press began.
void UiSystem::Release(Pointer& p, const Touch& touch, bool canceled) {
    PointerEventData e = EventFor(p, touch);
    if (GameObject* pressed = p.press.Get())
        Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (!canceled && p.eligibleForClick) {
        GameObject* click = p.click.Get();
        // The element under the finger now must lead to the same click handler as at the press:
        // sliding from a button's icon to its label still clicks, leaving the button does not.
        if (click != nullptr && FindUp<IPointerClickHandler>(Raycast(touch.position), nullptr) == click)
            Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (p.dragging) {
        if (GameObject* dragObject = p.drag.Get())
            Send<IDragHandler>(dragObject, [&](IDragHandler& h) { h.OnEndDrag(e); });
    }
    Hover(p, nullptr, e);
}

// Matches touches to pointers by finger id: a touch that begins creates or reuses a pointer, later
// phases drive it and the end removes it. The wheel is handled on its own, with the event going to
// the nearest scroll handler at or above the element under the mouse.
void UiSystem::RoutePointers() {
    const Input* input = world_.FindModule<Input>();
    if (input == nullptr)
        return;
    for (const Touch& touch : input->Touches()) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](const Pointer& p) { return p.fingerId == touch.fingerId; });
        if (touch.phase == TouchPhase::Began) {
            if (it == pointers_.end()) {
                Pointer fresh;
                fresh.fingerId = touch.fingerId;
                pointers_.push_back(fresh);
                it = pointers_.end() - 1;
            }
            Press(*it, touch);
            continue;
        }
        if (it == pointers_.end())
            continue;
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            Move(*it, touch);
        } else {
            // Callbacks may press other fingers; find this one again before erasing.
            const int finger = touch.fingerId;
            Release(*it, touch, touch.phase == TouchPhase::Canceled);
            std::erase_if(pointers_, [finger](const Pointer& p) { return p.fingerId == finger; });
        }
    }
    const glm::vec2 wheel = input->MouseScrollDelta();
    if (wheel != glm::vec2(0.0f)) {
        PointerEventData e;
        e.position = input->MousePosition();
        e.scrollDelta = wheel;
        IScrollHandler* handler = nullptr;
        if (FindUp<IScrollHandler>(Raycast(e.position), &handler) != nullptr)
            handler->OnScroll(e);
    }
}

void UiSystem::RegisterPhases(PhaseSlots& slots) {
    slots.Add(FramePhase::FrameStart, [this](World& world) { BeginFrame(world); });
    slots.Add(FramePhase::Overlay, [this](World& world) { Render(world); });
}

void UiSystem::BeginFrame(World&) {
    UpdateCanvases();
    RoutePointers();
}

// ----- drawing -----

void UiSystem::Render(World&) {
    UpdateCanvases();
    Draw();
}

// Graphics are drawn in tree order, except that one may be drawn earlier, beside others of its
// texture, when nothing drawn between them overlaps it: a screen of buttons then takes one draw
// for all frames, one for all icons and one for all labels, not three per button. Vertices are
// written once in tree order; only the indices follow the drawing order.
void UiSystem::BuildGeometry(Frame& frame) {
    frame.vertices.clear();
    frame.indices.clear();
    frame.batches.clear();
    frame.pieces.clear();
    // Appends the quads of one node to the frame's vertices, moved into canvas space, shifted by
    // offset and cut to the clip, and widens the piece's bounds and count to match.
    auto emit = [&](const Node& n, glm::vec2 offset, const glm::vec4* shadowColor, Piece& piece) {
        const glm::vec4 tint = n.graphic->Tint() * glm::vec4(1.0f, 1.0f, 1.0f, n.alpha);
        const bool aligned = AxisAligned(n.toCanvas);
        const auto& v = quads_.Vertices();
        for (size_t q = 0; q + 3 < v.size(); q += 4) {
            glm::vec2 p[4], uv[4];
            for (int k = 0; k < 4; ++k) {
                p[k] = glm::vec2(n.toCanvas * glm::vec4(v[q + k].position + offset, 0.0f, 1.0f));
                uv[k] = v[q + k].uv;
            }
            const glm::vec2 lo = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
            const glm::vec2 hi = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
            if (hi.x < n.clip.min.x || hi.y < n.clip.min.y || lo.x > n.clip.max.x || lo.y > n.clip.max.y)
                continue;
            // Cutting to a rectangle works for edges parallel to the axes; a turned quad that is
            // partly inside is kept whole.
            if (aligned &&
                (lo.x < n.clip.min.x || lo.y < n.clip.min.y || hi.x > n.clip.max.x || hi.y > n.clip.max.y)) {
                // Cut the quad to the mask, moving its texture coordinates with its edges.
                const glm::vec2 a = p[0], b = p[2], uva = uv[0], uvb = uv[2];
                const glm::vec2 cmin = glm::max(glm::min(a, b), n.clip.min);
                const glm::vec2 cmax = glm::min(glm::max(a, b), n.clip.max);
                // Maps a position to its texture coordinate between two opposite corners. For a
                // quad from x 0 to 100 with u from 0 to 1, a cut at 25 gives u 0.25. The signed
                // divisor also serves mirrored quads, and the 1 avoids dividing by zero for a flat
                // one.
                auto uvAt = [&](glm::vec2 at) {
                    glm::vec2 t((at.x - a.x) / (b.x - a.x == 0.0f ? 1.0f : b.x - a.x),
                                (at.y - a.y) / (b.y - a.y == 0.0f ? 1.0f : b.y - a.y));
                    return uva + (uvb - uva) * t;
                };
                p[0] = {cmin.x, cmin.y};
                p[1] = {cmin.x, cmax.y};
                p[2] = {cmax.x, cmax.y};
                p[3] = {cmax.x, cmin.y};
                for (int k = 0; k < 4; ++k) uv[k] = uvAt(p[k]);
            }
            piece.min = glm::min(piece.min, glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3])));
            piece.max = glm::max(piece.max, glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3])));
            ++piece.quadCount;
            for (int k = 0; k < 4; ++k) {
                // The shadow replaces the colour but keeps each vertex's alpha, so a faded graphic
                // has an equally faded shadow.
                const glm::vec4 c = shadowColor != nullptr
                                        ? *shadowColor * glm::vec4(1, 1, 1, v[q + k].color.a)
                                        : v[q + k].color;
                frame.vertices.push_back(
                    {glm::vec3(p[k], 0.0f), glm::vec3(0.0f, 0.0f, -1.0f), uv[k], c * tint});
            }
        }
    };
    for (const Node& n : frame.nodes) {
        // This skips the drawing alone; Raycast does not look at draw or alpha, so an invisible
        // element can still be pressed.
        if (!n.draw || n.alpha <= 0.0f)
            continue;
        quads_.Clear();
        n.graphic->Populate(*n.rect, quads_);
        if (quads_.Vertices().empty())
            continue;
        std::shared_ptr<Texture> texture = n.graphic->MainTexture();
        const Material* override = n.graphic->GetMaterial() ? &*n.graphic->GetMaterial() : nullptr;
        // Braced initialisers run from left to right, so get() reads the pointer before the move
        // empties it. The bounds start inside out, so the first quad sets them.
        Piece piece{texture.get(),
                    override,
                    std::move(texture),
                    static_cast<std::uint32_t>(frame.vertices.size()),
                    0,
                    glm::vec2(1e30f),
                    glm::vec2(-1e30f),
                    0};
        // The shadow is emitted first and into the same piece, so it lies under its graphic and is
        // sorted with it.
        if (const Shadow* shadow = n.graphic->Owner().GetComponent<Shadow>();
            shadow != nullptr && shadow->Enabled())
            emit(n, shadow->effectDistance, &shadow->effectColor, piece);
        emit(n, glm::vec2(0.0f), nullptr, piece);
        if (piece.quadCount > 0)
            frame.pieces.push_back(std::move(piece));
    }
    OrderAndBatch(frame);
}

// Two buttons side by side, each a frame with a label on it, get depth 0 for the frames and 1 for
// the labels, so four pieces become two batches when the frames share a texture and the labels
// another.
void UiSystem::OrderAndBatch(Frame& frame) {
    auto& pieces = frame.pieces;
    auto sameBatch = [](const Piece& a, const Piece& b) {
        return a.texture == b.texture && a.override == b.override;
    };
    // A piece's depth is one more than that of the last overlapping piece it cannot share a
    // batch with, and at least that of any overlapping one it can.
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        piece.depth = 0;
        for (size_t j = 0; j < i; ++j) {
            const Piece& below = pieces[j];
            if (below.max.x <= piece.min.x || below.min.x >= piece.max.x || below.max.y <= piece.min.y ||
                below.min.y >= piece.max.y)
                continue;
            piece.depth = std::max(piece.depth, below.depth + (sameBatch(below, piece) ? 0 : 1));
        }
    }
    frame.order.resize(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) frame.order[i] = static_cast<std::uint32_t>(i);
    // Within a depth nothing overlaps anything of another batch, so grouping there keeps the look.
    std::sort(frame.order.begin(), frame.order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Piece& pa = pieces[a];
        const Piece& pb = pieces[b];
        if (pa.depth != pb.depth)
            return pa.depth < pb.depth;
        if (!sameBatch(pa, pb)) {
            // std::less gives unrelated pointers a total order, which a plain comparison does not
            // promise and std::sort needs.
            if (pa.texture != pb.texture)
                return std::less<const Texture*>()(pa.texture, pb.texture);
            return std::less<const Material*>()(pa.override, pb.override);
        }
        // Tree order breaks the tie, so overlapping pieces of one batch keep their stacking.
        return a < b;
    });
    for (const std::uint32_t index : frame.order) {
        const Piece& piece = pieces[index];
        // Depth is not compared here, so the last batch of one depth runs on into the next when
        // texture and material agree.
        if (frame.batches.empty() || frame.batches.back().texture != piece.texture ||
            frame.batches.back().override != piece.override)
            frame.batches.push_back(
                {piece.texture, piece.override, piece.textureRef, frame.indices.size(), 0});
        for (std::uint32_t q = 0; q < piece.quadCount; ++q) {
            // Two triangles per quad: with firstVertex 8, the second quad starts at 12 and gives
            // 12, 13, 14, 12, 14, 15.
            const std::uint32_t base = piece.firstVertex + q * 4;
            for (const std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) frame.indices.push_back(base + k);
        }
        frame.batches.back().indexCount += 6 * piece.quadCount;
    }
}

void UiSystem::Draw() {
    // Reset before the early return, so a system without a device reports 0.
    lastBatches_ = 0;
    RenderSystem* render = world_.FindModule<RenderSystem>();
    GraphicsDevice* device = render != nullptr ? render->Device() : nullptr;
    if (device == nullptr || !device->Presentable())
        return;
    static const Shader& sprite = *Shader::Find("Sprite");
    CollectInterfaceCameras(*render);
    size_t nextCamera = 0;
    // Before `frame` (none: at the end), the interface cameras due under it.
    auto camerasUnder = [&](const Frame* frame) {
        // Both lists are sorted, so one pass draws each camera once. With cameras at 5 and 10 and
        // overlays at 0 and 10, the order is overlay 0, camera 5, overlay 10, camera 10: a tie
        // puts the camera on top. Canvases that are not overlays let none through.
        while (nextCamera < interfaceCameras_.size() &&
               (frame == nullptr ||
                (frame->group == 1 &&
                 interfaceCameras_[nextCamera]->InterfaceSortingOrder() < frame->canvas->SortingOrder())))
            render->RenderCamera(*interfaceCameras_[nextCamera++]);
    };
    for (Frame* frame : order_) {
        camerasUnder(frame);
        BuildGeometry(*frame);
        if (frame->batches.empty())
            continue;
        const int batches = static_cast<int>(frame->batches.size());
        // The list grows and never shrinks here, so a frame with fewer batches keeps the spare
        // materials for later.
        if (static_cast<int>(frame->materials.size()) < batches)
            frame->materials.resize(static_cast<size_t>(batches), Material(sprite));
        for (int s = 0; s < batches; ++s) {
            const Batch& b = frame->batches[static_cast<size_t>(s)];
            Material& m = frame->materials[static_cast<size_t>(s)];
            if (b.override != nullptr) {
                // A copy, so giving it a texture below leaves the graphic's own material as it
                // was.
                m = *b.override;
                if (m.MainTexture() == nullptr)
                    m.SetMainTexture(b.textureRef);
            } else {
                if (&m.GetShader() != &sprite)
                    m = Material(sprite);
                if (m.MainTexture() != b.textureRef)
                    m.SetMainTexture(b.textureRef);
            }
        }
        Camera* camera = frame->canvas->WorldCamera();
        const bool ownTarget = !frame->canvas->IsOverlay() && camera != nullptr;
        device->BindTarget(ownTarget ? camera->TargetTexture().get() : nullptr);
        // Screen canvases sit in front of whatever the cameras drew; world ones among it.
        if (frame->screen)
            device->Clear(false, true, glm::vec4(0.0f));
        DrawParameters parameters;
        parameters.model = frame->canvasToWorld;
        parameters.viewProjection = frame->viewProjection;
        device->StreamGeometry(frame->vertices, frame->indices);
        for (int s = 0; s < batches; ++s) {
            const Batch& b = frame->batches[static_cast<size_t>(s)];
            device->DrawStreamed(b.firstIndex, b.indexCount, frame->materials[static_cast<size_t>(s)],
                                 parameters);
        }
        lastBatches_ += batches;
    }
    // Draws the cameras left over, which is every one of them when there are no overlays.
    camerasUnder(nullptr);
}

// Draw walks this list in step with the canvases, so it must be in ascending order; equal orders
// go by depth, then by the order of the render system's list.
void UiSystem::CollectInterfaceCameras(RenderSystem& render) {
    interfaceCameras_.clear();
    for (Camera* camera : render.Cameras()) {
        if (camera->DrawnWithInterface())
            interfaceCameras_.push_back(camera);
    }
    const auto before = [](const Camera* a, const Camera* b) {
        if (a->InterfaceSortingOrder() != b->InterfaceSortingOrder())
            return a->InterfaceSortingOrder() < b->InterfaceSortingOrder();
        return a->Depth() < b->Depth();
    };
    // Insertion sort, as for the canvases: stable and without a scratch buffer.
    for (size_t i = 1; i < interfaceCameras_.size(); ++i) {
        Camera* c = interfaceCameras_[i];
        size_t j = i;
        for (; j > 0 && before(c, interfaceCameras_[j - 1]); --j)
            interfaceCameras_[j] = interfaceCameras_[j - 1];
        interfaceCameras_[j] = c;
    }
}

// ----- named controls -----

OnScreenJoystick* UiSystem::Joystick(std::string_view name) {
    // A handle whose joystick is gone gives null, and the search below takes over.
    for (auto& [n, handle] : joysticks_) {
        if (n == name) {
            if (OnScreenJoystick* j = handle.Get())
                return j;
        }
    }
    for (OnScreenJoystick* j : world_.FindObjectsOfType<OnScreenJoystick>(true)) {
        if (j->JoystickName() == name) {
            // Removes the stale entry, so a name has one handle at most.
            std::erase_if(joysticks_, [&](const auto& e) { return e.first == name; });
            joysticks_.emplace_back(std::string(name), j);
            return j;
        }
    }
    return nullptr;
}

RadialMenu* UiSystem::FindRadialMenu(std::string_view name) {
    for (RadialMenu* m : world_.FindObjectsOfType<RadialMenu>(true)) {
        if (m->MenuName() == name)
            return m;
    }
    return nullptr;
}

bool UiSystem::EnableRadialMenu(std::string_view name) {
    // The result tells whether a menu of that name was found, not whether its state changed.
    RadialMenu* m = FindRadialMenu(name);
    if (m != nullptr)
        m->Enable();
    return m != nullptr;
}

bool UiSystem::DisableRadialMenu(std::string_view name) {
    RadialMenu* m = FindRadialMenu(name);
    if (m != nullptr)
        m->Disable();
    return m != nullptr;
}

}  // namespace engine
