#pragma once
// The interface's frame work, a WorldModule. Its BeginFrame runs in the FrameStart phase
// (after Input has read this frame's pointers), its Render in the Overlay phase (after the
// cameras have drawn).
//
//   BeginFrame  lays every canvas out, then routes this frame's touches (and the mouse wheel)
//               to the top-most element under each pointer, across canvases, honouring
//               canvas groups (blocking, interaction) and masks.
//   Render      lays out again (callbacks moved things), then draws each canvas in batches of
//               quads that share a texture, in canvas order. Cameras drawn with the interface
//               are drawn among the screen overlays by their interface sorting order (after
//               overlays of the same order or lower, then by depth).
//
// Without a graphics device (headless) it lays out and routes pointers all the same, over a
// screen of `headlessScreenSize` (or the render system's headless size), and draws nothing.
// A canvas's geometry is rebuilt every frame into buffers that keep their capacity and streamed
// into the device's growing buffers, so frames where the interface moves or fades allocate
// nothing.

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/WorldModule.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class GameObject;
class OnScreenJoystick;
class RadialMenu;
class RectTransform;
class RenderSystem;
class World;

struct UiSettings {
    /// Where fonts are read; empty: the "Fonts" folder of the asset root.
    std::filesystem::path fontFolder;
    /// The screen without a render system.
    glm::ivec2 headlessScreenSize{1280, 720};
};

class UiSystem final : public WorldModule {
public:
    explicit UiSystem(World& world, UiSettings settings = {});
    ~UiSystem() override;

    [[nodiscard]] FontLibrary& Fonts() { return fonts_; }
    /// Pixels of the screen: the render system's, else the headless size.
    [[nodiscard]] glm::ivec2 ScreenSize() const;

    /// BeginFrame in FrameStart (after Input), Render in Overlay (after the cameras).
    void RegisterPhases(PhaseSlots& slots) override;
    void BeginFrame(World& world) override;
    void Render(World& world) override;
    /// Lays every canvas out now ("update all canvases").
    void ForceUpdateCanvases();

    // ----- pointers -----
    /// The top-most element a pointer at `screen` hits, or null.
    [[nodiscard]] GameObject* Raycast(glm::vec2 screen);
    /// True when an element takes a pointer at `screen` (the world should not).
    [[nodiscard]] bool IsPointerOverUi(glm::vec2 screen) { return Raycast(screen) != nullptr; }
    /// True while finger `fingerId` is held on, or went down on, an element.
    [[nodiscard]] bool IsPointerOverUi(int fingerId) const;
    /// The point of the element's plane under `screen`, in its own space; false when the
    /// element has no canvas (or its plane is edge-on to the camera).
    bool ScreenToLocal(const RectTransform& rect, glm::vec2 screen, glm::vec2& local);
    /// Pointer drags begin after this many pixels unless the handler asks otherwise.
    float dragThreshold = 10.0f;

    /// The element last pressed (input fields take keys while selected); null for none.
    [[nodiscard]] GameObject* Selected() const { return selected_.Get(); }
    void SetSelected(GameObject* object) { selected_ = object; }

    // ----- on-screen controls by name -----
    /// The joystick of that name, active or not, or null.
    OnScreenJoystick* Joystick(std::string_view name);
    /// The radial menu (wheel) of that name, active or not, or null.
    RadialMenu* FindRadialMenu(std::string_view name);
    /// Shows the wheel; false when there is none of that name.
    bool EnableRadialMenu(std::string_view name);
    /// Hides the wheel and notifies its listeners; false when there is none of that name.
    bool DisableRadialMenu(std::string_view name);

    /// Batches drawn in the last frame, over all canvases.
    [[nodiscard]] int LastBatchCount() const { return lastBatches_; }

    // Called by canvases.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

private:
    struct Clip {
        glm::vec2 min{-1e30f}, max{1e30f};
    };
    struct Node {
        Graphic* graphic;
        RectTransform* rect;
        glm::mat4 toCanvas;
        float alpha;
        Clip clip;
        bool draw;
        bool raycast;
    };
    struct Batch {
        const Texture* texture;
        const Material* override;
        std::shared_ptr<Texture> textureRef;
        size_t firstIndex, indexCount;
    };
    /// The quads of one graphic (its shadow included), in `vertices`, with their bounds.
    struct Piece {
        const Texture* texture;
        const Material* override;
        std::shared_ptr<Texture> textureRef;
        std::uint32_t firstVertex, quadCount;
        glm::vec2 min, max;
        int depth;
    };
    struct Frame {
        Canvas* canvas = nullptr;
        std::vector<Node> nodes;
        glm::mat4 canvasToWorld{1.0f};
        glm::mat4 viewProjection{1.0f};
        glm::vec2 targetSize{0.0f};
        bool screen = true;
        int group = 0;
        float cameraDepth = 0.0f;
        // geometry, reused; batches are consecutive ranges of `indices`
        std::vector<Piece> pieces;
        std::vector<std::uint32_t> order;
        std::vector<StreamVertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<Batch> batches;
        std::vector<Material> materials;
    };
    struct Pointer {
        int fingerId = 0;
        Handle<GameObject> press, click, drag, hover;
        glm::vec2 pressPosition{0.0f};
        bool dragging = false;
        bool eligibleForClick = false;
        bool overUi = false;
    };

    void UpdateCanvases();
    void PrepareCanvas(Frame& frame);
    void Collect(Frame& frame, GameObject& object, const glm::mat4& parentToCanvas, float alpha, bool raycast,
                 Clip clip, bool isRoot);
    void SortFrames();
    bool CanvasPoint(const Frame& frame, const glm::mat4& toCanvas, glm::vec2 screen, glm::vec2& canvasPoint,
                     glm::vec2& local) const;
    void RoutePointers();
    void Press(Pointer& p, const struct Touch& touch);
    void Move(Pointer& p, const struct Touch& touch);
    void Release(Pointer& p, const struct Touch& touch, bool canceled);
    void Hover(Pointer& p, GameObject* now, PointerEventData& e);
    PointerEventData EventFor(const Pointer& p, const struct Touch& touch) const;
    void Draw();
    void CollectInterfaceCameras(RenderSystem& render);
    void BuildGeometry(Frame& frame);
    void OrderAndBatch(Frame& frame);
    /// Keeps a removed canvas's frame, emptied, for the next canvas switched on.
    void KeepForReuse(std::unique_ptr<Frame> frame);

    // Frames kept for canvases switched on again (a character's bar shown and hidden as it
    // fights); more would only hold memory.
    static constexpr size_t kSpareFrames = 16;

    World& world_;
    UiSettings settings_;
    FontLibrary fonts_;
    std::vector<std::unique_ptr<Frame>> frames_;
    std::vector<std::unique_ptr<Frame>> spareFrames_;
    std::vector<Frame*> order_;              // draw order, bottom first
    std::vector<Camera*> interfaceCameras_;  // scratch: cameras drawn among the overlays
    std::vector<Pointer> pointers_;
    Handle<GameObject> selected_;
    UiQuads quads_;
    std::vector<std::pair<std::string, Handle<OnScreenJoystick>>> joysticks_;
    int lastBatches_ = 0;
};

}  // namespace engine
