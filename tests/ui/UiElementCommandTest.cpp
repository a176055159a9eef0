// Command-bound interface elements on a real element tree under the headless UI system, driven
// by taps: which event a click raises, what becomes of the badge, whether and when the command
// runs; change notifications, badges with effects, colours, and what destruction leaves behind.

#include "core/commands/DelegateCommand.h"
#include "core/config/PrefabConfigurationBase.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "core/events/EventManager.h"
#include "core/events/payloads/UiElementEventPayload.h"
#include "core/settings/GameSettings.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/UiRepositoryStub.h"
#include "ui/UiElement.h"
#include "ui/UiElementBase.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace tarnwell::ui {
namespace {

// Judges elements by what reaches their collaborators: the fixture's bus listeners append to
// events, SwitchCommand appends its parameter to runs, BadgeRecord keeps the verbs removed and
// EffectStore the template names asked for. A typical test makes a button, binds a command, calls
// Initialise and taps, then lets frames pass so that the delayed run can happen. The verb has to
// be set before the binding, because the command is made from it. World and records live for one
// test, so the table loops reset the records they compare and start each row with a new button.
constexpr glm::vec4 kPrimary{0.9f, 0.9f, 1.0f, 1.0f};
constexpr glm::vec4 kDefaultOverride{0.2f, 0.8f, 0.2f, 1.0f};
constexpr glm::vec4 kVerbOverride{1.0f, 0.6f, 0.0f, 1.0f};

// A command whose enabled state the test switches.
class SwitchCommand final : public core::DelegateCommand<std::any> {
public:
    // The closure keeps a reference to the caller's vector, so that vector has to outlive any run
    // of the command. Each run appends its parameter, which lets a test count runs and look at
    // what was passed.
    SwitchCommand(std::string verb, std::vector<std::any>& runs, bool allowDisabled = false)
        : DelegateCommand<std::any>(
              std::move(verb), [&runs](std::any p) { runs.push_back(std::move(p)); }, nullptr, "", nullptr,
              "", std::any(), true, allowDisabled) {}
    // Answers from the flag alone, whatever the base was built with. Flipping the flag tells
    // nobody; a test has to invoke the command's notification for an element to look again.
    [[nodiscard]] bool IsEnabled() const override { return enabled; }
    bool enabled = true;
};

// Badge store in memory. The verb map is optional and may be absent at first; adding or removing
// an effect creates it, so after either call it can be dereferenced.
class BadgeRecord final : public core::IGameEventsRepository {
public:
    // Hands out the live object, so entries a test writes into events are seen at the next read.
    const core::GameEvents& GetGameEvents() override { return events; }
    void RemoveUIElementEffect(const std::string& verb) override {
        if (!events.UIElementVerbEffect)
            events.UIElementVerbEffect.emplace();
        events.UIElementVerbEffect->erase(verb);
        // Recorded even when the map held no such verb: removed counts calls, not erased entries.
        removed.push_back(verb);
    }
    void AddUIElementEffect(const std::string& verb, std::int32_t weighting) override {
        if (!events.UIElementVerbEffect)
            events.UIElementVerbEffect.emplace();
        // An existing entry wins, as emplace does not overwrite: adding a verb with 40 while it
        // stands at 100 leaves 100.
        events.UIElementVerbEffect->emplace(verb, weighting);
    }
    void AddUIElementHighlight(const std::string& /*verb*/, std::int32_t /*weighting*/) override {}
    void RemoveUIElementHighlight(const std::string& /*verb*/) override {}
    core::GameEvents events;
    std::vector<std::string> removed;
};

// Hands out effect templates: an object with a particle system under a child.
class EffectStore final : public tarnwell_testing::UiRepositoryStub {
public:
    // Keeps a reference, so the world has to outlive the store; the fixture's world belongs to its
    // base class and is destroyed after the fixture's own members.
    explicit EffectStore(engine::World& world) : world_(world) {}
    // Notes the name before matching it, so requests for unknown templates count too; those get
    // null. Instances are made directly in the world, and placing or removing them is left to the
    // caller.
    engine::GameObject* GetPrefabInstance(std::string_view name) override {
        asked.emplace_back(name);
        if (name == "Spin.UIElement") {
            engine::GameObject& carrier = world_.CreateGameObject("Spin.UIElement(Clone)");
            carrier.AddComponent<engine::Animator>().SetControllerPath("Animators/Spin");
            return &carrier;
        }
        if (name == "Still.UIElement")
            return &world_.CreateGameObject("Still.UIElement(Clone)");  // no controller
        if (name != "Sparkle.UIElement")
            return nullptr;
        engine::GameObject& effect = world_.CreateGameObject("Sparkle.UIElement(Clone)");
        // Placed away from the origin on purpose: a local position of zero later shows that the
        // element reset it.
        effect.GetTransform().SetPosition({5.0f, 5.0f, 5.0f});
        // The particle system sits one level down, so it is found only by a search through the
        // children.
        effect.CreateChild("Particles").AddComponent<engine::ParticleSystem>();
        return &effect;
    }
    // Every name gets a material, yellow for "Glow" and blue for the rest, so the colour tells
    // which name was asked for.
    std::optional<engine::Material> GetMaterial(std::string_view name) override {
        engine::Material material;
        material.SetColor(name == "Glow" ? glm::vec4(1.0f, 0.8f, 0.2f, 1.0f)
                                         : glm::vec4(0.2f, 0.2f, 1.0f, 1.0f));
        return material;
    }
    std::vector<std::string> asked;

private:
    engine::World& world_;
};

// One type for both configurations the provider needs: the overrides under a template's name, or
// the game settings under "Game".
class TestConfig final : public core::PrefabConfigurationBase {
public:
    TestConfig(const char* name, core::UIElementOverrideSettings overrides) : PrefabConfigurationBase(name) {
        AddConfig(core::Config::UIElementOverrideConfig, std::move(overrides));
    }
    explicit TestConfig(core::GameSettings game) : PrefabConfigurationBase("Game") {
        AddConfig(core::Config::GameSettings, std::move(game));
    }
};

// The keys are verbs, apart from "Default" among the text colours, which serves verbs without an
// entry: "Store" gets orange, "Play" has none and gets green. "Spin" stands in two maps, so its
// scale of 300 meets its animated form.
core::UIElementOverrideSettings Overrides() {
    core::UIElementOverrideSettings o;
    o.ParticleEffectOverrides = {{"Loadout", "Sparkle.UIElement"}};
    o.IconMaterialOverrides = {{"Glow", "Glow"}};
    o.IconAnimatorOverrides = {{"Spin", "Spin.UIElement"}, {"Still", "Still.UIElement"}};
    o.IconScaleOverrides = {{"Grow", glm::vec3(2.0f)}, {"Spin", glm::vec3(300.0f)}};
    o.DisplayTextColorOverrides = {{"Default", kDefaultOverride}, {"Store", kVerbOverride}};
    return o;
}

// The three font names differ, so a label's font shows which one was taken. The primary colour
// equals neither override colour, so a label that kept it would fail the colour test.
core::GameSettings Game() {
    core::GameSettings g;
    g.PrimaryFont = "PrimaryFont";
    g.SecondaryFont = "SecondaryFont";
    g.TertiaryFont = "TertiaryFont";
    g.PrimaryColour = kPrimary;
    return g;
}

class UiElementCommandTest : public engine::testing::UiFixture {
public:  // the case tables build through the fixture
    UiElementCommandTest() {
        // The canvas rectangle gets the size of the fixture's screen, as the tests give their tap
        // positions in canvas coordinates.
        canvas.Owner().GetComponent<engine::RectTransform>()->SetSizeDelta(glm::vec2(kScreen));
        // Both listeners write to the same vector, so a test can compare the kind of event, its
        // element and the order in one go.
        bus.StartListening(
            core::EventType::UiButtonClicked,
            core::EventListener::FromClosure([this](auto& p) { events.push_back("clicked " + Name(p)); }));
        bus.StartListening(
            core::EventType::UiButtonClickAttempted,
            core::EventListener::FromClosure([this](auto& p) { events.push_back("attempted " + Name(p)); }));
    }

    // A null payload or one of another type gives "?", so a wrong event shows up as a readable
    // mismatch instead of a crash.
    static std::string Name(const core::EventPayloadPtr& p) {
        const auto* payload = dynamic_cast<const core::UiElementEventPayload*>(p.get());
        return payload != nullptr ? payload->UiElementName : "?";
    }

    /// A button template as made: its rectangle with a picture and a button, a label, a lock
    /// mark and a message in its frame.
    template <class Kind = MainButton>
    Kind& MakeButton(const char* verb, glm::vec2 at = {0.0f, 0.0f}) {
        engine::testing::UiFixture::MakeImage(canvas.Owner(), "MainButton.UIElement(Clone)", at,
                                              {200.0f, 80.0f});
        // The new picture is taken to be the canvas's last child, so nothing else may be added to
        // the canvas between these two steps.
        engine::GameObject& root = canvas.Owner().Child(canvas.Owner().ChildCount() - 1);
        root.AddComponent<engine::Button>();
        MakeRect(root, "Title", {0, 0}, {200, 40}).Owner().AddComponent<engine::Text>();
        MakeRect(root, "LockPanel", {0, 0}, {20, 20}).Owner().SetActive(false);
        engine::GameObject& frame = MakeRect(root, "MessagePanel", {0, -30}, {200, 20}).Owner();
        MakeRect(frame, "Message", {0, 0}, {200, 20}).Owner().AddComponent<engine::Text>();
        // The collaborators are handed over as the component is made; the lock, message and label
        // objects already exist by then.
        auto& element = root.AddComponent<Kind>(store, provider, bus_, badges);
        element.SetVerb(verb);
        // The closure owns a copy of the verb as a string, so it does not depend on how long the
        // caller's pointer stays valid.
        element.SetDisplayTextBinding([verb = std::string(verb)](const core::IUiElement&) { return verb; });
        return element;
    }

    // Takes the verb from the element, so SetVerb must have been called. The delay is set before
    // the command is handed over, and the returned pointer lets a test go on changing the command.
    std::shared_ptr<SwitchCommand> Bind(UiElementBase& element, float delay = 0.5f) {
        auto command = std::make_shared<SwitchCommand>(element.Verb(), runs);
        command->SetExecutionDelay(delay);
        element.SetCommand(command, std::any(std::string("parameter")));
        return command;
    }

    void TapAt(glm::vec2 canvasPoint) { Tap(Screen(canvasPoint)); }
    // Takes a frame to be a sixtieth of a second and stops at the first sum that is not below the
    // time asked: Wait(0.5f) is about thirty frames.
    void Wait(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) Frame();
    }

    engine::Canvas& canvas = MakeCanvas("Menu.UICanvas");
    // Declared before the reference below, which is bound to it; members are initialised in the
    // order of declaration. Elements get the shared pointer, tests use the reference.
    std::shared_ptr<core::EventManager> bus_ = std::make_shared<core::EventManager>(world.GetClock());
    core::EventManager& bus = *bus_;
    std::shared_ptr<BadgeRecord> badges = std::make_shared<BadgeRecord>();
    std::shared_ptr<EffectStore> store = std::make_shared<EffectStore>(world);
    // The overrides are filed under the template's name, without the "(Clone)" that the object
    // made by MakeButton carries.
    std::shared_ptr<core::PrefabConfigurationProvider> provider =
        std::make_shared<core::PrefabConfigurationProvider>(
            std::vector<std::shared_ptr<const core::IPrefabConfiguration>>{
                std::make_shared<TestConfig>("MainButton.UIElement", Overrides()),
                std::make_shared<TestConfig>(Game())});
    std::vector<std::string> events;
    std::vector<std::any> runs;
};

// A lock and a message each turn the click into an attempt and keep the badge, but only the lock
// stops the command: the "Owned" row raises "attempted Store" and still runs after the delay.
TEST_F(UiElementCommandTest, TheClickMatrix) {
    struct Case {
        const char* what;
        bool locked;
        const char* message;
        const char* event;
        bool badgeRemoved;
        bool runs;
    };
    const Case cases[] = {
        {"locked", true, "", "attempted Store", false, false},
        {"locked with a message", true, "Locked", "attempted Store", false, false},
        {"showing a message", false, "Owned", "attempted Store", false, true},
        {"plain", false, "", "clicked Store", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        runs.clear();
        badges->removed.clear();
        UiElementBase& element = MakeButton("Store");
        Bind(element);
        element.SetIsLocked(c.locked);
        element.SetMessage(c.message);
        element.Initialise();
        // An empty map set after Initialise: there is no badge to show, yet the click of the plain
        // row still has its removal recorded.
        badges->events.UIElementVerbEffect = std::map<std::string, std::int32_t>{};
        TapAt({0.0f, 0.0f});
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        EXPECT_EQ(!badges->removed.empty(), c.badgeRemoved);
        EXPECT_TRUE(runs.empty()) << "not before the delay";
        Wait(0.5f);
        // Has to be an ASSERT, since front() on an empty vector is undefined.
        ASSERT_EQ(runs.size(), c.runs ? 1u : 0u);
        if (c.runs) {
            EXPECT_EQ(std::any_cast<std::string>(runs.front()), "parameter");
        }
        // All rows put their button at the origin, so the old one has to be gone before the next
        // row taps there.
        world.Destroy(element.Owner());
        Frame();
    }
}

TEST_F(UiElementCommandTest, NoRunWhenTheElementIsGoneOrHiddenBeforeTheDelay) {
    struct Case {
        const char* what;
        // Plain function pointers cannot hold captures, so the fixture is passed in as an
        // argument.
        void (*act)(UiElementCommandTest&, UiElementBase&);
        bool runs;
    };
    const Case cases[] = {
        {"left alone", [](UiElementCommandTest&, UiElementBase&) {}, true},
        {"destroyed", [](UiElementCommandTest&, UiElementBase& e) { e.Destroy(); }, false},
        {"deactivated", [](UiElementCommandTest&, UiElementBase& e) { e.Owner().SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runs.clear();
        UiElementBase& element = MakeButton("Play");
        Bind(element, 1.0f);
        element.Initialise();
        TapAt({0.0f, 0.0f});
        c.act(*this, element);
        // 1.2 s passes the delay of 1 s, so a run that is still going to happen has happened by
        // now.
        Wait(1.2f);
        EXPECT_EQ(runs.size(), c.runs ? 1u : 0u);
        // Only the untouched element is destroyed here. The destroyed one may no longer be reached
        // through the reference, and the deactivated one stays hidden in the tree.
        if (c.runs)
            world.Destroy(element.Owner());
        Frame();
    }
}

TEST_F(UiElementCommandTest, AButtonMadeWhileItsCanvasIsHiddenAnswersATapOnceShown) {
    // As a menu rebuilds a hidden view's buttons before showing it.
    canvas.Owner().SetActive(false);
    UiElementBase& element = MakeButton("Back");
    Bind(element);
    element.Initialise();
    canvas.Owner().SetActive(true);
    // One frame with the canvas shown comes before the tap, so that the tap meets an active
    // button.
    Frame();
    TapAt({0.0f, 0.0f});
    Wait(0.6f);
    EXPECT_EQ(events, std::vector<std::string>{"clicked Back"});
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(UiElementCommandTest, ADoubleTapWithinTheDelayRunsTheCommandOnce) {
    UiElementBase& element = MakeButton("Buy");
    Bind(element, 0.5f);
    element.Initialise();
    TapAt({0.0f, 0.0f});
    TapAt({0.0f, 0.0f});
    // Each tap raises its own event; only the run is held to one while the first is pending.
    EXPECT_EQ(events, (std::vector<std::string>{"clicked Buy", "clicked Buy"}));
    EXPECT_TRUE(element.RunPending());
    Wait(0.6f);
    EXPECT_EQ(runs.size(), 1u);
    TapAt({0.0f, 0.0f});  // once the run is done the next tap runs again
    Wait(0.6f);
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(UiElementCommandTest, ChangeNotificationsAreHandledInTheHalfSecondWindow) {
    UiElementBase& element = MakeButton("Equip");
    auto command = std::make_shared<SwitchCommand>("Equip", runs, /*allowDisabled*/ true);
    // The notification is in place before the element receives the command, so there is something
    // to listen to.
    command->SetCommandUpdated(std::make_shared<core::ChangeNotification>());
    command->enabled = false;
    element.SetCommand(command, {});
    // The command is disabled, so the element starts locked. That makes the later unlocking
    // visible, which comes from allowDisabled, as the command itself stays disabled.
    element.SetIsLocked(!command->IsEnabled());  // as the factory binds it
    element.Initialise();
    Wait(0.2f);
    command->SetMessage("Equipped");
    command->CommandUpdated()->Invoke();
    EXPECT_TRUE(element.IsLocked()) << "at 0.2 s the notification is skipped";
    EXPECT_EQ(element.Message(), "");
    Wait(0.4f);
    // The time is now 0.2 + 0.4 = 0.6 s. The message set at 0.2 s was not lost with the skipped
    // notification: the command still holds it, and the element takes it over now.
    command->CommandUpdated()->Invoke();
    EXPECT_FALSE(element.IsLocked()) << "allowed while disabled: unlocked at 0.6 s";
    EXPECT_EQ(element.Message(), "Equipped");
    engine::GameObject* message = element.Owner().FindInDescendants("Message");
    EXPECT_TRUE(message->ActiveSelf());
    EXPECT_EQ(message->GetComponent<engine::Text>()->GetText(), "Equipped");

    Wait(0.5f);  // next second's first half: the first notification is handled
    command->SetMessage("");
    command->CommandUpdated()->Invoke();
    EXPECT_FALSE(message->ActiveSelf()) << "an empty message hides the message and its frame";
    EXPECT_FALSE(element.Owner().FindInDescendants("MessagePanel")->ActiveSelf());
}

TEST_F(UiElementCommandTest, ABadgeWithAnEffectShowsTheWeightingAndIsPurgedWithoutAClick) {
    // The badge is there before Initialise, which has to find it without any event being raised.
    badges->events.UIElementVerbEffect = std::map<std::string, std::int32_t>{{"Loadout", 100}};
    UiElementBase& element = MakeButton("Loadout");
    element.Initialise();
    ASSERT_EQ(store->asked, std::vector<std::string>{"Sparkle.UIElement"});
    engine::GameObject* effect = element.Owner().FindChild("Sparkle.UIElement(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(&element.Owner().Child(element.Owner().ChildCount() - 1), effect) << "appended last";
    EXPECT_EQ(effect->GetTransform().LocalPosition(), glm::vec3(0.0f));
    auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>();
    // The badge's weighting of 100 becomes the upper limit of the particle count.
    EXPECT_EQ(particles->maxParticles, 100);
    EXPECT_TRUE(particles->Owner().ActiveInHierarchy());
    EXPECT_EQ(badges->removed, std::vector<std::string>{"Loadout"});
    EXPECT_TRUE(events.empty()) << "no tap, no click sound";

    // A badge added later for the verb is shown and purged again; another verb's is not.
    badges->events.UIElementVerbEffect->emplace("Loadout", 40);
    // A payload for "Store" leaves the number of requests at one, the next for "Loadout" raises it
    // to two: the element compares the name with its own verb.
    bus.TriggerEvent(core::EventType::UiElementEffectAdded,
                     std::make_shared<core::UiElementEventPayload>("Store", nullptr, nullptr, nullptr));
    EXPECT_EQ(store->asked.size(), 1u);
    bus.TriggerEvent(core::EventType::UiElementEffectAdded,
                     std::make_shared<core::UiElementEventPayload>("Loadout", nullptr, nullptr, nullptr));
    EXPECT_EQ(store->asked.size(), 2u);
    EXPECT_EQ(badges->removed.size(), 2u);
}

TEST_F(UiElementCommandTest, LabelColoursTakeTheVerbOverTheDefaultOverride) {
    struct Case {
        const char* verb;
        glm::vec4 colour;
    };
    const Case cases[] = {{"Store", kVerbOverride}, {"Play", kDefaultOverride}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        UiElementBase& element = MakeButton(c.verb);
        element.Initialise();
        engine::Text* label = element.Label();
        // The checks below dereference the label, so the test ends here if none was found.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Color(), c.colour);
        EXPECT_EQ(label->FontName(), "PrimaryFont");
        world.Destroy(element.Owner());
        Frame();
    }
}

// Both elements listen to one notifier. Removing the first must take away its own listener only,
// or the second would miss the new message.
TEST_F(UiElementCommandTest, AnElementGoingAwayLeavesTheOtherListenersOfItsCommand) {
    UiElementBase& first = MakeButton("Equip", {-200.0f, 0.0f});
    UiElementBase& second = MakeButton("Equip", {200.0f, 0.0f});
    auto command = std::make_shared<SwitchCommand>("Equip", runs);
    auto notifier = std::make_shared<core::ChangeNotification>();
    command->SetCommandUpdated(notifier);
    first.SetCommand(command, {});
    second.SetCommand(command, {});
    first.Initialise();
    second.Initialise();
    world.Destroy(first.Owner());
    Frame();
    // By 0.6 s a notification is handled, while one at 0.2 s would be skipped as the window test
    // shows; without this wait the message would not arrive.
    Wait(0.6f);
    command->SetMessage("Equipped");
    notifier->Invoke();
    EXPECT_EQ(second.Message(), "Equipped");
}

TEST_F(UiElementCommandTest, TheDescriptionIsLoggedWhenItChangesNotAtEveryRefresh) {
    // Capture starts before the element exists, so the count also covers the line written at the
    // first showing.
    engine::LogCapture log;
    engine::testing::UiFixture::MakeImage(canvas.Owner(), "Label.UIElement(Clone)", {0, 0}, {200, 80});
    engine::GameObject& root = canvas.Owner().Child(canvas.Owner().ChildCount() - 1);
    MakeRect(root, "Description", {0, 0}, {200, 40}).Owner().AddComponent<engine::Text>();
    auto& element = root.AddComponent<TextElement>(store, provider, bus_, badges);
    element.SetDescriptionText("Ten coins");
    element.Initialise();
    Wait(3.0f);  // three refreshes
    EXPECT_EQ(log.Count("UIElementBase: Setting Description Text"), 1u);
    EXPECT_EQ(root.FindInDescendants("Description")->GetComponent<engine::Text>()->GetText(), "Ten coins");
    element.SetDescriptionText("");
    // Long enough for two more refreshes; hiding the empty description must still be logged only
    // once.
    Wait(2.0f);
    EXPECT_EQ(log.Count("UIElementBase: Label.UIElement(Clone) - Dissabling Description"), 1u);
    EXPECT_FALSE(root.FindInDescendants("Description")->ActiveSelf());
}

TEST_F(UiElementCommandTest, APanelOpensAndClosesWhenTheEventNamesIt) {
    engine::GameObject& panel = MakeRect(canvas.Owner(), "Weapons", {0, 0}, {300, 600}).Owner();
    auto& animator = panel.AddComponent<engine::Animator>();
    // The controller has nothing but the "Open" flag, starting at false. The test reads only that
    // flag, so both lookups may return null.
    animator.SetController(engine::AnimatorController::FromJson(
        "SlidingPanel", nlohmann::json::parse(R"([{"name": "Open", "type": "Bool", "default": false}])"),
        nlohmann::json::array(), [](std::string_view) { return nullptr; },
        [](std::string_view) { return nullptr; }));
    panel.AddComponent<UiElement>(bus_);
    // Gives the panel a frame to start in before the first event is raised.
    Frame();
    const auto raise = [&](core::EventType kind, const char* name) {
        bus.TriggerEvent(kind,
                         std::make_shared<core::UiElementEventPayload>(name, nullptr, nullptr, nullptr));
    };
    raise(core::EventType::OpenUIElement, "Explosives");
    EXPECT_FALSE(animator.GetBool("Open")) << "another panel's name";
    raise(core::EventType::OpenUIElement, "Weapons");
    EXPECT_TRUE(animator.GetBool("Open"));
    raise(core::EventType::CloseUIElement, "Weapons");
    EXPECT_FALSE(animator.GetBool("Open"));
    raise(core::EventType::OpenUIElement, "Weapons");
    // After the next frame the panel and its animator are gone, so the last event is raised
    // without reading the flag again.
    world.Destroy(panel);
    Frame();
    raise(core::EventType::CloseUIElement, "Weapons");  // no listener left behind to call
}

TEST_F(UiElementCommandTest, APictureTakesItsVerbsMaterialScaleAndAnimatedForm) {
    struct Case {
        const char* verb;
        const char* materialOverride;
        bool pictureShown;
        glm::vec3 pictureScale;
        std::optional<glm::vec4> materialColour;
        std::optional<glm::vec3> animatedScale;  // the renderer shown in the picture's place
    };
    const glm::vec4 glow{1.0f, 0.8f, 0.2f, 1.0f};
    const glm::vec4 other{0.2f, 0.2f, 1.0f, 1.0f};
    // An empty optional means that no material is set, or that the animated object stays hidden.
    // In the "Spin" row the picture is hidden but still takes the scale of 300, just like the
    // renderer shown instead.
    const Case cases[] = {
        {"Plain", "", true, glm::vec3(1.0f), std::nullopt, std::nullopt},
        {"Grow", "", true, glm::vec3(2.0f), std::nullopt, std::nullopt},
        {"Glow", "", true, glm::vec3(1.0f), glow, std::nullopt},
        {"Glow", "Other", true, glm::vec3(1.0f), other, std::nullopt},  // the argument beats the map
        {"Spin", "", false, glm::vec3(300.0f), std::nullopt, glm::vec3(300.0f)},
        {"Still", "", true, glm::vec3(1.0f), std::nullopt, std::nullopt},  // its template has no controller
    };
    // The texture is shared, so the checks compare pointers to tell that this very picture was
    // set.
    auto texture = std::make_shared<engine::Texture>(8, 8);
    auto picture =
        std::make_shared<engine::Sprite>(engine::Sprite::Create(texture, {0.0f, 0.0f, 8.0f, 8.0f}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.verb) + " " + c.materialOverride);
        UiElementBase& element = MakeButton(c.verb);
        engine::GameObject& icon = MakeRect(element.Owner(), "Icon", {0, 0}, {40, 40}).Owner();
        icon.AddComponent<engine::Image>();
        // Both the icon and the renderer's object start hidden, so whichever is active afterwards
        // was switched on by SetImage.
        icon.SetActive(false);
        // Made bare, without renderer or animator: in the "Spin" row both are expected on it after
        // the call.
        engine::GameObject& animated = element.Owner().CreateChild("ImageRenderer");
        animated.SetActive(false);
        element.SetImage(picture, c.materialOverride, "");
        EXPECT_EQ(icon.ActiveSelf(), c.pictureShown);
        EXPECT_EQ(icon.GetTransform().LocalScale(), c.pictureScale);
        // Checked in every row: the icon receives the sprite even when the animated form takes its
        // place.
        EXPECT_EQ(icon.GetComponent<engine::Image>()->GetSprite()->GetTexture(), texture);
        const auto& material = icon.GetComponent<engine::Image>()->GetMaterial();
        EXPECT_EQ(material.has_value(), c.materialColour.has_value());
        if (material && c.materialColour) {
            EXPECT_EQ(material->Color(), *c.materialColour);
        }
        EXPECT_EQ(animated.ActiveSelf(), c.animatedScale.has_value());
        if (c.animatedScale) {
            auto* renderer = animated.GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->GetSprite()->GetTexture(), texture);
            EXPECT_EQ(renderer->SortingOrder(), 2);
            EXPECT_EQ(animated.GetTransform().LocalScale(), *c.animatedScale);
            EXPECT_EQ(animated.GetComponent<engine::Animator>()->ControllerPath(), "Animators/Spin");
        }
        world.Destroy(element.Owner());
        Frame();
    }
    // The store makes the carrier as a root object of the world. The last row's frame has already
    // run, so a carrier whose removal was put off to the end of a frame is gone as well.
    for (engine::GameObject* root : world.ActiveScene()->RootObjects())
        EXPECT_EQ(root->Name().find("Spin.UIElement"), std::string::npos)
            << "the carrier of the controller is gone";
}

}  // namespace
}  // namespace tarnwell::ui
