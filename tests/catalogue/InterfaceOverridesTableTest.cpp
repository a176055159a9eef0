// The per-verb overrides of the three button templates, value by value as the content tables
// give them. The live texts are read through an element that shows nothing.

#include "TablePins.h"

#include "core/contracts/ui/IUiElement.h"
#include "core/settings/UIElementOverrideSettings.h"
#include "tests/support/BlankUiElement.h"

#include <gmock/gmock.h>

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// Pins the override settings of three button templates, each read from a fresh CatalogueScope
// under the template's own key. The overrides are maps from a verb to a value, matched whole where
// the values can be compared. Text overrides are callables, so the tests look up a verb and run
// its function on a blank element to compare the result. ExpectUnset covers the maps that stay
// empty in all three templates, and ExpectStyle compares one style entry.
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};

using BlankElement = tarnwell::testing::BlankUiElement;

// Reduces the map to its keys, because the callables are judged by running them and not by
// comparing them. The result lets a matcher check that the set of verbs is complete.
std::vector<std::string> Verbs(const std::map<std::string, core::UiElementTextFunction>& texts) {
    std::vector<std::string> verbs;
    for (const auto& [verb, text] : texts) verbs.push_back(verb);
    return verbs;
}

// The maps a template does not set stay empty.
void ExpectUnset(const core::UIElementOverrideSettings& o) {
    // Only maps that none of the three templates fills belong in this helper. Once a template sets
    // one of them, its check has to move into the individual tests.
    EXPECT_TRUE(o.BackgroundImageCommandOverrides.empty());
    EXPECT_TRUE(o.SpriteColorOverrides.empty());
    EXPECT_TRUE(o.IconMaterialOverrides.empty());
    EXPECT_TRUE(o.IconAnimatorOverrides.empty());
    EXPECT_TRUE(o.IconScaleOverrides.empty());
}

TEST(InterfaceOverridesTableTest, TheBigIconButtonHoldsItsTable) {
    CatalogueScope catalogue;
    const char* key = "BigIconLeftButton.UIElement";
    ExpectKeys(catalogue, key, {Config::UIElementOverrideConfig});
    const auto& o = Read<core::UIElementOverrideSettings>(catalogue, key, Config::UIElementOverrideConfig);
    EXPECT_TRUE(o.DropShadow);
    // The matcher demands exactly these pairs in any order, so an additional verb fails as well as
    // a missing or altered one.
    EXPECT_THAT(o.ImageCommandOverrides,
                UnorderedElementsAre(Pair("Money", "600.money"), Pair("Gems", "goldbars.gems")));
    EXPECT_THAT(Verbs(o.DisplayTextOverides), UnorderedElementsAre("Gems", "Money", "Points"));
    const BlankElement element;
    // at throws if the verb is missing, which ends the test here; the check of the verbs above has
    // by then reported the gap.
    EXPECT_EQ(o.DisplayTextOverides.at("Money")(element), "$");
    // An override that yields empty text is still an entry in the map. Gems and Points must
    // therefore be present and return "", which differs from having no override.
    EXPECT_EQ(o.DisplayTextOverides.at("Gems")(element), "");
    EXPECT_EQ(o.DisplayTextOverides.at("Points")(element), "");
    EXPECT_THAT(o.DisplayTextColorOverrides, UnorderedElementsAre(Pair("Play", kGreen)));
    EXPECT_THAT(o.ParticleEffectOverrides,
                UnorderedElementsAre(Pair("Money", "CashStackParticles.UIElement"),
                                     Pair("Gems", "GoldStackParticles.UIElement")));
    EXPECT_THAT(o.DisplayTextSoundOverrides, UnorderedElementsAre(Pair("Money", "collectcoin.AudioClip"),
                                                                  Pair("Gems", "collectgold.AudioClip")));
    // Checked here and not in ExpectUnset because the rich icon button does fill its style map.
    EXPECT_TRUE(o.DisplayStyleOverrides.empty());
    EXPECT_TRUE(o.MessageTextOverides.empty());
    ExpectUnset(o);
}

// This template overrides colour, sound and particles for its verbs but no text or image, so the
// remaining maps are checked to be empty one by one.
TEST(InterfaceOverridesTableTest, TheMainButtonHoldsItsTable) {
    CatalogueScope catalogue;
    const char* key = "MainButton.UIElement";
    ExpectKeys(catalogue, key, {Config::UIElementOverrideConfig});
    const auto& o = Read<core::UIElementOverrideSettings>(catalogue, key, Config::UIElementOverrideConfig);
    EXPECT_TRUE(o.DropShadow);
    EXPECT_THAT(o.DisplayTextColorOverrides, UnorderedElementsAre(Pair("Play", kGreen)));
    EXPECT_THAT(o.DisplayTextSoundOverrides,
                UnorderedElementsAre(Pair("Play", "AccentInteractionClip.AudioClip"),
                                     Pair("Loadout", "collectammo.AudioClip")));
    EXPECT_THAT(o.ParticleEffectOverrides, UnorderedElementsAre(Pair("Loadout", "RayParticle.UIElement")));
    EXPECT_TRUE(o.ImageCommandOverrides.empty());
    EXPECT_TRUE(o.DisplayTextOverides.empty());
    EXPECT_TRUE(o.DisplayStyleOverrides.empty());
    EXPECT_TRUE(o.MessageTextOverides.empty());
    ExpectUnset(o);
}

// The parameters are the values that differ between styles. The three alignments are fixed to left
// inside, so a style aligned otherwise would need a further parameter.
void ExpectStyle(const core::StyleSetting& style, float opacity, glm::vec4 name, glm::vec4 description,
                 glm::vec4 message) {
    // Exact comparison holds for the opacities passed in, since 0.25 and 0 are both represented
    // exactly as floats.
    EXPECT_EQ(style.BackgroundOpacity, opacity);
    EXPECT_EQ(style.NameColor, name);
    EXPECT_EQ(style.DescriptionColor, description);
    EXPECT_EQ(style.MessageColor, message);
    EXPECT_EQ(style.NameAlignment, core::TextAlignment::Left);
    EXPECT_EQ(style.DescriptionAlignment, core::TextAlignment::Left);
    EXPECT_EQ(style.MessageAlignment, core::TextAlignment::Left);
}

TEST(InterfaceOverridesTableTest, TheScaleableRichIconButtonHoldsItsTable) {
    CatalogueScope catalogue;
    const char* key = "ScaleableRichIconButton.UIElement";
    ExpectKeys(catalogue, key, {Config::UIElementOverrideConfig});
    const auto& o = Read<core::UIElementOverrideSettings>(catalogue, key, Config::UIElementOverrideConfig);
    EXPECT_FALSE(o.DropShadow);
    // Stops with a plain failure before at could throw on a missing verb.
    ASSERT_TRUE(o.DisplayTextOverides.contains("ChestItemReward"));
    // The temporary element lives until the end of this statement, which is long enough for the
    // call and the comparison.
    EXPECT_EQ(o.DisplayTextOverides.at("ChestItemReward")(BlankElement()), "");
    // Without an article or an item behind the button, its label is the element's own name.
    BlankElement named;
    // A distinctive name shows that the label really comes from the element; with an unnamed one
    // the result could not be told from a fixed text.
    named.SetName("Card");
    for (const char* verb : {"BuyItem", "EquipItem"}) {
        ASSERT_TRUE(o.DisplayTextOverides.contains(verb)) << verb;
        EXPECT_EQ(o.DisplayTextOverides.at(verb)(named), "Card") << verb;
    }
    EXPECT_THAT(o.DisplayTextSoundOverrides,
                UnorderedElementsAre(Pair("BuyItem", "ItemPurchasedClip.AudioClip")));
    // Three entries together with the three verbs looked up below, BuyItem, Default and
    // ChestItemReward, leave no room for a fourth.
    EXPECT_EQ(o.DisplayStyleOverrides.size(), 3u);
    for (const char* verb : {"BuyItem", "Default"}) {
        SCOPED_TRACE(verb);
        ASSERT_TRUE(o.DisplayStyleOverrides.contains(verb));
        ExpectStyle(o.DisplayStyleOverrides.at(verb), 0.25f, kWhite, kRed, kGreen);
    }
    // The traces of the loop ended with each pass. This one lasts to the end of the test, so
    // failures in the closing emptiness checks carry it too.
    SCOPED_TRACE("ChestItemReward");
    ASSERT_TRUE(o.DisplayStyleOverrides.contains("ChestItemReward"));
    // The chest reward is the exception among the styles: fully transparent background, black name
    // and white texts, where the other two share one set of values.
    ExpectStyle(o.DisplayStyleOverrides.at("ChestItemReward"), 0, kBlack, kWhite, kWhite);
    EXPECT_TRUE(o.ImageCommandOverrides.empty());
    EXPECT_TRUE(o.DisplayTextColorOverrides.empty());
    EXPECT_TRUE(o.ParticleEffectOverrides.empty());
    ExpectUnset(o);
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
