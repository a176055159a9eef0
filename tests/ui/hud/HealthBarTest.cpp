// The readouts of a character over the packaged health bar template and speech bubble: values
// written only into parts that show, points and money as whole non-negative numbers.

#include "core/prefabs/AttachInjected.h"
#include "engine/ui/OnScreenControls.h"
#include "tests/ui/hud/HudFixture.h"
#include "ui/hud/ActorDialog.h"
#include "ui/hud/DescendantSearch.h"
#include "ui/hud/HealthBar.h"

#include <gtest/gtest.h>

namespace tarnwell::ui {
namespace {

// Puts the packaged hud under a character and drives it through a HealthBar on that character. The
// tests then read the parts back by name, so they check what the template shows rather than the
// component's own state.
class HealthBarTest : public tarnwell_testing::HudFixture {
protected:
    HealthBarTest() {
        // The hud is attached before the HealthBar is added, so its parts are already descendants
        // of the character when the component is made.
        engine::GameObject* hud = Make("PlayerHud.UICanvas");
        hud->SetParent(&character, false);
        bar = &character.AddComponent<HealthBar>();
    }
    // Dereferences the result unchecked, so the name must exist below the character.
    engine::GameObject& Part(const char* name) const { return *FirstDescendantNamed(character, name); }
    // Must also find the bar of a part that is switched off, as the test of hidden parts reads
    // one.
    engine::ValueBar& BarOf(const char* name) const {
        return *Part(name).GetComponentInChildren<engine::ValueBar>(true);
    }
    std::string TextOf(const char* name) const {
        return Part(name).GetComponentInChildren<engine::Text>(true)->GetText();
    }

    engine::GameObject& character = world.CreateGameObject("Droid.unitActor(Clone)");
    // Set in the constructor and owned by the character, not by the fixture.
    HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, BarsChangeOnlyWhileTheirPartShows) {
    bar->UpdateBar(30.0f, 120.0f);
    bar->UpdateShield(5.0f, 20.0f);
    EXPECT_FLOAT_EQ(BarOf("Health").Current(), 30.0f);
    EXPECT_FLOAT_EQ(BarOf("Health").Maximum(), 120.0f);
    // 30 of 120 fills a quarter, as does 5 of 20 for the shield.
    EXPECT_FLOAT_EQ(BarOf("Health").fill->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(BarOf("Shield").fill->FillAmount(), 0.25f);
    Part("Health").SetActive(false);
    // The part is hidden, so 90 must be dropped and the earlier 30 stay.
    bar->UpdateBar(90.0f, 120.0f);
    EXPECT_FLOAT_EQ(BarOf("Health").Current(), 30.0f);
    // Switches the hud's root object, not the character itself.
    bar->SetActive(false);
    EXPECT_FALSE(Part("PlayerHud.UICanvas").ActiveSelf());
    bar->SetActive(true);
    EXPECT_TRUE(Part("PlayerHud.UICanvas").ActiveSelf());
}

TEST_F(HealthBarTest, PointsAndMoneyShowAsWholeNonNegativeNumbersAndShowTheirParts) {
    // Both parts start hidden, so their being active at the end comes from the updates.
    EXPECT_FALSE(Part("Points").ActiveSelf());
    EXPECT_FALSE(Part("Wallet").ActiveSelf());
    const std::vector<std::pair<int, std::string>> points = {{-5, "0"}, {0, "0"}, {130, "130"}};
    for (const auto& [value, shown] : points) {
        bar->UpdatePoints(value);
        EXPECT_EQ(TextOf("Points"), shown);
    }
    // Negative money shows as 0, and 12.5 keeps its fraction. 1234567 must appear with all its
    // digits, where formatting to six significant digits would give an exponent.
    const std::vector<std::pair<float, std::string>> money = {
        {1500.0f, "1500"}, {12.5f, "12.5"}, {-3.0f, "0"}, {1234567.0f, "1234567"}};
    for (const auto& [value, shown] : money) {
        bar->UpdateMoney(value);
        EXPECT_EQ(TextOf("Wallet"), shown) << value;
    }
    EXPECT_TRUE(Part("Points").ActiveSelf());
    EXPECT_TRUE(Part("Wallet").ActiveSelf());
}

// With no hud or bubble below them, the components find no parts to write to. There is nothing to
// compare: the test passes if every call returns normally.
TEST_F(HealthBarTest, ABareObjectIgnoresEveryCall) {
    auto& bare = world.CreateGameObject("Crate.gameObject").AddComponent<HealthBar>();
    bare.UpdateBar(1, 2);
    bare.UpdateShield(1, 2);
    bare.UpdatePoints(3);
    bare.UpdateMoney(4);
    bare.SetActive(false);
    auto& dialog = world.CreateGameObject("Nobody").AddComponent<ActorDialog>();
    dialog.UpdateDialog("hello");
    dialog.SetActive(true);
}

TEST_F(HealthBarTest, TheBubbleShowsItsLineInItsContent) {
    engine::GameObject& speaker = world.CreateGameObject("Cop.unitActor");
    Make("ActorDialog.UICanvas")->SetParent(&speaker, false);
    auto& dialog = speaker.AddComponent<ActorDialog>();
    dialog.SetActive(false);
    engine::GameObject& bubble = *FirstDescendantNamed(speaker, "ActorDialog.UICanvas");
    EXPECT_FALSE(bubble.ActiveSelf());
    dialog.SetActive(true);
    // Only the content is hidden while the bubble shows, so UpdateDialog itself must switch the
    // content back on.
    FirstDescendantNamed(speaker, "DialogContent")->SetActive(false);
    dialog.UpdateDialog("Move along.");
    EXPECT_TRUE(bubble.ActiveSelf());
    EXPECT_TRUE(FirstDescendantNamed(speaker, "DialogContent")->ActiveSelf());
    EXPECT_EQ(
        FirstDescendantNamed(speaker, "DialogContent")->GetComponentInChildren<engine::Text>(true)->GetText(),
        "Move along.");
}

}  // namespace
}  // namespace tarnwell::ui
