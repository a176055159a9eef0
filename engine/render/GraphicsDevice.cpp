// Everything that calls GL lives here, so the rest of the renderer is plain data and works
// without a context. State changes are few and tracked (current program, blend state) because
// the draw path runs for every renderer every frame.

#include "engine/render/GraphicsDevice.h"

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cassert>

namespace engine {
namespace detail {

// Slot 0 is the vertex array, slots 1 and 2 the vertex and index buffers, so one call deletes both
// buffers. An empty handle has an expired context and makes no GL call.
void ReleaseMeshNames(GpuHandle& h) {
    if (!h.context.expired()) {
        glDeleteVertexArrays(1, &h.names[0]);
        glDeleteBuffers(2, &h.names[1]);
    }
    // An emptied handle makes a second release harmless and fails MadeBy, so the next draw makes
    // new names.
    h = GpuHandle{};
}

void ReleaseTextureNames(GpuHandle& h) {
    if (!h.context.expired())
        glDeleteTextures(1, &h.names[0]);
    h = GpuHandle{};
}

// Slot 0 is the framebuffer, slot 1 its colour texture and slot 2 its depth renderbuffer. A target
// without depth leaves slot 2 at 0, which GL ignores when deleting.
void ReleaseTargetNames(GpuHandle& h) {
    if (!h.context.expired()) {
        glDeleteFramebuffers(1, &h.names[0]);
        glDeleteTextures(1, &h.names[1]);
        glDeleteRenderbuffers(1, &h.names[2]);
    }
    h = GpuHandle{};
}

}  // namespace detail

namespace {

// UploadMesh writes and DescribeVertices declares the vertex in this order; a change to one needs
// the same change in the other and in StreamVertex.
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
static_assert(sizeof(StreamVertex) == kFloatsPerVertex * sizeof(float), "streamed vertices match meshes'");

// The attribute layout of the bound vertex array, over the bound vertex buffer.
void DescribeVertices() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const GLint sizes[4] = {3, 3, 2, 4};
    // The offsets come out as 0, 12, 24 and 32 bytes, and the colour ends at 48, which is the
    // stride.
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        // This call records the buffer bound at that moment in the vertex array, so both must be
        // bound before DescribeVertices runs.
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
}

// Writes `bytes` into the bound buffer, remaking it (doubling) only when it is too small.
void StreamInto(GLenum target, const void* data, size_t bytes, size_t& capacity) {
    if (bytes > capacity) {
        // With a capacity of 1000, a request for 1200 bytes makes 2000 and one for 5000 makes
        // 5000. Doubling keeps slowly growing data from remaking the buffer each time.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    // The old contents are overwritten from the start; bytes past the new data stay stale, so
    // callers keep their own count of what is valid.
    if (bytes > 0)
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Compile skips this many characters of a source, so sources must start with exactly this text.
constexpr std::string_view kVersionLine = "#version 300 es\n";

// `source` with UNTEXTURED defined when `untextured`: the line goes after the version line, which
// must come first.
GLuint Compile(GLenum type, const char* source, std::string_view shaderName, bool untextured) {
    const GLuint id = glCreateShader(type);
    if (untextured) {
        assert(std::string_view(source).starts_with(kVersionLine) &&
               "shader source without its version line");
        // The first part takes the place of the source's own version line, and the second begins
        // just after it, so the version appears once and the define precedes the rest.
        const char* parts[2] = {"#version 300 es\n#define UNTEXTURED 1\n", source + kVersionLine.size()};
        glShaderSource(id, 2, parts, nullptr);
    } else {
        glShaderSource(id, 1, &source, nullptr);
    }
    glCompileShader(id);
    GLint ok = GL_FALSE;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[1024] = {};
        glGetShaderInfoLog(id, sizeof text, nullptr, text);
        Log::Error("Graphics: shader {0} does not compile: {1}", shaderName, text);
        glDeleteShader(id);
        // Zero is never a real shader name, so ProgramFor can test for failure with it and still
        // pass it to glDeleteShader, which ignores it.
        return 0;
    }
    return id;
}

}  // namespace

// Brings up video, window and context in that order and returns null after logging when one of
// them fails. The new context is left current on the calling thread, where the other methods issue
// their GL calls.
std::unique_ptr<GraphicsDevice> GraphicsDevice::Create(const GraphicsSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Graphics: no video system: {0}", SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    // Made before the window so that the early returns below run the destructor, which tests for a
    // missing window or context and closes the video system opened above.
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    device->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (device->window_ == nullptr) {
        Log::Error("Graphics: no window: {0}", SDL_GetError());
        return nullptr;
    }
    device->context_ = SDL_GL_CreateContext(device->window_);
    if (device->context_ == nullptr) {
        Log::Error("Graphics: no OpenGL ES 3.0 context: {0}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(device->window_, device->context_);
    device->shownAtStart_ = settings.visible;
    // A failure matters only when vertical sync was asked for; turning it off may fail without a
    // warning.
    if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync) {
        Log::Warning("Graphics: no vertical sync: {0}", SDL_GetError());
    }
    // The interval is read back instead of assumed, so the flag is true only when sync was
    // requested and a non-zero interval is in effect.
    device->swapWaits_ = settings.vsync && SDL_GL_GetSwapInterval() != 0;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString can return null, which becomes an empty text here.
    device->version_ = version != nullptr ? version : "";

    // Rows are packed without padding in both directions, as in the pixel vectors handed to GL.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // DrawSky binds this array, which has no attributes enabled, so no mesh's attributes take part
    // in its draw.
    glGenVertexArrays(1, &device->emptyVertexArray_);
    // BindTexture puts this single white pixel in place of a missing texture, so sampling yields 1
    // in every channel.
    device->white_ = std::make_unique<Texture>(1, 1);
    device->white_->SetPixel(0, 0, glm::u8vec4(255));
    return device;
}

// GL names go first, then the context, then the window, and the video system last. After a partly
// failed Create, the null tests skip whatever was not made.
GraphicsDevice::~GraphicsDevice() {
    if (context_ != nullptr) {
        // Released while life_ still holds, so that its GL texture is really deleted; after life_
        // is reset the release would only empty the handle.
        white_.reset();
        for (const Program& p : programs_) glDeleteProgram(p.id);
        for (const InstanceBuffer& b : instances_) glDeleteBuffers(1, &b.name);
        glDeleteVertexArrays(1, &emptyVertexArray_);
        if (shadow_.framebuffer != 0) {
            glDeleteFramebuffers(1, &shadow_.framebuffer);
            glDeleteTextures(1, &shadow_.depth);
        }
        if (stream_.vertexArray != 0) {
            glDeleteVertexArrays(1, &stream_.vertexArray);
            glDeleteBuffers(1, &stream_.vertices);
            glDeleteBuffers(1, &stream_.indices);
        }
        // From here resources see their context gone and leave their names to it.
        life_.reset();
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    // Balances the SDL_InitSubSystem call in Create; SDL counts these, so another user of the
    // video system keeps it open.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GraphicsDevice::DrawableSize() const {
    glm::ivec2 size{0};
    // Counted in pixels, which on a high-density display can exceed the window's own size;
    // BindTarget needs pixels for the viewport.
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void GraphicsDevice::Present() {
    SDL_GL_SwapWindow(window_);
    // The count restarts here, so it holds the draws issued since the last present.
    drawCount_ = 0;
}

int GraphicsDevice::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

bool GraphicsDevice::Presentable() const {
    // A device created hidden always counts as presentable; one created visible does so only while
    // its window is neither hidden nor minimized.
    return !shownAtStart_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void GraphicsDevice::Finish() {
    glFinish();
}

// Finds the program for a shader and variant, building it at first use. The key is the shader's
// address, so a shader must stay at its address with unchanged sources while the device lives.
// Null means the shader failed to build, now or at an earlier request.
const GraphicsDevice::Program* GraphicsDevice::ProgramFor(const Shader& shader, bool untextured) {
    for (const Program& p : programs_) {
        if (p.shader == &shader && p.untextured == untextured)
            return p.id != 0 ? &p : nullptr;
    }
    Program p;
    p.shader = &shader;
    p.untextured = untextured;
    // Both stages are compiled even when the first fails, so one run logs the errors of both.
    const GLuint vs = Compile(GL_VERTEX_SHADER, shader.VertexSource(), shader.Name(), untextured);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, shader.FragmentSource(), shader.Name(), untextured);
    if (vs != 0 && fs != 0) {
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        glLinkProgram(p.id);
        GLint ok = GL_FALSE;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            char text[1024] = {};
            glGetProgramInfoLog(p.id, sizeof text, nullptr, text);
            Log::Error("Graphics: shader {0} does not link: {1}", shader.Name(), text);
            glDeleteProgram(p.id);
            // Zero marks the failed link, so the uniform lookup below is skipped and the entry
            // reads as a failure later.
            p.id = 0;
        }
    }
    // GL keeps an attached shader alive until its program is deleted, so dropping the names here
    // leaves a linked program intact.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (p.id != 0) {
        // A uniform the shader lacks gets location -1, and GL ignores writes to that. Callers can
        // therefore set uniforms without asking, and a shadowMap of 0 or more tells that the
        // shader samples the map.
        auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
        p.mvp = at("uMvp");
        p.normalMatrix = at("uNormalMatrix");
        p.color = at("uColor");
        p.texture = at("uTexture");
        p.lightDirection = at("uLightDirection");
        p.lightColor = at("uLightColor");
        p.ambient = at("uAmbient");
        p.inverseViewProjection = at("uInverseViewProjection");
        p.skyColor = at("uSkyColor");
        p.horizonColor = at("uHorizonColor");
        p.groundColor = at("uGroundColor");
        p.shadowMvp = at("uShadowMvp");
        p.shadowMap = at("uShadowMap");
        p.shadowStrength = at("uShadowStrength");
        p.viewProjection = at("uViewProjection");
        p.shadowViewProjection = at("uShadowViewProjection");
    }
    programs_.push_back(p);  // a failed shader is remembered too, so it is reported once
    return p.id != 0 ? &programs_.back() : nullptr;
}

// Brings the mesh's GL side up to date: nothing when names and version match, new data when only
// the version moved, and new names as well when this context did not make them. On a match it
// binds nothing, so callers bind the vertex array themselves.
void GraphicsDevice::UploadMesh(const Mesh& mesh) {
    detail::GpuHandle& h = mesh.Gpu();
    if (h.MadeBy(life_) && h.version == mesh.Version())
        return;
    if (!h.MadeBy(life_)) {
        // Old names are dropped without deleting them: in this context the same numbers could
        // belong to other objects.
        h = detail::GpuHandle{};
        h.context = life_;
        glGenVertexArrays(1, &h.names[0]);
        glGenBuffers(2, &h.names[1]);
        glBindVertexArray(h.names[0]);
        glBindBuffer(GL_ARRAY_BUFFER, h.names[1]);
        // The index buffer binding is stored in the vertex array, so the array has to be bound
        // first.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, h.names[2]);
        DescribeVertices();
    } else {
        // Binding the array brings its index buffer back, but the array-buffer binding is not part
        // of it and must be made again for glBufferData below.
        glBindVertexArray(h.names[0]);
        glBindBuffer(GL_ARRAY_BUFFER, h.names[1]);
    }
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.Uvs();
    const auto& c = mesh.Colors();
    // Kept between uploads so its memory can be reused; resizing to the exact count also sets how
    // many bytes go to GL.
    scratch_.resize(v.size() * kFloatsPerVertex);
    for (size_t i = 0; i < v.size(); ++i) {
        float* out = &scratch_[i * kFloatsPerVertex];
        // Normals, texture coordinates and colours may be shorter than the positions; the missing
        // ones become an upward normal, (0, 0) and opaque white.
        const glm::vec3 normal = i < n.size() ? n[i] : glm::vec3(0, 1, 0);
        const glm::vec2 tex = i < uv.size() ? uv[i] : glm::vec2(0);
        const glm::vec4 color = i < c.size() ? c[i] : glm::vec4(1);
        const float values[kFloatsPerVertex] = {v[i].x, v[i].y, v[i].z,  normal.x, normal.y, normal.z,
                                                tex.x,  tex.y,  color.r, color.g,  color.b,  color.a};
        std::copy(values, values + kFloatsPerVertex, out);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STATIC_DRAW);
    // All sub-meshes in one index buffer, one after another.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.IndexCount() * sizeof(std::uint32_t)),
                 nullptr, GL_STATIC_DRAW);
    // Counts indices, not bytes. With sub-meshes of 6 and 9 indices, the second is written at
    // index 6, byte 24, the same start the draw methods add up again.
    size_t at = 0;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& indices = mesh.Triangles(s);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(at * sizeof(std::uint32_t)),
                        static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data());
        at += indices.size();
    }
    // Recorded once the data is in, so later draws skip the upload until the mesh reports another
    // version.
    h.version = mesh.Version();
}

// Binds a texture to unit 0, uploading it first when its version moved or this context holds no
// names for it. Null binds the white pixel. Unit 0 is left active.
void GraphicsDevice::BindTexture(const Texture* texture) {
    const Texture& t = texture != nullptr ? *texture : *white_;
    detail::GpuHandle& h = t.Gpu();
    glActiveTexture(GL_TEXTURE0);
    if (h.MadeBy(life_) && h.version == t.Version()) {
        glBindTexture(GL_TEXTURE_2D, h.names[0]);
        return;
    }
    if (!h.MadeBy(life_)) {
        h = detail::GpuHandle{};
        h.context = life_;
        glGenTextures(1, &h.names[0]);
    }
    glBindTexture(GL_TEXTURE_2D, h.names[0]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.Pixels().data());
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so a filter
    // without them must be set or the texture is incomplete. Filter and wrap are applied with the
    // pixels, so a change to them reaches GL only along with a new version.
    const GLint filter = t.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = t.Wrap() == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    h.version = t.Version();
}

// Creates the framebuffer once per context. Unlike meshes and textures, no version is compared, so
// size and depth bits are taken at that first use. The new framebuffer is left bound.
void GraphicsDevice::MakeTarget(const RenderTexture& target) {
    detail::GpuHandle& h = target.Gpu();
    if (h.MadeBy(life_))
        return;
    h = detail::GpuHandle{};
    h.context = life_;
    glGenFramebuffers(1, &h.names[0]);
    glGenTextures(1, &h.names[1]);
    glBindTexture(GL_TEXTURE_2D, h.names[1]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.Width(), target.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, h.names[0]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, h.names[1], 0);
    // Without depth bits no renderbuffer is made, and depth tests on this target then always pass.
    if (target.DepthBits() > 0) {
        glGenRenderbuffers(1, &h.names[2]);
        glBindRenderbuffer(GL_RENDERBUFFER, h.names[2]);
        // Exactly 16 gives a 16-bit buffer and any other positive number a 24-bit one, so 32 also
        // yields 24.
        const GLenum format = target.DepthBits() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
        glRenderbufferStorage(GL_RENDERBUFFER, format, target.Width(), target.Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, h.names[2]);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The names are kept after the error, so it is logged once and not at each bind.
        Log::Error("Graphics: render texture {0}x{1} is incomplete (0x{2:x})", target.Width(),
                   target.Height(), status);
    }
}

// Starts a pass on a render texture, or on the window for null, and sets the depth, culling and
// winding state that the draw methods count on. Call it after a shadow pass, which leaves its own
// framebuffer and viewport behind.
void GraphicsDevice::BindTarget(const RenderTexture* target) {
    glm::ivec2 size;
    if (target != nullptr) {
        MakeTarget(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, target->Gpu().names[0]);
        size = {target->Width(), target->Height()};
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        size = DrawableSize();
    }
    glViewport(0, 0, size.x, size.y);
    // Minus one matches no state, so the next ApplyBlend sends its settings to GL whatever was
    // there before.
    blendState_ = -1;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Front faces wind clockwise on screen: with +Z forward (left-handed) that is the order
    // whose (v1 - v0) x (v2 - v0) points out of the surface.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
}

void GraphicsDevice::Clear(bool color, bool depth, const glm::vec4& clearColor) {
    GLbitfield mask = 0;
    if (color) {
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        // glClear obeys the write masks, so writing must be on first.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // A transparent draw leaves depth writes off, and with them off the clear would leave the
        // old depth in place.
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask != 0)
        glClear(mask);
    // The depth mask may have changed without ApplyBlend knowing, so its remembered state no
    // longer counts.
    blendState_ = -1;
}

void GraphicsDevice::ApplyBlend(bool transparent, bool additive) {
    const int state = transparent ? (additive ? 2 : 1) : 0;
    if (state == blendState_)
        return;
    blendState_ = state;
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha adds up as coverage, so a blended pixel over a cleared transparent one stays readable.
        if (additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against depth but do not write it, so they do not
        // hide what is drawn behind them later.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// Sets program, matrices and surface for one object and returns null when the shader has no usable
// program, in which case the caller must not draw. Geometry is left to the caller.
const GraphicsDevice::Program* GraphicsDevice::PrepareDraw(const Material& material,
                                                           const DrawParameters& dp) {
    const Program* program = ProgramFor(material.GetShader(), Untextured(material));
    if (program == nullptr)
        return nullptr;
    // glUniform calls write to the program in use, so the switch comes before them; it is skipped
    // when the program is already current.
    if (program != current_) {
        glUseProgram(program->id);
        current_ = program;
    }
    const glm::mat4 mvp = dp.viewProjection * dp.model;
    // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
    // turns into (0.5, 1, 1) for normals.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(dp.model)));
    glUniformMatrix4fv(program->mvp, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const glm::vec4 color = material.Color();
    glUniform4fv(program->color, 1, glm::value_ptr(color));
    if (program->shadowMap >= 0) {
        const glm::mat4 shadowMvp = dp.shadowViewProjection * dp.model;
        glUniformMatrix4fv(program->shadowMvp, 1, GL_FALSE, glm::value_ptr(shadowMvp));
    }
    SetSurface(*program, material, dp);
    return program;
}

bool GraphicsDevice::Untextured(const Material& material) {
    // True only when the shader names a main texture and the material has none. A shader that
    // names no texture uses its ordinary variant.
    return !material.GetShader().MainTextureName().empty() && material.MainTexture() == nullptr;
}

// The part of a draw that single and instanced paths share: light, textures and blending. The
// program must already be in use, since the uniforms go to the current one.
void GraphicsDevice::SetSurface(const Program& program, const Material& material, const DrawParameters& dp) {
    glUniform3fv(program.lightDirection, 1, glm::value_ptr(dp.lightDirection));
    glUniform3fv(program.lightColor, 1, glm::value_ptr(dp.lightColor));
    glUniform3fv(program.ambient, 1, glm::value_ptr(dp.ambient));
    glUniform1i(program.texture, 0);
    if (program.shadowMap >= 0) {
        // Unit 1 holds the shadow map from EndShadowPass on; without a map the strength is 0.
        glUniform1i(program.shadowMap, 1);
        glUniform1f(program.shadowStrength, shadow_.depth != 0 ? dp.shadowStrength : 0.0f);
    }
    BindTexture(material.MainTexture().get());
    ApplyBlend(material.IsTransparent(), material.GetFloat(kAdditiveBlend) > 0.0f);
}

// Replaces the slot's whole content, so the draws that use the earlier copies must be issued
// before it is filled again.
void GraphicsDevice::UploadInstances(InstanceSlot slot, std::span<const MeshInstance> instances) {
    InstanceBuffer& buffer = instances_[static_cast<int>(slot)];
    if (buffer.name == 0)
        glGenBuffers(1, &buffer.name);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.name);
    StreamInto(GL_ARRAY_BUFFER, instances.data(), instances.size_bytes(), buffer.bytes);
    // The buffer may be larger than this and hold stale copies at its end; the instanced draws
    // check their range against this count.
    buffer.uploaded = instances.size();
}

// Points the per-copy attributes at the slot: locations 4 to 7 are the model's columns, 8 the tint
// and 9 to 11 the normal matrix. The settings go into the bound vertex array, so the mesh's must
// be bound first.
void GraphicsDevice::BindInstances(InstanceSlot slot, size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_[static_cast<int>(slot)].name);
    constexpr GLsizei kStride = sizeof(MeshInstance);
    // OpenGL ES 3.0 has no base-instance draw, so the first copy is chosen by shifting the
    // attribute offsets.
    const size_t base = first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
        // A divisor of 1 advances the attribute once per copy instead of once per vertex.
        glVertexAttribDivisor(4 + column, 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, tint)));
    glVertexAttribDivisor(8, 1);
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(9 + column);
        glVertexAttribPointer(9 + column, 3, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(base + offsetof(MeshInstance, normalMatrix) +
                                                            column * sizeof(glm::vec3)));
        glVertexAttribDivisor(9 + column, 1);
    }
}

// The attributes were enabled in the mesh's own vertex array. Left on, they would still read the
// instance buffer when the same mesh is drawn singly.
void GraphicsDevice::UnbindInstances() {
    for (GLuint a = 4; a <= 11; ++a) {
        glVertexAttribDivisor(a, 0);
        glDisableVertexAttribArray(a);
    }
}

// Draws copies already placed in the slot by UploadInstances. The span must hold the same copies
// as the slot from `first` on: the instanced path uses only its length and reads the buffer, while
// the fallback reads the span itself.
void GraphicsDevice::DrawMeshInstanced(const Mesh& mesh, int subMesh, const Material& material,
                                       const DrawParameters& dp, InstanceSlot slot, size_t first,
                                       std::span<const MeshInstance> copies) {
    const size_t count = copies.size();
    // A range beyond the upload draws nothing: with 100 uploaded, 20 copies from 90 would end at
    // 110.
    if (count == 0 || mesh.Triangles(subMesh).empty() ||
        first + count > instances_[static_cast<int>(slot)].uploaded)
        return;
    const Shader* twin = Shader::Instanced(material.GetShader());
    const Program* program = twin != nullptr ? ProgramFor(*twin, Untextured(material)) : nullptr;
    // A shader without an instanced twin, or whose twin failed to build, is drawn copy by copy at
    // one draw call each.
    if (program == nullptr) {
        DrawParameters one = dp;
        for (const MeshInstance& copy : copies) {
            one.model = copy.model;
            DrawMesh(mesh, subMesh, material, one);
        }
        return;
    }
    if (program != current_) {
        glUseProgram(program->id);
        current_ = program;
    }
    glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(dp.viewProjection));
    glUniformMatrix4fv(program->shadowViewProjection, 1, GL_FALSE, glm::value_ptr(dp.shadowViewProjection));
    // The material's colour comes with each copy.
    glUniform4f(program->color, 1.0f, 1.0f, 1.0f, 1.0f);
    SetSurface(*program, material, dp);
    DrawElementsInstanced(mesh, subMesh, slot, first, count);
}

// The depth-only counterpart of DrawMeshInstanced, to be called between BeginShadowPass and
// EndShadowPass. It takes no material, and the light's matrix is the one uniform it sets.
void GraphicsDevice::DrawShadowCastersInstanced(const Mesh& mesh, int subMesh,
                                                const glm::mat4& lightViewProjection, InstanceSlot slot,
                                                size_t first, std::span<const MeshInstance> copies) {
    const size_t count = copies.size();
    if (count == 0 || mesh.Triangles(subMesh).empty() ||
        first + count > instances_[static_cast<int>(slot)].uploaded)
        return;
    const Program* program = ProgramFor(*Shader::Instanced(Shader::ShadowCaster()));
    if (program == nullptr) {
        for (const MeshInstance& copy : copies)
            DrawShadowCaster(mesh, subMesh, lightViewProjection * copy.model);
        return;
    }
    if (program != current_) {
        glUseProgram(program->id);
        current_ = program;
    }
    glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    DrawElementsInstanced(mesh, subMesh, slot, first, count);
}

// Expects the program and its uniforms to be set. The order matters: the upload makes the vertex
// array, which must be bound before the instance attributes are pointed into it.
void GraphicsDevice::DrawElementsInstanced(const Mesh& mesh, int subMesh, InstanceSlot slot, size_t first,
                                           size_t count) {
    UploadMesh(mesh);
    glBindVertexArray(mesh.Gpu().names[0]);
    BindInstances(slot, first);
    size_t start = 0;
    // The sub-meshes lie one after another in the index buffer, so the sizes of the earlier ones
    // add up to this one's start.
    for (int s = 0; s < subMesh; ++s) start += mesh.Triangles(s).size();
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.Triangles(subMesh).size()),
                            GL_UNSIGNED_INT, reinterpret_cast<const void*>(start * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(count));
    UnbindInstances();
    // Counts one draw however many copies it holds.
    ++drawCount_;
}

void GraphicsDevice::DrawMesh(const Mesh& mesh, int subMesh, const Material& material,
                              const DrawParameters& dp) {
    const std::vector<std::uint32_t>& indices = mesh.Triangles(subMesh);
    // Emptiness is tested first, so an empty sub-mesh neither builds a program nor changes GL
    // state.
    if (indices.empty() || PrepareDraw(material, dp) == nullptr)
        return;
    DrawElements(mesh, subMesh);
}

// Issues the draw with whatever program is in use; DrawMesh and DrawShadowCaster set it up
// beforehand. The upload comes first because it may create the vertex array bound next.
void GraphicsDevice::DrawElements(const Mesh& mesh, int subMesh) {
    UploadMesh(mesh);
    glBindVertexArray(mesh.Gpu().names[0]);
    size_t first = 0;
    for (int s = 0; s < subMesh; ++s) first += mesh.Triangles(s).size();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.Triangles(subMesh).size()), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
    ++drawCount_;
}

// Turns drawing towards a square depth map, remaking its storage only when the size changes.
// Casters follow, then EndShadowPass, which undoes the offset and culling set here.
void GraphicsDevice::BeginShadowPass(int size) {
    if (shadow_.size != size) {
        if (shadow_.framebuffer == 0) {
            glGenFramebuffers(1, &shadow_.framebuffer);
            glGenTextures(1, &shadow_.depth);
        }
        // The map is handled on unit 1, its place during drawing, which leaves the texture on unit
        // 0 alone.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_.depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Compared on sampling, filtered: each tap is already a 2 by 2 blend of lit and shadowed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glActiveTexture(GL_TEXTURE0);
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_.depth, 0);
        const GLenum none = GL_NONE;
        // The framebuffer has depth and no colour attachment, so drawing to and reading from
        // colour are both switched off.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Graphics: shadow map {0}x{0} is incomplete (0x{1:x})", size, status);
        // Stored even after an incomplete status, so the error is logged once per size change.
        shadow_.size = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_.framebuffer);
    glViewport(0, 0, size, size);
    ApplyBlend(false);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // ApplyBlend returns early when it believes the state is already opaque, so the mask is set
    // here outright; the clear below depends on it.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Back faces into the map, pushed away a little: lit faces do not shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first number scales with the face's slope towards the light, the second is a constant
    // push in depth-buffer steps.
    glPolygonOffset(1.5f, 2.0f);
}

// The matrix must already include the caster's model, as the shader receives no other uniform. A
// shader that failed to build leaves the caster out without a further log.
void GraphicsDevice::DrawShadowCaster(const Mesh& mesh, int subMesh, const glm::mat4& lightMvp) {
    if (mesh.Triangles(subMesh).empty())
        return;
    const Program* program = ProgramFor(Shader::ShadowCaster());
    if (program == nullptr)
        return;
    if (program != current_) {
        glUseProgram(program->id);
        current_ = program;
    }
    glUniformMatrix4fv(program->mvp, 1, GL_FALSE, glm::value_ptr(lightMvp));
    DrawElements(mesh, subMesh);
}

// Restores culling and offset but not the framebuffer or viewport, so BindTarget has to follow
// before anything is drawn to a camera's target.
void GraphicsDevice::EndShadowPass() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE1);
    // Stays bound on unit 1 for the draws that sample it.
    glBindTexture(GL_TEXTURE_2D, shadow_.depth);
    // Back to unit 0, because MakeTarget binds its texture on the active unit and would otherwise
    // push the shadow map out of unit 1.
    glActiveTexture(GL_TEXTURE0);
}

// Replaces the streamed vertices and indices with a new batch, from which DrawStreamed then draws
// ranges. Draws from the earlier batch must be issued before this call.
void GraphicsDevice::StreamGeometry(std::span<const StreamVertex> vertices,
                                    std::span<const std::uint32_t> indices) {
    if (stream_.vertexArray == 0) {
        glGenVertexArrays(1, &stream_.vertexArray);
        glGenBuffers(1, &stream_.vertices);
        glGenBuffers(1, &stream_.indices);
        glBindVertexArray(stream_.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, stream_.vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream_.indices);
        DescribeVertices();
    } else {
        // The index buffer comes back with the vertex array, while the vertex buffer must be bound
        // again for the write below.
        glBindVertexArray(stream_.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, stream_.vertices);
    }
    StreamInto(GL_ARRAY_BUFFER, vertices.data(), vertices.size_bytes(), stream_.vertexBytes);
    StreamInto(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size_bytes(), stream_.indexBytes);
    // The buffer may be larger than the batch, so this count, not the capacity, bounds the draws.
    stream_.indexCount = indices.size();
}

// Both `first` and `count` are in indices: with quads of 6, the third starts at index 12, byte 48.
// The range must lie within the last StreamGeometry batch.
void GraphicsDevice::DrawStreamed(size_t first, size_t count, const Material& material,
                                  const DrawParameters& dp) {
    assert(first + count <= stream_.indexCount && "draw past the streamed geometry");
    if (count == 0 || PrepareDraw(material, dp) == nullptr)
        return;
    glBindVertexArray(stream_.vertexArray);
    // Interface quads show from either side: a canvas in the world may be seen from behind.
    glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
    // Switched back on because mesh draws rely on the culling set by BindTarget and do not set it
    // themselves.
    glEnable(GL_CULL_FACE);
    ++drawCount_;
}

// Fills the background with a single triangle. No vertex data is bound, so the vertex shader has
// to derive the three corners from the vertex index, and the inverse matrix lets the shader turn
// screen positions into world directions.
void GraphicsDevice::DrawSky(const Material& material, const glm::mat4& inverseViewProjection) {
    const Program* program = ProgramFor(material.GetShader());
    if (program == nullptr)
        return;
    if (program != current_) {
        glUseProgram(program->id);
        current_ = program;
    }
    glUniformMatrix4fv(program->inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
    const glm::vec4 sky = material.GetColor("_SkyColor");
    const glm::vec4 horizon = material.GetColor("_HorizonColor");
    const glm::vec4 ground = material.GetColor("_GroundColor");
    glUniform4fv(program->skyColor, 1, glm::value_ptr(sky));
    glUniform4fv(program->horizonColor, 1, glm::value_ptr(horizon));
    glUniform4fv(program->groundColor, 1, glm::value_ptr(ground));
    ApplyBlend(false);
    // At the far plane, where the depth was cleared to: it fills only what nothing hides.
    glDisable(GL_CULL_FACE);
    // The sky is tested against depth but leaves it untouched. It has to follow ApplyBlend, whose
    // opaque state turns depth writes on.
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // The mask was changed directly, so the remembered state is dropped and the next draw sets it
    // afresh.
    blendState_ = -1;
    ++drawCount_;
}

// Copies a rectangle out of the framebuffer currently bound, so the wanted target must be bound
// first. The rows arrive bottom first, and the call waits for pending drawing to that framebuffer.
void GraphicsDevice::ReadPixels(const RectInt& rect, std::vector<glm::u8vec4>& out) {
    // Negative sides count as 0, since casting them to size_t would give a huge size: -5 by 10
    // leaves `out` empty and reads nothing.
    out.resize(static_cast<size_t>(std::max(0, rect.width)) * static_cast<size_t>(std::max(0, rect.height)));
    if (out.empty())
        return;
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
}

}  // namespace engine
