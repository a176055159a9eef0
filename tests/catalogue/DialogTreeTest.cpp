// The dialog trees: their buttons and what each reply does to the character.

#include "CatalogueFixture.h"
#include "RecordingCharacter.h"

#include "core/commands/ICommand.h"
#include "core/settings/AnimationGestureSettings.h"
#include "core/settings/InteractionSettings.h"

#include <gmock/gmock.h>

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;
using ::testing::ElementsAre;

std::vector<std::string> Buttons(const core::Interaction& node) {
    std::vector<std::string> labels;
    for (const auto& reply : node.Actions) labels.push_back(reply->Verb());
    for (const auto& next : node.Interactions) labels.push_back(next.Name);
    return labels;
}

// Hands out a reference, not a copy, so the CatalogueScope has to stay alive while the tree is in
// use.
const core::InteractionSettings& Tree(const CatalogueScope& catalogue, const char* key) {
    return catalogue.Value<core::InteractionSettings>(key, Config::InteractionSettings);
}

// The index counts through Actions only; a nested interaction is reached by passing its own node.
// at() throws for an index the node does not have, which fails the test instead of reading out of
// bounds.
void Choose(const core::Interaction& node, std::size_t reply, RecordingCharacter& character) {
    node.Actions.at(reply)->Execute(static_cast<core::IInteractive*>(&character));
}

TEST(DialogTreeTest, ButtonsShowTheStoredVerbsInOrder) {
    CatalogueScope catalogue;
    const auto& kane = Tree(catalogue, "Kane.unitActor");
    EXPECT_THAT(Buttons(*kane.Interaction), ElementsAre("\"Bye!\"", "I'll find Hectar"));
    EXPECT_THAT(Buttons(kane.Interaction->Interactions.at(0)), ElementsAre("\"Thanks old friend\""));
    EXPECT_THAT(Buttons(*Tree(catalogue, "Cop.unitActor").Interaction),
                ElementsAre("\"Whatever!\" (Leave)", "\"Thanks!\""));
    EXPECT_THAT(Buttons(*Tree(catalogue, "Flyn.unitActor").Interaction),
                ElementsAre("\"We never spoke!\"", "\"Deal! (pay)\"", "\"No Chance! (Fight)\""));
    EXPECT_EQ(Tree(catalogue, "Cop.unitActor").Interaction->Name, "Syn Corp Officer");
    EXPECT_THAT(Tree(catalogue, "Typhon.unitActor").Party, ElementsAre("Hectar.unitActor", "Ray.unitActor"));
    EXPECT_EQ(Tree(catalogue, "Alicia.unitActor").Party.size(), 6u);
    // The droid has no dialog tree, though the gesture test below finds a gesture map for it.
    EXPECT_FALSE(catalogue.Config("Droid.unitActor").HasConfiguration(Config::InteractionSettings));
    for (const char* key : {"Alicia.unitActor", "Hectar.unitActor", "Ray.unitActor", "Typhon.unitActor"}) {
        EXPECT_FALSE(Tree(catalogue, key).CompletedInteraction.has_value()) << key;
    }
    for (const char* key : {"Cop.unitActor", "Flyn.unitActor", "Kane.unitActor", "Lucy.unitActor"}) {
        EXPECT_TRUE(Tree(catalogue, key).CompletedInteraction.has_value()) << key;
    }
}

TEST(DialogTreeTest, RepliesEndConcludeOrTurnTheCharacterHostile) {
    CatalogueScope catalogue;
    // All three replies act on one character, so their calls line up in the order of the choices.
    // Three replies leave four records, so at least one reply makes more than one call.
    RecordingCharacter character(0);
    const auto& kane = Tree(catalogue, "Kane.unitActor");
    Choose(*kane.Interaction, 0, character);
    Choose(kane.Interaction->Interactions.at(0), 0, character);
    Choose(*Tree(catalogue, "Hectar.unitActor").Interaction, 1, character);
    EXPECT_THAT(character.calls, ElementsAre("End", "Conclude", "End", "State:0"));
}

TEST(DialogTreeTest, APaymentNeedsMoreThanTheAmount) {
    CatalogueScope catalogue;
    // The cases sit on both sides of the limit: with 500000 the payment to Flyn is refused, with
    // 500001 it goes through and leaves 1. A float holds whole numbers of this size exactly, so
    // the remainder can be compared with ==.
    const struct {
        const char* key;
        float money;
        bool paid;
        const char* refusal;
    } cases[] = {
        {"Flyn.unitActor", 500000, false, "You need more money before you can pay Flyn off."},
        {"Flyn.unitActor", 500001, true, ""},
        {"Lucy.unitActor", 150000, false, "You need more money before you can employ Lucy."},
        {"Lucy.unitActor", 150001, true, ""},
    };
    for (const auto& c : cases) {
        // A new character for each case keeps the money and calls of an earlier case out of the
        // next.
        RecordingCharacter character(c.money);
        Choose(*Tree(catalogue, c.key).Interaction, 1, character);
        if (c.paid) {
            EXPECT_EQ(character.money, 1) << c.key;
            EXPECT_THAT(character.calls, ElementsAre("Conclude"));
        } else {
            // A refusal leaves the money untouched and is recorded as a single End call that
            // carries the reason.
            EXPECT_EQ(character.money, c.money) << c.key;
            EXPECT_THAT(character.calls, ElementsAre(std::string("End:Insufficient Money:") + c.refusal));
        }
    }
}

TEST(DialogTreeTest, GestureMapsFollowThePatternWithTheTwoExceptions) {
    CatalogueScope catalogue;
    const auto states = [&](const char* key) {
        std::vector<std::string> names;
        const auto& map =
            catalogue.Value<core::AnimationGestureSettings>(key, Config::AnimationGestureSettings)
                .AnimationOverride;
        for (const auto& [state, settings] : map) names.push_back(state);
        return names;
    };
    const auto has = [&](const char* key, const char* state) {
        const auto names = states(key);
        return std::find(names.begin(), names.end(), state) != names.end();
    };
    // The two exceptions are Kane, who lacks ByStanding, and Lucy, who lacks Attacking; Cop and
    // Droid show those states present elsewhere.
    EXPECT_TRUE(has("Cop.unitActor", "ByStanding"));
    EXPECT_FALSE(has("Kane.unitActor", "ByStanding"));
    EXPECT_FALSE(has("Lucy.unitActor", "Attacking"));
    EXPECT_TRUE(has("Droid.unitActor", "Attacking"));
    const auto& neutral =
        catalogue.Value<core::AnimationGestureSettings>("Ray.unitActor", Config::AnimationGestureSettings)
            .AnimationOverride.at("IdleNeutral");
    EXPECT_EQ(neutral.at(0).Dialogs.size(), 6u);
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
