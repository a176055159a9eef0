// The dialog host of a scene, made from its construct in scenes opened through the game's own
// installers, with the real content templates: its content list, what it shows for which
// payload, its cameras and layers, its open animations, and how and when it closes.

#include "core/commands/DelegateCommand.h"
#include "core/events/EventManager.h"
#include "core/events/payloads/DialogPayload.h"
#include "core/events/payloads/GameMenuPayload.h"
#include "core/scene/AsyncOperationEventParameter.h"
#include "core/scene/NavigationEventParameter.h"
#include "engine/assets/AssetStore.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/SceneInstallers.h"
#include "tests/game/DialogScenario.h"
#include "ui/dialogs/GameMenuContentStrategy.h"
#include "ui/dialogs/LoadingDialogContentStrategy.h"
#include "ui/dialogs/MessageDialogContentStrategy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell::game::testing {
namespace {

using core::EventType;

// First template the host probes in "Zone", relative to the test's content root. One test removes
// it and another rewrites it, both before the scene is opened, so the host meets the changed
// content.
constexpr const char* kMessageTemplate = "Prefabs/UI/MessageContentStrategy.UIContentStrategy.prefab.json";

// The tests rely on two timings. TriggerEvent takes effect before it returns, so what the host
// shows can be checked on the next line, while a replaced content object is gone only after a
// further step. One step is 0.1 s, so Steps(10) is one second.
class ModalDialogTest : public DialogScenario {
protected:
    /// Every object under `root` (itself included) is on `layer`.
    static bool AllOnLayer(const engine::GameObject& root, int layer) {
        // Checks the object itself before its children and stops at the first mismatch. An object
        // without children passes on its own layer alone.
        if (root.Layer() != layer)
            return false;
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            if (!AllOnLayer(root.Child(i), layer))
                return false;
        }
        return true;
    }
    /// A payload of our own for the message content.
    static std::shared_ptr<core::DialogPayload> Message(const std::string& text, bool autoClose,
                                                        float seconds) {
        // The font size is fixed at 35, so callers choose only the text and the closing behaviour.
        // Callers that want the dialog to stay open pass false with 0 seconds.
        core::MessageContent content;
        content.message = text;
        content.autoClose = autoClose;
        content.autoCloseTime = seconds;
        content.contentSize = 35;
        return std::make_shared<core::DialogPayload>(std::move(content));
    }
    /// Adds the game menu to the contents of "Zone", as "Level" lists it.
    void ListGameMenuInZone() {
        // Call this before Open, because the binding has to be in place when the scene's installer
        // runs. The world is booted here only if the test has none yet, since the installer is
        // decorated in a running world.
        if (!world)
            BootWithInterface();
        Decorate("ZoneSceneInstaller", [](engine::Container& scope) {
            // The decoration checks the scope it is given, so the menu is added only where the
            // scene context is "Zone".
            if (SceneContextNames(scope, "Zone"))
                BindContentStrategy(scope, "GameMenu.UIContentStrategy");
        });
    }
};

TEST_F(ModalDialogTest, TheHostProbesTheScenesContentTemplatesInBindingOrder) {
    Open("Zone");
    ui::ModalDialogController* host = MakeHost();
    ASSERT_NE(host, nullptr);
    // The order matters as much as the names: the vector comparison fails if the two templates are
    // listed the other way round.
    const std::vector<std::string> expected{"MessageContentStrategy.UIContentStrategy",
                                            "LoadingDialogContentStrategy.UIContentStrategy"};
    EXPECT_EQ(host->Content(), expected);
    ASSERT_NE(host->ModalDialog.Get(), nullptr);
    // Creating the host must show nothing by itself: the dialog root exists but stays inactive,
    // and there is no content instance until an event asks for one.
    EXPECT_FALSE(host->ModalDialog->ActiveSelf());
    EXPECT_EQ(host->Instance(), nullptr);
}

TEST_F(ModalDialogTest, AMissingContentTemplateEndsTheProbeAndNothingShows) {
    // The message template comes first in the probe order. With it gone the probe stops at once,
    // so the loading template behind it is not listed either, although its file is still there.
    Remove(kMessageTemplate);
    Open("Zone");
    ui::ModalDialogController* host = MakeHost();
    ASSERT_NE(host, nullptr);
    Bus().TriggerEvent(EventType::ShowDialog, std::make_shared<core::DialogPayload>());
    Steps(2);
    EXPECT_EQ(host->Instance(), nullptr);
    EXPECT_FALSE(host->ModalDialog->ActiveSelf());
    // A default Guid means that no dialog is current, so a failed show must not leave an id
    // behind.
    EXPECT_EQ(host->CurrentDialogId(), engine::Guid());
}

TEST_F(ModalDialogTest, WithAnEmptyContentListNothingShows) {
    Open("Zone");
    // A scope without any "ContentStrategy" text: the application scope's child.
    engine::Container bare(&world->AppScope(), "Bare");
    // The host is instantiated by hand here rather than through MakeHost, so that it resolves its
    // contents from the bare scope instead of the scene's scope, which does list templates.
    engine::InstantiateOptions options;
    options.scope = &bare;
    auto* assets = world->FindModule<engine::AssetStore>();
    auto plan = assets->FindTemplate("Prefabs/GameConstructs/ModalDialogController.GameConstruct");
    ASSERT_TRUE(plan.Ok());
    auto* host = world->Instantiate(plan.Value()->plan, options).GetComponent<ui::ModalDialogController>();
    ASSERT_NE(host, nullptr);
    Steps(1);
    EXPECT_TRUE(host->Content().empty());
    // This payload is one the message content would accept in "Zone", so the empty list is the
    // only reason for nothing to show.
    Bus().TriggerEvent(EventType::ShowDialog, Message("anything", false, 0));
    Steps(1);
    EXPECT_EQ(host->Instance(), nullptr);
    EXPECT_FALSE(host->ModalDialog->ActiveSelf());
}

TEST_F(ModalDialogTest, APayloadNoContentAcceptsClosesTheDialogShownAndSaysWhy) {
    Open("Zone");
    ui::ModalDialogController* host = MakeHost();
    ASSERT_NE(host, nullptr);
    Bus().TriggerEvent(EventType::ShowDialog, Message("first", false, 0));
    ASSERT_NE(Shown(*host), nullptr);
    // The capture starts after the first dialog is up, so the text looked for below comes from the
    // refused payload.
    engine::LogCapture capture;
    Bus().TriggerEvent(EventType::ShowDialog,
                       std::make_shared<core::GameMenuPayload>());  // not listed in "Zone"
    // The refused payload does not leave "first" on screen: the old dialog is closed within the
    // same event, without waiting for a step.
    EXPECT_EQ(host->Instance(), nullptr);
    EXPECT_FALSE(host->ModalDialog->ActiveSelf());
    EXPECT_TRUE(capture.ContainsPart("no dialog content accepts a tarnwell::core::GameMenuPayload payload"));
}

// A auto-closes after 3.5 s; at 1 s B replaces it. A's wait never closes B; B's own wait does.
TEST_F(ModalDialogTest, AnAutoCloseWaitClosesOnlyTheDialogItWasMadeFor) {
    struct Case {
        const char* name;
        bool bAutoCloses;
        float bSeconds;
    };
    for (const Case c : {Case{"B stays", false, 0.0f}, Case{"B closes after 10 s", true, 10.0f}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a new world, so neither a dialog nor a running wait from the case before
        // can affect the timings below.
        world.reset();
        Open("Zone");
        ui::ModalDialogController* host = MakeHost();
        ASSERT_NE(host, nullptr);
        Bus().TriggerEvent(EventType::ShowOverlayDialog, Style().GetInGameAlertPayload("A"));
        ASSERT_NE(host->Instance(), nullptr);
        // Held as a handle because the object is destroyed during the test: the handle then reads
        // as null, where a raw pointer would dangle.
        engine::Handle<engine::GameObject> a = host->Instance();
        const engine::Guid aId = host->CurrentDialogId();
        Steps(10);  // 1 s
        Bus().TriggerEvent(EventType::ShowDialog, Message("B", c.bAutoCloses, c.bSeconds));
        const engine::Guid bId = host->CurrentDialogId();
        // The id tells one dialog from the next. It must change on replacement, or A's wait could
        // not know that the dialog now open is not its own.
        EXPECT_NE(bId, aId);
        Steps(1);
        EXPECT_EQ(a.Get(), nullptr) << "A's content is destroyed";
        Steps(30);  // 4.1 s: A's wait has ended
        // A's wait ran out at 3.5 s while B was open. A wait that closed whatever was showing
        // would have taken B down by now.
        EXPECT_EQ(host->CurrentDialogId(), bId);
        ASSERT_NE(Shown<ui::MessageDialogContentStrategy>(*host), nullptr);
        EXPECT_EQ(Shown<ui::MessageDialogContentStrategy>(*host)->Content->GetText(), "B");
        Steps(68);  // 10.9 s, B shown for 9.9 s
        EXPECT_EQ(host->CurrentDialogId(), bId);
        // B was shown at 1 s, so its own 10 s end at 11 s. The checks at 10.9 s and 11.2 s lie on
        // either side of that moment; the B without auto-close must outlast both.
        Steps(3);  // 11.2 s
        EXPECT_EQ(host->Instance() != nullptr, !c.bAutoCloses);
    }
}

TEST_F(ModalDialogTest, AnOverlayOverAModalDialogMovesToTheInterfaceCameraAndGivesItsMaskBack) {
    Open("Zone");
    engine::Camera& main = MainCamera();
    // A mask of layer 0 alone differs from the full mask the overlay sets, so the last check can
    // tell a restored mask from one left as it was during the overlay.
    main.SetCullingMask(1u);
    ui::ModalDialogController* host = MakeHost();
    ASSERT_NE(host, nullptr);

    Bus().TriggerEvent(EventType::ShowDialog, Style().GetDefaultContentMessagePayload("Saved.", "Store"));
    engine::GameObject* modal = host->Instance();
    ASSERT_NE(modal, nullptr);
    const engine::Handle<engine::GameObject> modalHandle(modal);
    engine::Camera* modalCamera = host->DialogCamera();
    ASSERT_NE(modalCamera, nullptr);
    // rfind with position 0 matches only at the start of the name, so this is a prefix test and
    // whatever follows the asset name is ignored.
    EXPECT_EQ(modalCamera->Owner().Name().rfind("ModalDialogUICamera.camera", 0), 0u);
    EXPECT_TRUE(modalCamera->Owner().ActiveSelf());
    const auto* modalCanvas = modal->GetComponent<engine::Canvas>();
    EXPECT_EQ(modalCanvas->WorldCamera(), modalCamera);
    EXPECT_FLOAT_EQ(modalCanvas->PlaneDistance(), 2.0f);
    EXPECT_EQ(modalCanvas->SortingOrder(), 2);
    EXPECT_TRUE(AllOnLayer(*modal, static_cast<int>(core::Layers::ModalDialog)));
    EXPECT_TRUE(host->ModalDialog->ActiveSelf());

    // No CloseDialog comes in between: the overlay replaces an open modal dialog, so the host has
    // to switch off the modal camera itself while moving to the other one.
    Bus().TriggerEvent(EventType::ShowOverlayDialog, Style().GetInGameAlertPayload("Wave 2"));
    EXPECT_FALSE(modalCamera->Owner().ActiveSelf());
    engine::GameObject* overlay = host->Instance();
    ASSERT_NE(overlay, nullptr);
    const auto* overlayCanvas = overlay->GetComponent<engine::Canvas>();
    EXPECT_EQ(overlayCanvas->WorldCamera(), &main);
    EXPECT_FLOAT_EQ(overlayCanvas->PlaneDistance(), 0.35f);
    EXPECT_EQ(overlayCanvas->SortingOrder(), 2);
    EXPECT_TRUE(AllOnLayer(*overlay, static_cast<int>(core::Layers::UI)));
    // All 32 bits are set, so the main camera draws every layer while the overlay is up, whatever
    // layer the overlay's objects are on.
    EXPECT_EQ(main.CullingMask(), 0xFFFFFFFFu);
    Steps(1);
    EXPECT_EQ(modalHandle.Get(), nullptr) << "the modal content is destroyed";

    // The mask must return to the value found before the overlay, not to a default, and it must do
    // so as part of the close, before another step runs.
    Bus().TriggerEvent(EventType::CloseDialog);
    EXPECT_EQ(host->Instance(), nullptr);
    EXPECT_EQ(main.CullingMask(), 1u) << "the interface camera's mask is given back";
    EXPECT_FALSE(host->ModalDialog->ActiveSelf());
}

TEST_F(ModalDialogTest, FadeInRunsOnTheCanvasGroupAndWithoutOneTheDialogShowsAtOnce) {
    // The pass with the group has to come first: the other pass rewrites the template under the
    // content root, and nothing in the loop puts the group back.
    for (const bool withGroup : {true, false}) {
        SCOPED_TRACE(withGroup ? "with a canvas group" : "without a canvas group");
        world.reset();
        if (!withGroup) {
            nlohmann::json plan = nlohmann::json::parse(std::ifstream(root / kMessageTemplate));
            auto& components = plan["components"];
            // Only the CanvasGroup entries are dropped from the component array. The rest of the
            // template stays as it is, so the missing group is the only difference between the
            // passes.
            components.erase(std::remove_if(components.begin(), components.end(),
                                            [](const auto& c) { return c["type"] == "CanvasGroup"; }),
                             components.end());
            Write(kMessageTemplate, plan.dump());
        }
        Open("Zone");
        ui::ModalDialogController* host = MakeHost();
        ASSERT_NE(host, nullptr);
        auto payload = Message("Fading", false, 0);
        payload->Animation = core::UIAnimationType::FadeIn;
        Bus().TriggerEvent(EventType::ShowDialog, payload);
        ASSERT_NE(host->Instance(), nullptr);
        // The host reports the animation asked for in both passes. Without a group there is simply
        // no alpha to drive, and the content must be active at once.
        EXPECT_EQ(host->OpenAnimation(), core::UIAnimationType::FadeIn);
        EXPECT_TRUE(host->Instance()->ActiveInHierarchy());
        auto* group = host->ModalDialog->GetComponentInChildren<engine::CanvasGroup>();
        EXPECT_EQ(group != nullptr, withGroup);
        // The rest follows the alpha of the group, which this pass does not have.
        if (group == nullptr)
            continue;
        // The fade starts from zero within the event itself, so the content is not seen at full
        // strength for a frame before fading.
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);
        Steps(5);
        // Half a second in, the alpha must be clearly under way but not finished. The wide bounds
        // leave the exact curve open; after 1.1 s in all it must be exactly 1.
        EXPECT_GT(group->alpha, 0.2f);
        EXPECT_LT(group->alpha, 0.95f);
        Steps(6);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    }
}

TEST_F(ModalDialogTest,
       TheGameMenuFadesInRaisesLevelQuittingFirstAndThenLoadsTheMainMenuBehindTheLoadingBar) {
    // Without this "Zone" refuses the game menu payload, as an earlier test shows. It comes before
    // Open so that the host finds the template when it probes.
    ListGameMenuInZone();
    Open("Zone");
    ui::ModalDialogController* host = MakeHost();
    ASSERT_NE(host, nullptr);
    std::vector<std::string> heard;
    // Writes the three kinds of event into one list, so their order relative to each other can be
    // checked. It holds a pointer to the list and must stay alive while it is registered on the
    // bus.
    struct Recorder {
        std::vector<std::string>* heard;
        void Quitting(const core::EventPayloadPtr&) { heard->push_back("LevelQuitting"); }
        void Navigate(const core::EventPayloadPtr& p) {
            // A payload of another type is recorded as "?" rather than skipped, so a wrong payload
            // shows up as a failed comparison.
            const auto* n = dynamic_cast<const core::NavigationEventParameter*>(p.get());
            heard->push_back("Navigate " + (n ? n->Scene + (n->Async ? " in the background" : "") : "?"));
        }
        void Loading(const core::EventPayloadPtr& p) {
            // ShowDialog carries many kinds of payload; only the loading one counts here and
            // others are left out of the list.
            if (dynamic_cast<const core::AsyncOperationEventParameter*>(p.get()))
                heard->push_back("ShowDialog loading");
        }
    } recorder{&heard};
    Bus().StartListening(EventType::LevelQuitting, core::EventListener::Of<&Recorder::Quitting>(recorder));
    Bus().StartListening(EventType::Navigate, core::EventListener::Of<&Recorder::Navigate>(recorder));
    Bus().StartListening(EventType::ShowDialog, core::EventListener::Of<&Recorder::Loading>(recorder));

    Bus().TriggerEvent(EventType::ShowOverlayDialog, std::make_shared<core::GameMenuPayload>());
    auto* menu = Shown<ui::GameMenuContentStrategy>(*host);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(host->OpenAnimation(), core::UIAnimationType::FadeIn);
    Steps(10);  // the fade is over

    engine::GameObject* resume = Part(*host, "Panel/ResumeButton");
    ASSERT_NE(resume, nullptr);
    Press(*resume);
    EXPECT_EQ(host->Instance(), nullptr) << "Resume closes the menu";
    // Resume only closes the menu. If it also raised LevelQuitting, a player returning to the
    // level would be treated as leaving it.
    EXPECT_TRUE(heard.empty());

    Bus().TriggerEvent(EventType::ShowOverlayDialog, std::make_shared<core::GameMenuPayload>());
    Steps(10);
    engine::GameObject* back = Part(*host, "Panel/MainMenuButton");
    ASSERT_NE(back, nullptr);
    Press(*back);
    // Checked before any step: LevelQuitting is raised while the button press is still being
    // handled, so its listeners run while the level is still there.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0], "LevelQuitting");
    Steps(10);
    const std::vector<std::string> expected{"LevelQuitting", "Navigate MainMenu in the background",
                                            "ShowDialog loading"};
    // Only the first three entries are compared, since more may follow in that second. The min
    // keeps the range within the list when fewer were heard, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + std::min(heard.size(), std::size_t{3})),
              expected);
    // The bus refers to the local recorder, so it has to be taken off before the test returns. The
    // same method and object are named again to find the listener that was added.
    Bus().StopListening(EventType::LevelQuitting, core::EventListener::Of<&Recorder::Quitting>(recorder));
    Bus().StopListening(EventType::Navigate, core::EventListener::Of<&Recorder::Navigate>(recorder));
    Bus().StopListening(EventType::ShowDialog, core::EventListener::Of<&Recorder::Loading>(recorder));
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
}

TEST_F(ModalDialogTest, TheLoadingBarFollowsTheLoadEveryHalfSecondWithoutHoldingUpTheFrames) {
    struct Case {
        float progress;
        float bar;
    };
    // A load reports 0.9 when it is ready to activate, so the bar treats 0.9 as full: 0.405 / 0.9
    // gives 45, and 1.0 is held at 100 rather than going to 111.
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.405f, 45.0f}, Case{0.9f, 100.0f}, Case{1.0f, 100.0f}}) {
        EXPECT_FLOAT_EQ(ui::LoadingDialogContentStrategy::BarValue(c.progress), c.bar) << c.progress;
    }

    Open("Zone");
    ui::ModalDialogController* host = MakeHost();
    ASSERT_NE(host, nullptr);
    auto dialog = std::make_shared<core::AsyncOperationEventParameter>();
    dialog->Operation = world->LoadSceneAsync("MainMenu");
    dialog->Operation->allowSceneActivation = false;  // held at 0.9, as a long load would be
    Bus().TriggerEvent(EventType::ShowDialog, dialog);
    auto* loading = Shown<ui::LoadingDialogContentStrategy>(*host);
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->slider.Get(), nullptr);

    // Frames of 1/60 s: the bar is refreshed every 30 frames or so, and every frame completes.
    constexpr float kFrame60 = 1.0f / 60.0f;
    std::vector<std::uint64_t> refreshes;
    const std::uint64_t first = world->GetClock().FrameCount();
    for (int i = 0; i < 120; ++i) {
        // 50 serves as a marker. The held load always yields 100, so any value other than 50 after
        // the step means the bar was refreshed in that frame.
        loading->slider->SetValueWithoutNotify(50.0f);
        world->Step(kFrame60);
        if (loading->slider->Value() != 50.0f) {
            refreshes.push_back(world->GetClock().FrameCount());
            EXPECT_FLOAT_EQ(loading->slider->Value(), 100.0f);
        }
    }
    // Each Step call must count as one frame; a dialog that blocked while waiting for the load
    // would not let the 120 frames run through.
    EXPECT_EQ(world->GetClock().FrameCount() - first, 120u);
    EXPECT_EQ(loading->Content->GetText(), "Loading...");
    ASSERT_GE(refreshes.size(), 3u);
    for (std::size_t i = 1; i < refreshes.size(); ++i) {
        // Half a second is 30 frames at this rate, and the wait may end a frame late, so gaps of
        // 30 to 32 frames pass. The 120 frames make 2 s, which leaves room for at least three
        // refreshes.
        EXPECT_NEAR(refreshes[i] - refreshes[i - 1], 31.0, 1.5);
    }
    // The load stays held for the whole two seconds, so the scene must not change until activation
    // is allowed below.
    EXPECT_EQ(world->ActiveSceneName(), "Zone");
    dialog->Operation->allowSceneActivation = true;
    Steps(2);
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
}

TEST_F(ModalDialogTest, TheMessageContentShowsTheTemplatesButtonsUnlessTheDialogClosesItself) {
    struct Case {
        const char* name;
        bool alert;
        bool titleShown, okShown, backgroundShown;
        float size;
    };
    // The alert differs from the default message in every column: it has no title, button or
    // background, and its text is 65 instead of 35, because it closes itself and needs no answer.
    for (const Case c : {Case{"a default message", false, true, true, true, 35.0f},
                         Case{"an in-game alert", true, false, false, false, 65.0f}}) {
        SCOPED_TRACE(c.name);
        world.reset();
        Open("Zone");
        ui::ModalDialogController* host = MakeHost();
        ASSERT_NE(host, nullptr);
        if (c.alert)
            Bus().TriggerEvent(EventType::ShowOverlayDialog,
                               Style().GetInGameAlertPayload("Wave 2 incoming"));
        else
            Bus().TriggerEvent(EventType::ShowDialog,
                               Style().GetDefaultContentMessagePayload("Saved.", "Store"));
        auto* message = Shown<ui::MessageDialogContentStrategy>(*host);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->Title->Owner().ActiveSelf(), c.titleShown);
        EXPECT_EQ(message->OkButton->ActiveSelf(), c.okShown);
        EXPECT_EQ(message->BackgroundTransform->ActiveSelf(), c.backgroundShown);
        EXPECT_FALSE(message->GenericContent->ActiveSelf());
        EXPECT_EQ(message->Content->GetText(), c.alert ? "Wave 2 incoming" : "Saved.");
        EXPECT_FLOAT_EQ(message->Content->FontSize(), c.size);
        EXPECT_EQ(message->Content->Color(), Style().PrimaryColor());
        EXPECT_EQ(message->Title->Color(), Style().SecondaryColor());
        // No overrides: the button area keeps the template's own button.
        ASSERT_EQ(message->CommandPannel->ChildCount(), 1u);
        // Compares addresses, so a copy of the button would not pass: it must be the very object
        // the template brought along.
        EXPECT_EQ(&message->CommandPannel->Child(0), message->OkButton.Get());
        Steps(20);  // 2 s
        // At 2 s both kinds must still be open; for the alert this shows that it does not close
        // early.
        ASSERT_NE(host->Instance(), nullptr);
        if (c.alert) {
            Steps(16);  // 3.6 s
            EXPECT_EQ(host->Instance(), nullptr) << "an alert closes itself after 3.5 s";
            continue;
        }
        Press(*message->OkButton);
        EXPECT_EQ(host->Instance(), nullptr) << "OK closes the message";
    }
}

TEST_F(ModalDialogTest, ButtonOverridesBuildOneButtonPerCommandThatHandsItTheDialogsContext) {
    Open("Zone");
    ui::ModalDialogController* host = MakeHost();
    ASSERT_NE(host, nullptr);
    std::vector<std::string> ran;
    // The verb is copied into the inner function, because the command is run long after this
    // helper has returned. The list is captured by reference and outlives the button press.
    auto command = [&ran](const std::string& verb) {
        return std::make_shared<core::DelegateCommand<std::any>>(
            verb,
            [&ran, verb](std::any context) {
                // The pointer form of any_cast gives null on a type mismatch instead of throwing,
                // so a wrong or empty context is recorded as "?".
                const auto* text = std::any_cast<std::string>(&context);
                ran.push_back(verb + " with " + (text != nullptr ? *text : "?"));
            },
            nullptr, "", nullptr, "", std::any(), true, false);
    };
    Bus().TriggerEvent(
        EventType::ShowOverlayDialog,
        Style().GetGenericDialogPayload("What now?", "Kane", {command("Work"), command("Rest")}, nullptr,
                                        std::any(std::string("Kane's context"))));
    auto* message = Shown<ui::MessageDialogContentStrategy>(*host);
    ASSERT_NE(message, nullptr);
    Steps(1);  // the template's own button is gone at the end of the frame
    engine::GameObject& panel = *message->CommandPannel;
    // Exactly two children means that the overrides replace the template's button rather than
    // being added beside it.
    ASSERT_EQ(panel.ChildCount(), 2u);
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < panel.ChildCount(); ++i)
        labels.push_back(panel.Child(i).GetComponentInChildren<engine::Text>()->GetText());
    EXPECT_EQ(labels, (std::vector<std::string>{"Work", "Rest"}));
    const float width = engine::RectTransform::Of(panel.Child(0))->SizeDelta().x;
    EXPECT_EQ(panel.GetComponent<engine::GridLayoutGroup>()->cellSize, glm::vec2(width, 100.0f))
        << "cells as wide as the widest button, 100 high";
    Press(panel.Child(1));
    // Pressing the second button must run the second command only, once, with the context given to
    // the payload. This would fail if the buttons shared one command or were built in reverse.
    EXPECT_EQ(ran, (std::vector<std::string>{"Rest with Kane's context"}));
}

TEST_F(ModalDialogTest, ADestroyedHostLeavesNoListenerOnTheBus) {
    Open("Zone");
    // The listener count is not on the interface, so the concrete manager is needed. The reference
    // cast throws if the bus is of another type, which fails the test.
    auto& bus = dynamic_cast<core::EventManager&>(Bus());
    const EventType events[] = {EventType::ShowDialog, EventType::CloseDialog, EventType::ShowOverlayDialog};
    std::vector<std::size_t> before;
    // Other objects in the scene may listen to the same events, so the counts before the host is
    // made serve as the baseline rather than zero.
    for (EventType e : events) before.push_back(bus.ListenerCount(e));
    ui::ModalDialogController* host = MakeHost();
    ASSERT_NE(host, nullptr);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(bus.ListenerCount(events[i]), before[i] + 1);
    world->Destroy(host->Owner());
    // The count is read after a step, once the destruction has gone through. A listener left
    // behind would have the bus call into a host that no longer exists at the next dialog event.
    Steps(1);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(bus.ListenerCount(events[i]), before[i]);
}

}  // namespace
}  // namespace tarnwell::game::testing
