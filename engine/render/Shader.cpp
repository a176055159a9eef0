#include "engine/render/Shader.h"

#include <array>

namespace engine {
namespace {

// Attribute slots shared by every mesh shader: 0 position, 1 normal, 2 uv, 3 colour.
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
}
)";

// The same for many copies of one mesh in one draw: each copy brings its model matrix (slots 4 to
// 7), its material's colour (slot 8), folded into the vertex colour, and its normal matrix (slots
// 9 to 11), worked out once per copy rather than per vertex.
constexpr const char* kMeshInstancedVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
layout(location = 9) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor * aTint;
}
)";

// The lit shader's vertices also take the sun's light, and place the point in the sun's shadow map:
// faces are flat or finely divided, so the light worked out per corner looks as it would per pixel,
// and each pixel is left with the shadow.
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMvp;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;
out vec3 vSun;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vec3 normal = normalize(uNormalMatrix * aNormal);
    vSun = uLightColor * max(dot(normal, -uLightDirection), 0.0);
    vUv = aUv;
    vColor = aColor;
    vShadow = (uShadowMvp * vec4(aPosition, 1.0)).xyz;
}
)";

constexpr const char* kLitInstancedVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
layout(location = 9) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;
out vec3 vSun;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vec3 normal = normalize(aNormalMatrix * aNormal);
    vSun = uLightColor * max(dot(normal, -uLightDirection), 0.0);
    vUv = aUv;
    vColor = aColor * aTint;
    vShadow = (uShadowViewProjection * world).xyz;
}
)";

// Shadowed only where the map covers the point; five compared taps soften the edge. The fragment
// shaders of the lit, unlit and sprite shaders built with UNTEXTURED skip the white stand-in for a
// missing texture.
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
in vec3 vSun;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
out vec4 fragColor;
float Sunlit() {
    if (uShadowStrength <= 0.0 || any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0))))
        return 1.0;
    float lit = texture(uShadowMap, vShadow) * 2.0;
    lit += textureOffset(uShadowMap, vShadow, ivec2(-1, -1));
    lit += textureOffset(uShadowMap, vShadow, ivec2(1, -1));
    lit += textureOffset(uShadowMap, vShadow, ivec2(-1, 1));
    lit += textureOffset(uShadowMap, vShadow, ivec2(1, 1));
    return mix(1.0, lit / 6.0, uShadowStrength);
}
void main() {
#ifdef UNTEXTURED
    vec4 base = uColor * vColor;
#else
    vec4 base = uColor * texture(uTexture, vUv) * vColor;
#endif
    float sun = any(greaterThan(vSun, vec3(0.0))) ? Sunlit() : 1.0;
    fragColor = vec4(base.rgb * (uAmbient + vSun * sun), base.a);
}
)";

// Depth only, for the sun's shadow map.
constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

constexpr const char* kDepthInstancedVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {
}
)";

constexpr const char* kUnlitFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef UNTEXTURED
    fragColor = uColor * vColor;
#else
    fragColor = uColor * texture(uTexture, vUv) * vColor;
#endif
}
)";

// One triangle that covers the screen at the far plane; the view ray of each pixel picks the colour.
// The ray's ends are linear in the corner and the triangle's w is 1, so they are worked out per
// corner and come interpolated exactly as if worked out per pixel.
constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out vec4 vNear;
out vec4 vFar;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNear = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vFar = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec4 vNear;
in vec4 vFar;
uniform vec4 uSkyColor;
uniform vec4 uHorizonColor;
uniform vec4 uGroundColor;
out vec4 fragColor;
void main() {
    vec3 direction = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
    float up = direction.y;
    fragColor = up >= 0.0 ? mix(uHorizonColor, uSkyColor, sqrt(up)) : mix(uHorizonColor, uGroundColor, sqrt(-up));
}
)";

constexpr std::array kLitProperties = {
    ShaderProperty{"_BaseColor", ShaderPropertyType::Color, glm::vec4(1.0f)},
    ShaderProperty{"_BaseMap", ShaderPropertyType::Texture, glm::vec4(1.0f)},
};
constexpr std::array kSpriteProperties = {
    ShaderProperty{"_Color", ShaderPropertyType::Color, glm::vec4(1.0f)},
    ShaderProperty{"_MainTex", ShaderPropertyType::Texture, glm::vec4(1.0f)},
};
constexpr std::array kSkyProperties = {
    ShaderProperty{"_SkyColor", ShaderPropertyType::Color, glm::vec4(0.32f, 0.52f, 0.82f, 1.0f)},
    ShaderProperty{"_HorizonColor", ShaderPropertyType::Color, glm::vec4(0.75f, 0.80f, 0.86f, 1.0f)},
    ShaderProperty{"_GroundColor", ShaderPropertyType::Color, glm::vec4(0.30f, 0.28f, 0.26f, 1.0f)},
};

const std::array<Shader, 4> kShaders = {{
    {"Lit", ShaderKind::Lit, kLitProperties, "_BaseColor", "_BaseMap", kGeometryQueue, kLitVertex,
     kLitFragment},
    {"Unlit", ShaderKind::Unlit, kLitProperties, "_BaseColor", "_BaseMap", kGeometryQueue, kMeshVertex,
     kUnlitFragment},
    {"Sprite", ShaderKind::Sprite, kSpriteProperties, "_Color", "_MainTex", kTransparentQueue, kMeshVertex,
     kUnlitFragment},
    {"Skybox", ShaderKind::Skybox, kSkyProperties, "", "", 1000, kSkyVertex, kSkyFragment},
}};

const Shader kShadowCaster{"ShadowCaster", ShaderKind::ShadowCaster, {}, "", "", kGeometryQueue, kDepthVertex,
                           kDepthFragment};

// The instanced twins, which no material names.
const Shader kLitInstanced{"Lit",      ShaderKind::Lit, kLitProperties,      "_BaseColor",
                           "_BaseMap", kGeometryQueue,  kLitInstancedVertex, kLitFragment};
const Shader kUnlitInstanced{"Unlit",    ShaderKind::Unlit, kLitProperties,       "_BaseColor",
                             "_BaseMap", kGeometryQueue,    kMeshInstancedVertex, kUnlitFragment};
const Shader kShadowCasterInstanced{
    "ShadowCaster", ShaderKind::ShadowCaster, {}, "", "", kGeometryQueue, kDepthInstancedVertex,
    kDepthFragment};

}  // namespace

const Shader& Shader::ShadowCaster() {
    return kShadowCaster;
}

const Shader* Shader::Instanced(const Shader& shader) {
    if (&shader == &kShaders[0])
        return &kLitInstanced;
    if (&shader == &kShaders[1])
        return &kUnlitInstanced;
    if (&shader == &kShadowCaster)
        return &kShadowCasterInstanced;
    return nullptr;
}

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : kShaders) {
        if (s.Name() == name)
            return &s;
    }
    return nullptr;
}

const Shader& Shader::Default() {
    return kShaders[0];
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (const ShaderProperty& p : properties_) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

}  // namespace engine
