// The damage numbers of the level: made by the factory the "Level" scene binds, from the packaged
// text template, in the fight arena.

#include "EffectsWorld.h"

#include "core/prefabs/IPooledGamePrefabRepository.h"
#include "core/prefabs/PooledObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "feedback/FloatTextFactory.h"
#include "feedback/Floating.h"
#include "feedback/FloatingText.h"

#include <gmock/gmock.h>

namespace tarnwell::feedback {
namespace {

using tarnwell_testing::EffectsWorld;

// The log capture is declared ahead of the world, so it exists before the arena is built and until
// after it is torn down.
class FloatTextTest : public ::testing::Test {
protected:
    // Throws on a null object because the ASSERT macros only work in functions returning void; the
    // test framework reports the exception as a failure. The number comes back before any step has
    // run, so a test can read its starting state.
    FloatingText& Make(float amount, glm::vec3 at = {0.0f, 1.0f, 0.0f}) {
        engine::GameObject* made = fight.Factory().CreateFloatText(amount, at);
        if (made == nullptr)
            throw std::runtime_error("no text object");
        return *made->GetComponent<FloatingText>();
    }

    engine::LogCapture log;
    EffectsWorld fight;
};

TEST_F(FloatTextTest, TheAmountPicksTheColourTheWordsAndTheScaleOfItsBand) {
    const auto& factory = dynamic_cast<FloatTextFactory&>(fight.Factory());
    EXPECT_EQ(factory.TemplateName(), "FloatText.Visual");
    EXPECT_EQ(factory.Offset(), glm::vec3(0.0f, 0.5f, 0.0f));
    // The amounts sit on and just past the band edges: 0 still counts as a gain, -5 stays in the
    // smallest band while -5.01 leaves it, and -20 stays at scale 0.8 while -20.5 goes to 1. White
    // appears twice, so -3 and -20.5 differ by scale and not by colour.
    const struct {
        float amount;
        glm::vec3 color;
        const char* text;
        float scale;
    } bands[] = {
        {12.0f, {0, 1, 0}, " + 12 ", 1.0f},
        {0.0f, {0, 1, 0}, " + 0 ", 1.0f},
        {-3.0f, {1, 1, 1}, " -3 ", 0.5f},
        {-5.0f, {1, 1, 1}, " -5 ", 0.5f},
        {-5.01f, {0.62f, 0.839f, 1.0f}, " -5.01 ", 0.7f},
        {-12.5f, {1.0f, 0.973f, 0.62f}, " -12.5 ", 0.8f},
        {-20.0f, {1.0f, 0.973f, 0.62f}, " -20 ", 0.8f},
        {-20.5f, {1, 1, 1}, " -20.5 ", 1.0f},
    };
    // All eight numbers are made before time moves, so a single wait ages them together. Handles
    // are kept so that the loop below can tell if one has gone.
    std::vector<std::pair<engine::Handle<FloatingText>, float>> made;
    for (const auto& band : bands) {
        SCOPED_TRACE(band.text);
        FloatingText& text = Make(band.amount);
        EXPECT_EQ(glm::vec3(text.TextColor), band.color);
        EXPECT_EQ(EffectsWorld::TextOf(text), band.text);
        EXPECT_EQ(text.GetTransform().LocalScale(), glm::vec3(0.0f)) << "pops up from nothing";
        made.emplace_back(&text, band.scale);
    }
    // The elastic pop has all but settled 1 s into its 2 s.
    fight.arena.Seconds(1.0f);
    for (const auto& [text, scale] : made) {
        ASSERT_TRUE(text);
        // The tolerance is 4% of the band's own scale, so 0.02 for a scale of 0.5 and 0.04 for a
        // scale of 1.
        EXPECT_NEAR(text->GetTransform().LocalScale().x, scale, 0.04f * scale);
        EXPECT_EQ(glm::vec3(text->TextMesh()->Color()), glm::vec3(text->TextColor)) << "tinted every frame";
    }
}

TEST_F(FloatTextTest, TwoNumbersForOnePointLandApartWithinTheJitter) {
    const glm::vec3 point(3.0f, 1.0f, -2.0f);
    // The position is copied before any step, so drift plays no part and only the jitter can
    // separate the two points.
    const glm::vec3 a = Make(-7.0f, point).GetTransform().Position();
    const glm::vec3 b = Make(-7.0f, point).GetTransform().Position();
    EXPECT_NE(a, b);
    for (const glm::vec3& at : {a, b}) {
        // The jitter is measured per axis around the point plus the factory's offset. Here the
        // centre is (3, 1.5, -2), so x may run from 2.5 to 3.5 and y from 1 to 2.
        const glm::vec3 off = glm::abs(at - (point + glm::vec3(0.0f, 0.5f, 0.0f)));
        EXPECT_LE(std::max({off.x, off.y, off.z}), 0.5f);
    }
}

TEST_F(FloatTextTest, ANumberFadesInItsLastSecondOnlyWhenToldAndIsGoneAtTheEndOfItsLife) {
    FloatingText& fading = Make(-8.0f);
    FloatingText& steady = Make(-8.0f);
    // Both numbers share template and amount, so this flag is the only difference between them.
    steady.FadeEnd = false;
    const engine::Handle<FloatingText> fadingHandle(&fading), steadyHandle(&steady);
    const float life = fading.LifeTime;
    ASSERT_TRUE(fading.FadeEnd) << "the template fades";
    ASSERT_GT(life, 1.0f);
    fight.arena.Step();
    const float startY = fading.GetTransform().Position().y;
    fight.arena.Seconds(life - 0.5f);
    ASSERT_TRUE(fadingHandle && steadyHandle);
    // In the last second alpha follows the seconds left, so about 0.5 s before the end it is about
    // 0.5. The tolerance leaves room for the extra step taken above.
    EXPECT_NEAR(fading.alpha, 0.5f, 0.05f);
    EXPECT_NEAR(fading.TextMesh()->Color().a, fading.alpha, 1e-6f);
    EXPECT_EQ(steady.alpha, 1.0f);
    EXPECT_EQ(steady.TextMesh()->Color().a, 1.0f);
    EXPECT_GT(fading.GetTransform().Position().y, startY + 0.5f) << "it drifts up";
    fight.arena.Seconds(0.6f);
    for (const auto& gone : {fadingHandle, steadyHandle}) {
        // The handle stays set after the number's life, so only the active state tells that it has
        // ended.
        ASSERT_TRUE(gone) << "kept by the pool";
        EXPECT_FALSE(gone->Owner().ActiveInHierarchy()) << "switched off at the end of its life";
    }
}

// A fight makes several numbers a second, so their objects come back: a number made from a used
// one starts afresh, as a new one would.
TEST_F(FloatTextTest, ANumberMadeFromAUsedObjectStartsItsLifeItsFadeItsDriftAndItsPopAfresh) {
    FloatingText& first = Make(-3.0f);
    const engine::Handle<FloatingText> used(&first);
    fight.arena.Step();
    // Read after exactly one step, because the reused number is also read one step after it is
    // made.
    const float drift = first.Owner().GetComponent<Floating>()->PositionDirection.y;
    fight.arena.Seconds(first.LifeTime + 1.1f);  // switched off, then filed for reuse
    ASSERT_TRUE(used);
    ASSERT_FALSE(used->Owner().ActiveInHierarchy());
    // These three checks make sure the object really is used up; without them the fresh values
    // expected below would prove nothing.
    ASSERT_LT(used->alpha, 0.1f) << "faded out";

    const glm::vec3 at(4.0f, 1.0f, 4.0f);
    // Another band and another place than the first time, so text, scale (0.5 before, 1 now) or
    // position left over from the old life would show.
    FloatingText& again = Make(-30.0f, at);
    ASSERT_EQ(&again, used.Get()) << "the pool gave the used object";
    EXPECT_TRUE(again.Owner().ActiveInHierarchy());
    EXPECT_EQ(EffectsWorld::TextOf(again), " -30 ");
    EXPECT_EQ(again.alpha, 1.0f);
    EXPECT_EQ(again.GetTransform().LocalScale(), glm::vec3(0.0f)) << "pops up from nothing";
    fight.arena.Step();
    EXPECT_NEAR(again.Owner().GetComponent<Floating>()->PositionDirection.y, drift, 1e-3f)
        << "drifts as it did when new";
    // Jitter of 0.5 on each axis can reach 0.87 from the centre, which leaves a little for one
    // step of drift. The old place near the origin is more than five units away.
    EXPECT_LE(glm::distance(again.GetTransform().Position(), at + glm::vec3(0.0f, 0.5f, 0.0f)), 1.0f)
        << "drifts from where it was made";
    // Together with the 0.3 s wait below this brackets the life: still on after a second, off by
    // about 1.3 s. An age carried over from the first use would switch it off too early.
    fight.arena.Seconds(1.0f);
    ASSERT_TRUE(used);
    EXPECT_TRUE(again.Owner().ActiveInHierarchy()) << "a whole life again";
    EXPECT_GT(again.alpha, 0.0f);
    EXPECT_NEAR(again.GetTransform().LocalScale().x, 1.0f, 0.04f) << "the pop of its own band";
    fight.arena.Seconds(0.3f);
    EXPECT_FALSE(again.Owner().ActiveInHierarchy());
}

TEST_F(FloatTextTest, ANumberTurnsAwayFromTheMainCameraAndWithoutOneKeepsItsRotation) {
    engine::Camera* camera = engine::Camera::Main(fight.arena.world);
    ASSERT_NE(camera, nullptr);
    FloatingText& seen = Make(-4.0f, {5.0f, 1.0f, 5.0f});
    fight.arena.Step();
    const glm::vec3 away = glm::normalize(seen.GetTransform().Position() - camera->GetTransform().Position());
    // Forward points from the camera to the number, not back at the camera. Both are unit vectors,
    // so their distance is near zero when they agree.
    EXPECT_LT(glm::distance(seen.GetTransform().Forward(), away), 1e-3f);

    camera->Owner().SetTag("Untagged");
    ASSERT_EQ(engine::Camera::Main(fight.arena.world), nullptr);
    // Made only after the camera has lost its tag, so no main camera has turned it and its
    // rotation is still the identity.
    FloatingText& unseen = Make(-4.0f, {5.0f, 1.0f, 5.0f});
    fight.arena.Step();
    fight.arena.Step();
    EXPECT_EQ(unseen.GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(FloatTextTest, WithAFontTheTextIsCentredGlyphQuadsAndAMissingTemplateMakesNothing) {
    fight.arena.world.AddModule(std::make_unique<engine::UiSystem>(fight.arena.world));
    FloatingText& text = Make(-12.5f);
    const engine::TextMesh& mesh = *text.TextMesh();
    ASSERT_NE(mesh.DrawnMesh(), nullptr);
    // The five visible characters are the minus, 1, 2, the point and 5, giving 20 vertices; the
    // spaces at both ends add none.
    EXPECT_EQ(mesh.DrawnMesh()->Vertices().size(), 5u * 4u)
        << "one quad per visible character of \" -12.5 \"";
    EXPECT_GT(mesh.Size().x, mesh.Size().y);
    const engine::Bounds& bounds = mesh.DrawnMesh()->GetBounds();
    EXPECT_NEAR(bounds.center.x, 0.0f, 0.15f * mesh.Size().x) << "centred on its origin";
    ASSERT_NE(mesh.GetMaterial().MainTexture(), nullptr) << "drawn from the font's atlas";

    auto config = std::make_shared<tarnwell_testing::TestConfig>("Broken");
    config->Set(core::Config::PrefabName, std::string("Nowhere.Visual"));
    // Built by hand with the arena's own repository and world, so the unknown template name is
    // what makes it return null, the case in which Make would throw.
    FloatTextFactory broken(config, fight.arena.Scope().Resolve<core::IPooledGamePrefabRepository>(),
                            fight.arena.world);
    EXPECT_EQ(broken.CreateFloatText(-3.0f, glm::vec3(0.0f)), nullptr);
}

}  // namespace
}  // namespace tarnwell::feedback
