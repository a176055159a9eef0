// Characters as the level makes them, from their templates through the composers, in a "Level"
// scene wired by its own installer: every character can hold a conversation, every reply of
// every dialog tree does what it says through the dialog driver, and an enemy touching the
// player takes no new destination.

#include "actors/Movable.h"
#include "actors/ai/AISystem.h"
#include "core/commands/ICommand.h"
#include "core/contracts/actors/IInteractionDriver.h"
#include "core/contracts/actors/IInteractive.h"
#include "core/contracts/inventory/IPlayerInventoryRepository.h"
#include "core/events/payloads/DialogPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/saves/PlayerInventoryData.h"
#include "core/scene/ISceneManager.h"
#include "core/scene/SceneContext.h"
#include "core/settings/InteractionSettings.h"
#include "engine/physics/CharacterController.h"
#include "game/SceneInstallers.h"
#include "tests/composers/ComposedWorld.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarnwell::composition_test {
namespace {

using core::BehaviouralState;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAre;

// Droid is listed here although kNodes has no dialog for it: it must be able to converse, but no
// reply of its own is tested.
constexpr const char* kCharacters[] = {"Alicia.unitActor", "Cop.unitActor",    "Droid.unitActor",
                                       "Flyn.unitActor",   "Hectar.unitActor", "Kane.unitActor",
                                       "Lucy.unitActor",   "Ray.unitActor",    "Typhon.unitActor"};

// What a reply does, as the dialog trees are written.
enum class Effect { End, Conclude, Fight, Pay, FollowUp };

// One reply and what pressing it should do. The amount and the refusal text are read for Pay
// alone; other replies leave them at their defaults.
struct Button {
    std::string label;
    Effect effect;
    float amount = 0.0f;
    std::string refusal = {};
};

// One dialog as the player sees it. The test makes a new character for each reply, walks the path
// from the first dialog and then compares title and buttons, so an empty path means the dialog
// that opens first.
struct Node {
    std::string character;
    bool completed;                 // the node shown once the character's objective is complete
    std::vector<std::string> path;  // the follow-up buttons pressed to reach it
    std::string title;
    std::vector<Button> buttons;
};

// Compared with the whole message of the refusal dialog, so the text must match to the character.
const char* const kFlynRefusal = "You need more money before you can pay Flyn off.";
const char* const kLucyRefusal = "You need more money before you can employ Lucy.";

// Every node of every tree, with its buttons in order.
const std::vector<Node> kNodes = {
    {"Alicia.unitActor",
     false,
     {},
     "Alicia",
     {{"\"I'm out!\"", Effect::End}, {"\"Your choice!\"", Effect::Fight}}},
    {"Cop.unitActor",
     false,
     {},
     "Syn Corp Officer",
     {{"\"Whatever!\" (Leave)", Effect::End}, {"\"Thanks!\"", Effect::Conclude}}},
    {"Cop.unitActor", true, {}, "Syn Corp Officer", {{"\"Fine!\"", Effect::End}}},
    {"Flyn.unitActor",
     false,
     {},
     "Flyn",
     {{"\"We never spoke!\"", Effect::End},
      {"\"Deal! (pay)\"", Effect::Pay, 500000.0f, kFlynRefusal},
      {"\"No Chance! (Fight)\"", Effect::Fight}}},
    {"Flyn.unitActor", true, {}, "Flyn", {{"\"Sure, i'm leaving!\"", Effect::End}}},
    {"Hectar.unitActor",
     false,
     {},
     "Hectar",
     {{"\"Chill out, i'm leaving!\"", Effect::End}, {"\"Bring it!\"", Effect::Fight}}},
    {"Kane.unitActor",
     false,
     {},
     "Kane",
     {{"\"Bye!\"", Effect::End}, {"I'll find Hectar", Effect::FollowUp}}},
    {"Kane.unitActor",
     false,
     {"I'll find Hectar"},
     "I'll find Hectar",
     {{"\"Thanks old friend\"", Effect::Conclude}}},
    {"Kane.unitActor", true, {}, "Kane", {{"\"I'm good. See you around\"", Effect::End}}},
    {"Lucy.unitActor",
     false,
     {},
     "Lucy",
     {{"\"No Thanks\"", Effect::End}, {"\"Deal! (pay)\"", Effect::Pay, 150000.0f, kLucyRefusal}}},
    {"Lucy.unitActor", true, {}, "Lucy", {{"\"Fine. I'm leaving.\"", Effect::End}}},
    {"Ray.unitActor",
     false,
     {},
     "Ray",
     {{"\"Relax, i'm leaving!\"", Effect::End}, {"\"As you wish!\"", Effect::Fight}}},
    {"Typhon.unitActor",
     false,
     {},
     "Typhon",
     {{"\"I'm leaving\"", Effect::End}, {"\"Time to die!\"", Effect::Fight}}},
};

// Drives conversations as a player would: Talking opens one and waits for its dialog, Press
// executes a button's command, and the bus listeners collect what followed in seen and dialogs.
class ComposedCharacters : public ComposedWorld {
protected:
    /// What the level scene's own installer binds, its dialog driver among it; the world's
    /// stand-ins bound before it answer first.
    void BindExtras(engine::Container& scope) override {
        auto scenes = scope.Resolve<core::ISceneManager>();
        // An existing context is kept, and one is created only if the scene manager has none.
        if (scenes->SceneContext() == nullptr)
            scenes->SetContext(std::make_shared<core::SceneContext>());
        // The scene name is set before the installer runs, so anything that asks for the current
        // scene during installation gets "Level".
        scenes->SceneContext()->SetCurrentScene("Level");
        game::LevelSceneInstaller(scope);
    }

    // Names of the events heard since the last Press, in order of arrival. Press empties it, so a
    // check on it covers one reply.
    std::vector<std::string> seen;
    // Payloads of the dialogs shown, newest last. The shared pointers keep a dialog's commands
    // usable after its event is over.
    std::vector<std::shared_ptr<const core::DialogPayload>> dialogs;

    void SetUp() override {
        // The base class comes first, because the subscriptions below need the bus it provides.
        ComposedWorld::SetUp();
        const std::pair<core::EventType, const char*> kinds[] = {
            {core::EventType::InteractionEnded, "Ended"},
            {core::EventType::InteractionConcluded, "Concluded"},
            {core::EventType::ShowOverlayDialog, "Dialog"},
            {core::EventType::CloseDialog, "Close"}};
        for (const auto& [type, name] : kinds) {
            bus->StartListening(
                type, core::EventListener::FromClosure([this, name = name](const core::EventPayloadPtr& p) {
                    // The name is recorded for each of the four kinds, but a payload is kept just
                    // when it is a DialogPayload. The size of dialogs therefore tells whether a
                    // dialog has been shown.
                    seen.emplace_back(name);
                    if (auto d = std::dynamic_pointer_cast<const core::DialogPayload>(p))
                        dialogs.push_back(d);
                }));
        }
    }

    core::IPlayerInventoryRepository& Save() { return *Scope().Resolve<core::IPlayerInventoryRepository>(); }
    float Money() { return Save().GetPlayerInventoryData()->Money; }
    // UpdateCoins takes a change and not a total, so the difference is passed: going from 1 to
    // 150000 adds 149999. The balances used here are whole numbers small enough for a float to
    // hold exactly.
    void SetMoney(float money) { Save().UpdateCoins(money - Money()); }

    /// The character standing idle, in a conversation opened by the level's dialog driver.
    core::IInteractive& Talking(engine::GameObject& character, bool completed) {
        // The helper returns a reference, and GoogleTest's ASSERT macros need a void function, so
        // a missing part is reported by throwing, which fails the test.
        auto* talk = character.GetComponent<core::IInteractive>();
        if (talk == nullptr)
            throw std::runtime_error("no conversation on " + character.Name());
        // One frame passes before the state is set, so Idle is applied to a character that has
        // already been through a step.
        world.Step(kStep);
        character.GetComponent<actors::AISystem>()->SetBehaviour(BehaviouralState::Idle);
        // Replaces the opening dialog with the one for a completed objective, taken from the
        // character's own configuration. That configuration must have a CompletedInteraction,
        // since it is dereferenced unchecked; only nodes marked completed come this way.
        if (completed) {
            const auto& tree =
                Scope()
                    .Resolve<core::IPrefabConfigurationProvider>()
                    ->GetConfigFor(&character)
                    ->GetConfigurationValue<core::InteractionSettings>(core::Config::InteractionSettings);
            talk->SetInteractionOverride(*tree.CompletedInteraction);
        }
        // Emptied first, so the wait below ends on a dialog from this conversation and not on one
        // left from an earlier try.
        dialogs.clear();
        talk->StartInteraction();
        // The dialog may take some frames to open. The limit of 200 turns one that does not open
        // into an error instead of an endless loop.
        for (int frame = 0; dialogs.empty() && frame < 200; ++frame) world.Step(kStep);
        if (dialogs.empty())
            throw std::runtime_error("no dialog opened for " + character.Name());
        return *talk;
    }

    // A dialog without button overrides yields an empty list, so a comparison with expected labels
    // fails in the ordinary way instead of reading an empty optional.
    static std::vector<std::string> Labels(const core::DialogPayload& dialog) {
        std::vector<std::string> labels;
        for (const auto& command : dialog.ButtonOverrides.value_or(core::CommandList{}))
            labels.push_back(command->Verb());
        return labels;
    }

    /// Presses the button of the dialog shown last, as the dialog does: with its context. What
    /// was heard before is forgotten.
    void Press(const std::string& label) {
        if (dialogs.empty())
            throw std::runtime_error("no dialog to press " + label + " in");
        // Copies the shared pointer, because clearing dialogs below could otherwise release the
        // dialog whose command and context are still needed.
        const auto dialog = dialogs.back();
        // A local copy of the list keeps the found command valid while it executes.
        const core::CommandList commands = dialog->ButtonOverrides.value_or(core::CommandList{});
        const auto found = std::ranges::find_if(commands, [&](const auto& c) { return c->Verb() == label; });
        if (found == commands.end())
            throw std::runtime_error("no button " + label);
        // Cleared before Execute and not after, since the command raises its events while it runs.
        // After a follow-up reply, dialogs then holds just the new dialog.
        seen.clear();
        dialogs.clear();
        (*found)->Execute(dialog->MessageContext);
    }
};

// Makes each character in turn at the same spot and checks that it can converse and starts with no
// override, which would replace its normal dialog.
TEST_F(ComposedCharacters, EveryCharacterCanHoldAConversation) {
    for (const char* key : kCharacters) {
        engine::GameObject& character = Make(key, {0, 0, 0});
        auto* talk = character.GetComponent<core::IInteractive>();
        ASSERT_NE(talk, nullptr) << key;
        EXPECT_FALSE(talk->GetInteractionOverride().has_value()) << key;
        // The step after Destroy lets the removal take effect before the next character is made in
        // the same place.
        world.Destroy(character);
        world.Step(kStep);
    }
    // The player's object must offer the interface too, although it is not in the list of
    // characters.
    EXPECT_NE(Make("PlayerCyberPunk.PlayerUnitActor", {0, 0, 0}).GetComponent<core::IInteractive>(), nullptr);
}

// Tries each reply on a newly made character, because one reply can leave it hostile or its
// conversation over. For each try it opens the dialog, follows the path, checks title and labels,
// presses the button and compares the events, the money and the behaviour that result.
TEST_F(ComposedCharacters, EveryReplyOfEveryDialogTreeDoesWhatItSays) {
    // Without a bound driver the conversations below could not open, so the test stops here with a
    // clear cause.
    ASSERT_NE(Scope().TryResolve<core::IInteractionDriver>(), nullptr);
    for (const Node& node : kNodes) {
        // All labels are gathered first, follow-ups included, because the dialog shows every
        // button whichever one is about to be pressed.
        std::vector<std::string> labels;
        for (const Button& button : node.buttons) labels.push_back(button.label);
        for (const Button& button : node.buttons) {
            if (button.effect == Effect::FollowUp)
                continue;
            // A payment is tried with too little money, then with enough.
            const std::vector<float> balances = button.effect == Effect::Pay
                                                    ? std::vector<float>{button.amount, button.amount + 1.0f}
                                                    : std::vector<float>{1000.0f};
            // For Flyn the two balances are 500000 and 500001. Having exactly the price counts as
            // too little, so the first is refused and the second pays and leaves 1.
            for (const float balance : balances) {
                SCOPED_TRACE(node.character + " / " + node.title + " / " + button.label + " with " +
                             std::to_string(balance));
                engine::GameObject& character = Make(node.character, {0, 0, 0});
                auto& ai = *character.GetComponent<actors::AISystem>();
                // The balance is set again on each try, since an earlier payment may have changed
                // it.
                SetMoney(balance);
                Talking(character, node.completed);
                // Each press replaces dialogs with what it opened, so after the loop the last
                // entry is the dialog this node describes.
                for (const std::string& step : node.path) Press(step);
                ASSERT_FALSE(dialogs.empty());
                EXPECT_EQ(dialogs.back()->Title, node.title);
                EXPECT_THAT(Labels(*dialogs.back()), ElementsAreArray(labels));

                Press(button.label);
                // Ending or concluding closes the dialog twice: the interaction driver and the
                // camera effects driver each ask, and an answered close is harmless.
                const bool paid = button.effect == Effect::Pay && balance > button.amount;
                switch (button.effect) {
                    case Effect::End:
                    case Effect::Fight:
                        // The order is left open, because two separate listeners ask for the
                        // close; just the number of each event is fixed.
                        EXPECT_THAT(seen, UnorderedElementsAre("Ended", "Close", "Close"));
                        // Leaving or choosing a fight must cost nothing.
                        EXPECT_FLOAT_EQ(Money(), balance);
                        break;
                    case Effect::Conclude:
                        EXPECT_THAT(seen, UnorderedElementsAre("Concluded", "Close", "Close"));
                        break;
                    case Effect::Pay:
                        if (paid) {
                            EXPECT_THAT(seen, UnorderedElementsAre("Concluded", "Close", "Close"));
                            // The balance was the price plus 1, so 1 must remain whatever the
                            // price.
                            EXPECT_FLOAT_EQ(Money(), 1.0f);
                        } else {
                            // The conversation closes, then the message dialog opens.
                            ASSERT_EQ(seen.size(), 4u);
                            // The size check above makes this range and the index below valid. The
                            // first three events may come in any order, but the message must be
                            // the fourth.
                            EXPECT_THAT(std::vector<std::string>(seen.begin(), seen.begin() + 3),
                                        UnorderedElementsAre("Ended", "Close", "Close"));
                            EXPECT_EQ(seen[3], "Dialog");
                            ASSERT_EQ(dialogs.size(), 1u);
                            EXPECT_EQ(dialogs[0]->Title, "Insufficient Money");
                            EXPECT_EQ(dialogs[0]->Message, button.refusal);
                            // A refused payment leaves the balance untouched.
                            EXPECT_FLOAT_EQ(Money(), balance);
                        }
                        break;
                    // Not reached, since these buttons are skipped above. The case keeps the
                    // switch complete for the enum.
                    case Effect::FollowUp:
                        break;
                }
                // A fight turns the character hostile in its next frame step; nothing else does.
                world.Step(kStep);
                EXPECT_EQ(ai.CurrentState(),
                          button.effect == Effect::Fight ? BehaviouralState::Alert : BehaviouralState::Idle);
                // Removes the character together with any state the reply left on it. The ai
                // reference must not be used after this.
                world.Destroy(character);
                world.Step(kStep);
            }
        }
    }
}

// Checks that turning alert leads to gesture events on the bus, by counting over many repeats of a
// random choice.
TEST_F(ComposedCharacters, TheAiGesturesThroughTheLevelsBehaviours) {
    int gestured = 0;
    bus->StartListening(core::EventType::UnitActorGestured,
                        core::EventListener::FromClosure([&](const core::EventPayloadPtr&) { ++gestured; }));
    engine::GameObject& droid = Make("Droid.unitActor", {0, 0, 0});
    world.Step(kStep);
    auto& ai = *droid.GetComponent<actors::AISystem>();
    // An alert character gestures about every second time it turns alert.
    for (int i = 0; i < 40; ++i) ai.SetBehaviour(BehaviouralState::Alert);
    // About 20 of the 40 tries should gesture. The wide limits, 9 to 31, allow for chance while
    // still catching a gesture that comes nearly always or hardly ever.
    EXPECT_GT(gestured, 8);
    EXPECT_LT(gestured, 32);
}

// Follows one contact from start to end with a real character controller: free before, blocked
// while touching, free again after the player backs off.
TEST_F(ComposedCharacters, AnEnemyTouchingThePlayerTakesNoNewDestinationUntilItLetsGo) {
    Floor(9);
    engine::GameObject& player = Make("PlayerCyberPunk.PlayerUnitActor", {0, 0, 0});
    players->player = &player;
    engine::GameObject& droid = Make("Droid.unitActor", {3, 0, 0});
    auto& movable = *droid.GetComponent<actors::Movable>();
    world.Step(kStep);
    // Free at a distance of 3 m, which shows that the later refusal comes from the contact.
    EXPECT_TRUE(movable.CanMove());
    // The player walks up to the droid, through its controller.
    auto* walker = player.GetComponent<engine::CharacterController>();
    // At 0.04 m a frame, 100 frames cover up to 4 m, more than the 3 m gap. The loop ends as soon
    // as the droid is blocked.
    for (int frame = 0; frame < 100 && movable.CanMove(); ++frame) {
        // The small downward part presses the controller to the floor as it walks.
        walker->Move(glm::vec3(0.04f, -0.01f, 0));
        world.Step(kStep);
    }
    EXPECT_FALSE(movable.CanMove()) << "the droid's trigger felt the player";
    // Confirms that the block came from nearness and not from somewhere along the way.
    EXPECT_LT(glm::distance(player.GetTransform().Position(), droid.GetTransform().Position()), 1.5f);
    // Backing off is faster, 0.1 m a frame, so up to 10 m are available for the contact to end.
    for (int frame = 0; frame < 100 && !movable.CanMove(); ++frame) {
        walker->Move(glm::vec3(-0.1f, -0.01f, 0));
        world.Step(kStep);
    }
    EXPECT_TRUE(movable.CanMove()) << "the contact ended";
    // The player's own movement never stops this way.
    EXPECT_TRUE(player.GetComponent<actors::Movable>()->CanMove());
}

}  // namespace
}  // namespace tarnwell::composition_test
