/*
 * Checks how a material's values relate to its shader, and how quality levels step down. Values
 * are stored under property names, so they survive a swap to a shader that reads the same names,
 * while a failed lookup changes nothing and is logged. The unnamed colour and texture accessors go
 * to the property the current shader uses: _BaseColor for Lit, _Color for Sprite.
 */
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MaterialTest, SwappingTheShaderByNameKeepsValuesTheNewShaderReads) {
    Material material(*Shader::Find("Unlit"));
    material.SetColor("_BaseColor", {1, 0, 0, 1});
    auto texture = std::make_shared<Texture>(2, 2);
    material.SetTexture("_BaseMap", texture);
    ASSERT_TRUE(material.SetShader("Lit"));
    EXPECT_EQ(material.GetShader().Name(), "Lit");
    EXPECT_EQ(material.Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(material.MainTexture(), texture);
}

TEST(MaterialTest, AnUnknownShaderIsReportedAndTheOldOneStays) {
    // Created before the failing call so that it catches the message.
    LogCapture log;
    Material material;
    EXPECT_FALSE(material.SetShader("Nope"));
    // The material was made without naming a shader, so this also fixes Lit as the default.
    EXPECT_EQ(material.GetShader().Name(), "Lit");
    EXPECT_TRUE(log.Contains("Material: no shader named \"Nope\""));
    EXPECT_EQ(Shader::Find("Nope"), nullptr);
}

TEST(MaterialTest, ListsTheTexturePropertyNamesOfItsShader) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Lit", {"_BaseMap"}}, {"Unlit", {"_BaseMap"}}, {"Sprite", {"_MainTex"}}, {"Skybox", {}}};
    for (const auto& [shader, names] : cases) {
        Material material(*Shader::Find(shader));
        EXPECT_EQ(material.GetTexturePropertyNames(), names) << shader;
    }
}

TEST(MaterialTest, MainColourAndTextureFollowTheShader) {
    Material sprite(*Shader::Find("Sprite"));
    sprite.SetColor({0, 1, 0, 0.5f});
    EXPECT_EQ(sprite.GetColor("_Color"), glm::vec4(0, 1, 0, 0.5f));
    EXPECT_TRUE(sprite.HasProperty("_MainTex"));
    EXPECT_FALSE(sprite.HasProperty("_BaseMap"));
    EXPECT_TRUE(sprite.IsTransparent());
    EXPECT_FALSE(Material().IsTransparent());
    // Unset colours read the shader's default.
    EXPECT_EQ(Material().Color(), glm::vec4(1.0f));
}

TEST(QualitySettingsTest, LoweringStopsAtTheLowestLevel) {
    QualitySettings quality;
    ASSERT_EQ(quality.Names().size(), 6u);
    // Levels are indices into the six names, so the highest is 5.
    EXPECT_EQ(quality.Level(), 5);
    EXPECT_EQ(quality.LevelName(), "Ultra");
    for (int expected = 4; expected >= 0; --expected) {
        quality.DecreaseLevel();
        EXPECT_EQ(quality.Level(), expected);
    }
    // The loop has already reached 0; without the lower limit this call would give -1, which names
    // no level.
    quality.DecreaseLevel();
    EXPECT_EQ(quality.Level(), 0);
    EXPECT_EQ(quality.LevelName(), "Very Low");
}

}  // namespace
}  // namespace engine
