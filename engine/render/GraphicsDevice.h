#pragma once
// The GL side of rendering: a window (or the off-screen surface of SDL's offscreen driver)
// with an OpenGL ES 3.0 context, and the few operations the render system draws with. Only
// ES 3.0 calls are used, so what runs here runs on phones. One device at a time; it must
// outlive nothing that draws through it (resources remake their GL side in a new device).

#include "engine/render/Geometry.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class Shader;
class Texture;

struct GraphicsSettings {
    std::string title = "Tarnwell";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    /// Off for tests: the window (or the off-screen surface) exists but is not shown.
    bool visible = true;
    /// Present at the display's pace.
    bool vsync = true;
};

/// Per-draw values the device hands to the shader.
struct DrawParameters {
    glm::mat4 model{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 lightColor{0.0f};
    glm::vec3 ambient{0.2f};
    /// World to shadow-map space (x, y, depth in 0..1); used where shadowStrength is above 0.
    glm::mat4 shadowViewProjection{1.0f};
    /// 0: no shadow; 1: what the map hides gets the ambient light only.
    float shadowStrength = 0.0f;
};

/// One copy of a mesh in an instanced draw: where it stands, its material's colour, and the matrix
/// that turns its normals (the inverse transpose of the model's rotation and scale).
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};
    glm::mat3 normalMatrix{1.0f};
};

/// One vertex of streamed geometry, laid out as the device's vertex buffers are.
struct StreamVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

class GraphicsDevice {
public:
    /// Opens the video system, a window and its context. On failure logs the reason and
    /// returns null (callers go on headless).
    static std::unique_ptr<GraphicsDevice> Create(const GraphicsSettings& settings = {});
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    [[nodiscard]] SDL_Window* Window() const { return window_; }
    /// Pixels of the window's drawing surface (follows resizes).
    [[nodiscard]] glm::ivec2 DrawableSize() const;
    /// "OpenGL ES 3.2 Mesa ..." as the driver reports it.
    [[nodiscard]] const std::string& VersionText() const { return version_; }
    /// Shows what was drawn into the window this frame.
    void Present();
    /// Whether the driver granted vertical sync, so that Present waits for the display. Asked
    /// for with GraphicsSettings::vsync; a driver may still grant it and not wait (FramePacer).
    [[nodiscard]] bool SwapWaits() const { return swapWaits_; }
    /// The display's refresh rate in frames a second, or 0 when it does not say.
    [[nodiscard]] int RefreshRate() const;
    /// Whether a frame drawn now can be seen: false while the window of a visible device is
    /// hidden or minimised, and the render system and the interface then draw nothing. A device
    /// made invisible (tests read its frames back) always draws.
    [[nodiscard]] bool Presentable() const;
    /// Waits until the GPU has done everything asked of it.
    void Finish();

    // ----- drawing, for the render system -----
    /// The device's instance buffers: the shadow pass's and the cameras'.
    enum class InstanceSlot { Shadow = 0, Camera = 1 };
    /// Copies the copies of a pass into that slot's buffer, replacing what it held; the buffer only
    /// grows. Upload once per pass, then draw ranges of it.
    void UploadInstances(InstanceSlot slot, std::span<const MeshInstance> instances);
    /// `copies`, uploaded from `first` of the slot's upload, of the sub-mesh in one draw with the
    /// material's shader, texture and blending (its colour comes with each copy). Shaders without
    /// an instanced twin, or one that failed to build, draw copy by copy from `copies`.
    void DrawMeshInstanced(const Mesh& mesh, int subMesh, const Material& material,
                           const DrawParameters& parameters, InstanceSlot slot, size_t first,
                           std::span<const MeshInstance> copies);
    /// The same into the shadow map; `lightViewProjection` takes the world to the light's clip space.
    void DrawShadowCastersInstanced(const Mesh& mesh, int subMesh, const glm::mat4& lightViewProjection,
                                    InstanceSlot slot, size_t first, std::span<const MeshInstance> copies);
    /// Draws into `target`, or the window when null; the viewport covers it.
    void BindTarget(const RenderTexture* target);
    void Clear(bool color, bool depth, const glm::vec4& clearColor);
    /// Sub-mesh `subMesh` of `mesh` with `material`; nothing when the shader failed to build.
    void DrawMesh(const Mesh& mesh, int subMesh, const Material& material, const DrawParameters& parameters);
    /// Copies geometry that changes every frame (the interface's) into the device's streaming
    /// buffers, replacing what was streamed before. The buffers only grow, so once they hold the
    /// largest geometry seen nothing is allocated. `indices` index `vertices`.
    void StreamGeometry(std::span<const StreamVertex> vertices, std::span<const std::uint32_t> indices);
    /// Draws `count` indices from `first` of the geometry last streamed (a range past it is a
    /// programmer error), both faces; nothing when the shader failed to build.
    void DrawStreamed(size_t first, size_t count, const Material& material, const DrawParameters& parameters);
    /// The sky-box material where the bound target's depth is still clear: after the opaque
    /// geometry it fills only the pixels nothing covers.
    void DrawSky(const Material& material, const glm::mat4& inverseViewProjection);
    /// Starts drawing depth only into the sun's shadow map of `size` square pixels (made or remade
    /// at that size), cleared. Draw casters with DrawShadowCaster, then EndShadowPass.
    void BeginShadowPass(int size);
    /// Sub-mesh `subMesh` of `mesh` into the shadow map; `lightMvp` takes it to the light's clip space.
    void DrawShadowCaster(const Mesh& mesh, int subMesh, const glm::mat4& lightMvp);
    /// Leaves the shadow map bound for the lit draws that follow; bind a target before drawing.
    void EndShadowPass();
    /// Copies pixels of the bound target (bottom-left origin) into `out`, RGBA8, bottom row first.
    void ReadPixels(const RectInt& rect, std::vector<glm::u8vec4>& out);

    /// Draw calls since the last Present or ResetDrawCount.
    [[nodiscard]] int DrawCount() const { return drawCount_; }
    void ResetDrawCount() { drawCount_ = 0; }

private:
    struct Program {
        const Shader* shader = nullptr;
        bool untextured = false;  // built with UNTEXTURED defined
        unsigned id = 0;
        int mvp = -1, normalMatrix = -1, color = -1, texture = -1;
        int lightDirection = -1, lightColor = -1, ambient = -1;
        int inverseViewProjection = -1, skyColor = -1, horizonColor = -1, groundColor = -1;
        int shadowMvp = -1, shadowMap = -1, shadowStrength = -1;
        int viewProjection = -1, shadowViewProjection = -1;
    };
    struct InstanceBuffer {
        unsigned name = 0;
        size_t bytes = 0;     // capacity
        size_t uploaded = 0;  // copies of the last upload
    };
    struct ShadowMap {
        unsigned framebuffer = 0, depth = 0;
        int size = 0;
    };

    struct StreamBuffers {
        unsigned vertexArray = 0, vertices = 0, indices = 0;
        size_t vertexBytes = 0, indexBytes = 0;  // capacity
        size_t indexCount = 0;                   // of the geometry last streamed
    };

    GraphicsDevice() = default;
    /// The shader's program; `untextured`: its variant for materials without a main texture, which
    /// skips the look-up of the white stand-in (the picture is the same).
    const Program* ProgramFor(const Shader& shader, bool untextured = false);
    /// Whether the material's shader takes a main texture and the material has none.
    static bool Untextured(const Material& material);
    /// Binds the program and sets the uniforms, texture and blending of one draw; null when the
    /// shader failed to build.
    const Program* PrepareDraw(const Material& material, const DrawParameters& parameters);
    /// The uniforms, texture and blending a draw shares with its copies.
    void SetSurface(const Program& program, const Material& material, const DrawParameters& parameters);
    /// Points slots 4 to 11 of the bound vertex array at copies of the slot's buffer from `first`.
    void BindInstances(InstanceSlot slot, size_t first);
    /// Back to no per-copy slots on the bound vertex array.
    static void UnbindInstances();
    void DrawElementsInstanced(const Mesh& mesh, int subMesh, InstanceSlot slot, size_t first, size_t count);
    void UploadMesh(const Mesh& mesh);
    void BindTexture(const Texture* texture);
    void MakeTarget(const RenderTexture& target);
    void ApplyBlend(bool transparent, bool additive = false);
    /// Binds the mesh's vertices and draws its sub-mesh with the current program.
    void DrawElements(const Mesh& mesh, int subMesh);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool shownAtStart_ = true;
    bool swapWaits_ = false;
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
    std::string version_;
    std::deque<Program> programs_;  // a deque: pointers to programs stay valid as it grows
    std::vector<float> scratch_;    // interleaved vertices while uploading
    std::unique_ptr<Texture> white_;
    unsigned emptyVertexArray_ = 0;
    StreamBuffers stream_;
    ShadowMap shadow_;
    const Program* current_ = nullptr;
    int blendState_ = -1;
    int drawCount_ = 0;
    InstanceBuffer instances_[2];
};

}  // namespace engine
