// Conversations with non-player characters: the events of the flow, speech, transactions on the
// real player save, the queued AI changes, the "Talk" button and the dialog driver's pacing.

#include "AiWorld.h"
#include "actors/interaction/ActorInteraction.h"
#include "actors/interaction/InteractionControl.h"
#include "actors/interaction/InteractionDriver.h"
#include "actors/interaction/SpeechBubble.h"
#include "core/commands/DelegateCommand.h"
#include "core/events/payloads/DialogPayload.h"
#include "core/settings/AnimationGestureSettings.h"
#include "core/settings/InteractionSettings.h"
#include "engine/ui/Button.h"
#include "tests/progress/RepositoryRig.h"

namespace actors_test {
namespace {

using S = core::BehaviouralState;

// Tests conversations from the first offer to the last event, against the player save, the AI and
// the world's clock. The fixture gives Kane neutral and receptive lines and a dialog tree, and
// Lucy neutral lines alone, then records the flow's events by name in the order they arrive and
// keeps the dialog payloads. Tests call the character, the talk button or the driver, advance the
// clock by hand and compare that record. The driver is not stepped by the world: a test has to
// call Initialize before the first start and LateTick after time has passed.
core::AnimationSetting Lines(std::vector<std::string> lines, bool withReplies = false) {
    core::AnimationSetting setting;
    for (auto& line : lines) {
        core::DialogSetting said;
        said.Dialog = std::move(line);
        // A reply makes the line one for a dialog; speech has to pass such lines over.
        if (withReplies)
            said.Actions.push_back(std::make_shared<core::DelegateCommand<std::any>>(
                "Reply", [](std::any) {}, nullptr, "", nullptr, "", std::any{}, true, false));
        setting.Dialogs.push_back(std::move(said));
    }
    return setting;
}

core::Interaction Node(std::string name, std::string dialog, std::vector<core::Interaction> next = {}) {
    core::Interaction node;
    node.Name = std::move(name);
    node.Dialog = std::move(dialog);
    node.Interactions = std::move(next);
    return node;
}

class InteractionTest : public AiWorld {
protected:
    testing_progress::RepositoryRig save;
    std::vector<std::string> seen;
    std::vector<std::shared_ptr<const core::DialogPayload>> dialogs;

    void AddConfigs(std::vector<std::shared_ptr<const core::IPrefabConfiguration>>& all) override {
        core::AnimationGestureSettings talker;
        // The second entry carries a reply, so a bubble that showed it would reveal a wrong choice
        // of line.
        talker.AnimationOverride["IdleNeutral"] = {Lines({"Nice day."}), Lines({"Reply with me"}, true)};
        talker.AnimationOverride["IdleReceptive"] = {Lines({"Yes?"})};
        core::InteractionSettings tree;
        tree.Interaction = Node("Greeting", "What do you want?", {Node("Work", "Find Hectar.")});
        auto agent = GruntSettings();
        auto kane = std::make_shared<TestConfig>("Kane.unitActor");
        kane->Set(core::Config::AgentSettings, agent)
            .Set(core::Config::Radius, 30.0f)
            .Set(core::Config::AnimationGestureSettings, talker)
            .Set(core::Config::InteractionSettings, tree);
        all.push_back(kane);
        core::AnimationGestureSettings mute;
        // Lucy has no IdleReceptive entry, and that is what keeps her from turning receptive.
        mute.AnimationOverride["IdleNeutral"] = {Lines({"Hm."})};
        auto lucy = std::make_shared<TestConfig>("Lucy.unitActor");
        lucy->Set(core::Config::AgentSettings, agent)
            .Set(core::Config::Radius, 30.0f)
            .Set(core::Config::AnimationGestureSettings, mute);
        all.push_back(lucy);
    }

    void SetUp() override {
        AiWorld::SetUp();
        const std::pair<core::EventType, const char*> kinds[] = {
            {core::EventType::InteractionOffered, "Offered"},
            {core::EventType::InteractionOfferRecalled, "Recalled"},
            {core::EventType::InteractionStarted, "Started"},
            {core::EventType::InteractionEnded, "Ended"},
            {core::EventType::InteractionConcluded, "Concluded"},
            {core::EventType::ShowOverlayDialog, "Dialog"},
            {core::EventType::CloseDialog, "Close"}};
        for (const auto& [type, name] : kinds) {
            // The init capture copies the pointer to the literal, so the closure stays valid after
            // the local table is gone.
            bus->StartListening(
                type, core::EventListener::FromClosure([this, name = name](const core::EventPayloadPtr& p) {
                    seen.emplace_back(name);
                    if (auto d = std::dynamic_pointer_cast<const core::DialogPayload>(p))
                        dialogs.push_back(d);
                }));
        }
    }

    /// A character that can talk, with a hidden speech bubble.
    actors::ActorInteraction& Talker(const std::string& name, glm::vec3 position, bool ticking = false) {
        auto& ai = Enemy(name, position, true, ticking);
        auto& talk = ai.Owner().AddComponent<actors::ActorInteraction>(bus, configs, Repository());
        auto& bubble = ai.Owner().CreateChild("Bubble");
        bubble.AddComponent<actors::SpeechBubble>();
        // Starts inactive, so a bubble seen as shown was opened by a speech attempt.
        bubble.SetActive(false);
        return talk;
    }
    // The pointer shares no ownership: it is built from an empty shared_ptr and the rig's address,
    // so releasing it deletes nothing, and it is valid as long as the rig lives.
    std::shared_ptr<core::IPlayerInventoryRepository> Repository() {
        return {std::shared_ptr<void>{}, &save.Repository()};
    }
    // Passes true to include inactive children, since a hidden bubble has to be found too. The
    // result is dereferenced, so the character must have a bubble, as those made by Talker do.
    static actors::SpeechBubble& Bubble(engine::Component& c) {
        return *c.Owner().GetComponentInChildren<actors::SpeechBubble>(true);
    }
    // Passes the time in one single step, so the clock jumps and no frames run in between.
    void Advance(double seconds) { world.Step(static_cast<float>(seconds)); }
};

TEST_F(InteractionTest, TheFlowRaisesItsEventsAboutTheCharacter) {
    Level();
    auto& kane = Talker("Kane.unitActor", {0, 0, 0});
    std::vector<core::EventPayloadPtr> payloads;
    bus->StartListening(
        core::EventType::InteractionConcluded,
        core::EventListener::FromClosure([&](const core::EventPayloadPtr& p) { payloads.push_back(p); }));
    kane.OfferInteraction();
    kane.RecallOfferedInteraction();
    kane.StartInteraction();
    kane.EndInteraction();
    kane.ConcludeInteraction();
    EXPECT_EQ(seen, (std::vector<std::string>{"Offered", "Recalled", "Started", "Ended", "Concluded"}));
    const auto& payload = static_cast<const core::GameObjectEventPayload&>(*payloads.at(0));
    EXPECT_EQ(payload.GameObject.Get(), &kane.Owner());
    EXPECT_EQ(payload.InitiatedBy().Get(), &kane);
    EXPECT_EQ(payload.Config, configs->GetConfigFor(&kane.Owner()));
    EXPECT_FALSE(kane.GetInteractionOverride().has_value());
    EXPECT_FALSE(kane.IsThreat());
}

TEST_F(InteractionTest, EndingWithAMessageClosesThenAsksForTheMessageDialog) {
    Level();
    auto& kane = Talker("Kane.unitActor", {0, 0, 0});
    kane.EndInteraction("Not enough", "Come back with money.");
    // No driver listens in this test, so no Close follows the Ended.
    EXPECT_EQ(seen, (std::vector<std::string>{"Ended", "Dialog"}));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->Title, "Not enough");
    EXPECT_EQ(dialogs[0]->Message, "Come back with money.");
    // any_cast needs the exact stored type, so the context has to be held as an IInteractive
    // pointer and not as the concrete class.
    EXPECT_EQ(std::any_cast<core::IInteractive*>(dialogs[0]->MessageContext), &kane);
}

TEST_F(InteractionTest, SpeechWaitsMoreThanNineSecondsAndTheBubbleHidesAfterFive) {
    Level();
    auto& kane = Talker("Kane.unitActor", {0, 0, 0});
    Advance(9.5);
    kane.SaySomething(S::IdleNeutral);
    ASSERT_TRUE(Bubble(kane).IsShown());
    EXPECT_EQ(Bubble(kane).Line(), "Nice day.") << "lines with replies are never said";
    // 4.9 and then 0.2 more put the checks at 4.9 and 5.1 seconds, either side of the five.
    Advance(4.9);
    EXPECT_TRUE(Bubble(kane).IsShown());
    Advance(0.2);
    EXPECT_FALSE(Bubble(kane).IsShown());

    struct Case {
        double after;
        bool speaks;
    };
    // Exactly 9.0 seconds is still too soon; the wait has to be exceeded.
    for (const Case c : {Case{9.0, false}, Case{9.1, true}}) {
        Advance(20.0);
        kane.SaySomething(S::IdleNeutral);
        Advance(0.25);
        // Hiding the bubble by hand leaves the second attempt as the one thing that can show it.
        // The two steps add up to the case's time, for example 0.25 + 8.75 = 9.0.
        Bubble(kane).SetActive(false);
        Advance(c.after - 0.25);
        kane.SaySomething(S::IdleNeutral);
        EXPECT_EQ(Bubble(kane).IsShown(), c.speaks) << c.after;
    }
}

TEST_F(InteractionTest, ASpeechAttemptWithoutALineRestartsTheWaitAndShowsNoBubble) {
    Level();
    auto& kane = Talker("Kane.unitActor", {0, 0, 0});
    Advance(10.0);
    // Kane has no line for Happy. At 10 seconds the attempt still restarts the wait, so the next
    // one at 15 is 5 seconds later and stays silent; measured from the start it would have been
    // let through.
    kane.SaySomething(S::Happy);
    EXPECT_FALSE(Bubble(kane).IsShown());
    Advance(5.0);
    kane.SaySomething(S::IdleNeutral);
    EXPECT_FALSE(Bubble(kane).IsShown()) << "the failed attempt counted";
}

TEST_F(InteractionTest, TransactionsFollowThePlayerSave) {
    Level();
    auto& kane = Talker("Kane.unitActor", {0, 0, 0});
    auto& repo = save.Repository();
    // UpdateCoins takes a change and not a balance, so the difference is passed: from 500 to 501
    // that is 1.
    auto setMoney = [&](float money) { repo.UpdateCoins(money - repo.GetPlayerInventoryData()->Money); };
    auto setGems = [&](float gems) { repo.UpdateGems(gems - repo.GetPlayerInventoryData()->Gems); };
    struct Money {
        float balance, amount;
        bool accepted;
        float left;
    };
    // Money may not be spent down to nothing: 500 less 500 is refused, while 501 less 500 leaves
    // 1. A refusal leaves the balance as it was.
    for (const Money m : {Money{500, -500, false, 500}, Money{501, -500, true, 1}, Money{0, 20, true, 20},
                          Money{10, -20, false, 10}}) {
        setMoney(m.balance);
        EXPECT_EQ(kane.MoneyTransaction(m.amount), m.accepted) << m.balance << " " << m.amount;
        EXPECT_FLOAT_EQ(repo.GetPlayerInventoryData()->Money, m.left);
    }
    struct Gems {
        float balance;
        int amount;
        bool accepted;
        float left;
    };
    // Gems follow another rule: 4 less 4 is accepted and leaves 0, and a transaction of 0 is
    // refused.
    for (const Gems g :
         {Gems{3, 0, false, 3}, Gems{0, 5, true, 5}, Gems{3, -4, false, 3}, Gems{4, -4, true, 0}}) {
        setGems(g.balance);
        EXPECT_EQ(kane.GemTransaction(g.amount), g.accepted) << g.balance << " " << g.amount;
        EXPECT_FLOAT_EQ(repo.GetPlayerInventoryData()->Gems, g.left);
    }
}

TEST_F(InteractionTest, QueuedStateChangesReachTheAiInTheNextFrameEachRecallingTheOffer) {
    Level();
    auto& kane = Talker("Kane.unitActor", {0, 0, 0});
    Advance(0.1);
    // Drops the changes recorded so far, so that the two below stand alone.
    changes.clear();
    kane.ChangeBehaviouralState(S::Alert);
    kane.ChangeBehaviouralState(S::Idle);
    EXPECT_TRUE(changes.empty());
    Advance(0.02);
    EXPECT_EQ(changes, (std::vector<S>{S::Alert, S::Idle}));
    // One recall for each queued change, though no offer was made.
    EXPECT_EQ(std::ranges::count(seen, "Recalled"), 2);
}

TEST_F(InteractionTest, IdleCharactersSpeakBecomeReceptiveAndOffer) {
    Level();
    auto& kane = Talker("Kane.unitActor", {0, 0, 0});
    auto& lucy = Talker("Lucy.unitActor", {10, 0, 0});
    auto& kaneAi = *kane.Owner().GetComponent<actors::AISystem>();
    auto& lucyAi = *lucy.Owner().GetComponent<actors::AISystem>();
    Run(9.5f);
    auto& player = Player({0, 0, 5});
    for (auto* ai : {&kaneAi, &lucyAi}) {
        ai->SetBehaviour(S::IdleNeutral);
        ai->Owner().GetComponent<actors::AiInputController>()->SetEnabled(true);
    }
    EXPECT_TRUE(RunUntil([&] { return Bubble(kane).IsShown(); }, 2.0f)) << "5 m: within the neutral radius";
    player.GetTransform().SetPosition({2, 0, 0});
    EXPECT_TRUE(RunUntil([&] { return kaneAi.CurrentState() == S::IdleReceptive; }, 2.0f));
    EXPECT_TRUE(RunUntil([&] { return std::ranges::count(seen, "Offered") > 0; }, 2.0f));
    // 2 from Lucy and about 10.2 from Kane, so one is left as the other is approached.
    player.GetTransform().SetPosition({10, 0, 2});
    Run(3.0f);
    EXPECT_EQ(lucyAi.CurrentState(), S::IdleNeutral) << "no receptive gestures: it never becomes receptive";
    EXPECT_TRUE(Bubble(lucy).IsShown());
    EXPECT_EQ(kaneAi.CurrentState(), S::IdleNeutral) << "the player left Kane's radius";
    EXPECT_GT(std::ranges::count(seen, "Recalled"), 0);
}

TEST_F(InteractionTest, OneTalkButtonForTheFirstOfferClearedTheFrameAfterARecall) {
    Level();
    auto& kane = Talker("Kane.unitActor", {0, 0, 0});
    auto& lucy = Talker("Lucy.unitActor", {4, 0, 0});
    auto& hud = world.CreateGameObject("Hud");
    auto& panel = hud.CreateChild("Panel");
    auto& control = hud.AddComponent<actors::InteractionControl>(bus);
    control.InteractionPanel = &panel;
    Advance(0.02);
    // With no offer the control hides its own object, yet the next offer still has to reach it and
    // show it again.
    EXPECT_FALSE(hud.ActiveSelf());
    kane.OfferInteraction();
    lucy.OfferInteraction();
    kane.OfferInteraction();
    EXPECT_TRUE(hud.ActiveSelf());
    // Three offers from two characters make one button; the first stays until it is recalled.
    ASSERT_EQ(panel.ChildCount(), 1u);
    EXPECT_EQ(log.Count("Interaction Offered"), 1u);

    seen.clear();
    panel.Child(0).GetComponent<engine::Button>()->onClick.Invoke();
    // The click starts the talk and then withdraws the offer, and the control clears itself a
    // frame later.
    EXPECT_EQ(seen, (std::vector<std::string>{"Started", "Recalled"}));
    Advance(0.02);
    EXPECT_FALSE(hud.ActiveSelf());
    EXPECT_EQ(control.CurrentInteraction(), nullptr);
    EXPECT_EQ(panel.ChildCount(), 0u);

    lucy.OfferInteraction();
    lucy.RecallOfferedInteraction();
    EXPECT_EQ(panel.ChildCount(), 1u) << "made at once";
    Advance(0.02);
    EXPECT_EQ(panel.ChildCount(), 0u) << "gone the next frame";
}

TEST_F(InteractionTest, TheDriverOpensQueuedStartsThreeSecondsApartAndFollowUpsAtOnce) {
    Level();
    auto& kane = Talker("Kane.unitActor", {0, 0, 0});
    // Shares Kane's name and so his dialog tree; the message context tells the two apart.
    auto& other = Talker("Kane.unitActor", {4, 0, 0});
    actors::InteractionDriver driver(bus, configs, world.GetClock());
    driver.Initialize();
    Advance(3.5);
    driver.LateTick();  // the attempt at 3.5 s finds nothing
    kane.StartInteraction();
    Advance(0.5);
    other.StartInteraction();
    std::vector<double> opened;
    for (int i = 0; i < 400; ++i) {
        Advance(0.02);
        const auto before = dialogs.size();
        driver.LateTick();
        if (dialogs.size() > before)
            opened.push_back(world.GetClock().Time());
    }
    ASSERT_EQ(opened.size(), 2u);
    // Started at 3.5, the talk opens in the first step past 6.5, since the pause of three seconds
    // runs from the last attempt.
    EXPECT_NEAR(opened[0], 6.52, 0.03);
    EXPECT_NEAR(opened[1] - opened[0], 3.02, 0.03);
    EXPECT_EQ(dialogs[0]->Title, "Greeting");
    EXPECT_EQ(dialogs[0]->Message, "What do you want?");
    EXPECT_EQ(std::any_cast<core::IInteractive*>(dialogs[0]->MessageContext), &kane);
    ASSERT_TRUE(dialogs[0]->ButtonOverrides.has_value());
    ASSERT_EQ(dialogs[0]->ButtonOverrides->size(), 1u);
    EXPECT_EQ((*dialogs[0]->ButtonOverrides)[0]->Verb(), "Work");
    (*dialogs[0]->ButtonOverrides)[0]->Execute(static_cast<core::IInteractive*>(&kane));
    // The follow-up is there without a further step or late tick, so it does not wait out the
    // queue's pause.
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[2]->Title, "Work");

    kane.SetInteractionOverride(Node("Again", "You again."));
    kane.StartInteraction();
    Advance(3.1);
    driver.LateTick();
    EXPECT_EQ(dialogs.back()->Title, "Again");
    seen.clear();
    kane.EndInteraction();
    // With a driver listening, a plain end is followed by a Close.
    EXPECT_EQ(seen, (std::vector<std::string>{"Ended", "Close"}));
}

TEST_F(InteractionTest, AfterTheLevelEndsNothingIsQueuedOrClosedAndTheQueueIsForgotten) {
    Level();
    auto& kane = Talker("Kane.unitActor", {0, 0, 0});
    actors::InteractionDriver driver(bus, configs, world.GetClock());
    driver.Initialize();
    Advance(3.5);
    driver.LateTick();
    kane.StartInteraction();
    EXPECT_EQ(driver.Queued(), 1u);
    // PlayerDeath is the event that ends the level here; it has to empty the queue and keep later
    // starts out of it.
    bus->TriggerEvent(core::EventType::PlayerDeath);
    EXPECT_EQ(driver.Queued(), 0u);
    kane.StartInteraction();
    EXPECT_EQ(driver.Queued(), 0u);
    seen.clear();
    kane.EndInteraction();
    EXPECT_EQ(seen, (std::vector<std::string>{"Ended"}));
    // 4 seconds is longer than the pause, so a start left in the queue would open now.
    Advance(4.0);
    driver.LateTick();
    EXPECT_TRUE(dialogs.empty());
}

}  // namespace
}  // namespace actors_test
