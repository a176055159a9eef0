/*
 * Exercises the contract of a command: when it runs, how an argument gets through the untyped
 * call, and how listeners learn of a change. The typed Execute and the untyped one of ICommand
 * lead to the same ExecuteCommand or delegate, behind the same check. The enabled state comes from
 * the rule book if there is one and otherwise from the default given at construction, and a
 * command may be allowed to run while disabled. The helper types record calls, or supply base
 * classes to convert between.
 */
#include "core/commands/CommandBase.h"
#include "core/commands/CommandVerbs.h"
#include "core/commands/DelegateCommand.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell::core {
namespace {

// The rule book belongs to level play; this one answers what the test tells it and records
// which command asked.
class SwitchRuleBook final : public ICommandSystem {
public:
    bool answer = false;
    // Bare addresses in the order of the calls, meant for comparison while the commands are alive.
    std::vector<const ICommand*> asked;
    bool IsEnabled(const ICommand& commandToCheck) override {
        asked.push_back(&commandToCheck);
        return answer;
    }
};

// A command over a rule book that records the arguments it ran with.
class RecordingCommand final : public CommandBase<std::shared_ptr<std::string>> {
public:
    // The context is set to ctx, yet a null argument is recorded as none. The tests would
    // therefore notice if the context were slipped in for a missing argument.
    RecordingCommand(std::shared_ptr<ICommandSystem> ruleBook, bool defaultState, bool allowDisabled)
        : CommandBase("Unlock", nullptr, "Opens the zone", nullptr, "Locked",
                      std::make_shared<std::string>("ctx"), std::move(ruleBook), defaultState,
                      allowDisabled) {}
    std::vector<std::string> ran;

protected:
    void ExecuteCommand(std::shared_ptr<std::string> param) override {
        ran.push_back(param ? *param : "none");
    }
};

TEST(CommandTest, ExecutionRunsOnlyWhenEnabledOrAllowedDisabled) {
    enum class Book { None, Yes, No };
    struct Case {
        Book book;
        bool defaultState;
        bool allowDisabled;
        bool runs;
    };
    // Without a book the default decides. With one, its answer wins: Yes runs despite a false
    // default, and No stops the command despite a true one. The last flag lets the command run in
    // either disabled case.
    const Case cases[] = {
        {Book::None, true, false, true}, {Book::None, false, false, false}, {Book::None, false, true, true},
        {Book::Yes, false, false, true}, {Book::No, true, false, false},    {Book::No, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "book " << static_cast<int>(c.book) << " default "
                                        << c.defaultState << " allow " << c.allowDisabled);
        std::shared_ptr<SwitchRuleBook> book;
        if (c.book != Book::None) {
            book = std::make_shared<SwitchRuleBook>();
            book->answer = c.book == Book::Yes;
        }
        RecordingCommand command(book, c.defaultState, c.allowDisabled);
        command.Execute(std::make_shared<std::string>("typed"));
        // The call goes through the interface to reach the untyped overload, which has to recover
        // the argument's type before the command can run.
        ICommand& untyped = command;
        untyped.Execute(std::make_shared<std::string>("untyped"));
        const std::vector<std::string> expected =
            c.runs ? std::vector<std::string>{"typed", "untyped"} : std::vector<std::string>{};
        EXPECT_EQ(command.ran, expected);
        EXPECT_EQ(command.AllowDissabledExecution(), c.allowDisabled);
    }
}

TEST(CommandTest, TheRuleBookIsAskedOnEveryRead) {
    auto book = std::make_shared<SwitchRuleBook>();
    RecordingCommand command(book, true, false);
    EXPECT_FALSE(command.IsEnabled());
    book->answer = true;  // a level was completed, say
    EXPECT_TRUE(command.IsEnabled());
    command.Execute(nullptr);
    const ICommand* self = &command;
    // Two entries come from the IsEnabled reads and the third from Execute, which asks for itself.
    // As no answer is kept, a change in the book takes effect without the command being told.
    EXPECT_EQ(book->asked, (std::vector<const ICommand*>{self, self, self}))
        << "the command hands itself over";
    EXPECT_EQ(command.ran, (std::vector<std::string>{"none"}));
}

TEST(CommandTest, UntypedExecutionConvertsNoneAndRejectsOtherTypes) {
    RecordingCommand command(nullptr, true, false);
    ICommand& untyped = command;
    // A bare nullptr and an empty any both arrive as a null shared pointer, and the command still
    // runs.
    untyped.Execute(nullptr);
    untyped.Execute(std::any());
    EXPECT_EQ(command.ran, (std::vector<std::string>{"none", "none"}));
    EXPECT_THROW(untyped.Execute(std::string("not a pointer")), std::bad_any_cast);
    EXPECT_THROW(untyped.Execute(7), std::bad_any_cast);

    std::vector<int> seen;
    DelegateCommand<int> counter(
        "Add", [&](int v) { seen.push_back(v); }, nullptr, "", nullptr, "", 0, true, false);
    ICommand& untypedCounter = counter;
    untypedCounter.Execute(5);
    EXPECT_THROW(untypedCounter.Execute(nullptr), std::bad_any_cast) << "a number has no none";
    // The type has to match exactly: a long is refused although the value 5 would fit an int.
    EXPECT_THROW(untypedCounter.Execute(5L), std::bad_any_cast);
    EXPECT_EQ(seen, (std::vector<int>{5}));
}

// An interface and an object that implements it among other bases, so that the interface does
// not start where the object does.
struct IInteractiveLike {
    virtual ~IInteractiveLike() = default;
    virtual std::string Name() const = 0;
};
// Comes first among the bases of Actor and holds data, which pushes the interface to a later
// address within the object.
struct Padding {
    virtual ~Padding() = default;
    double padding = 0;
};
// Turning an Actor pointer into an interface pointer changes the address. If an untyped call
// reused the stored address as it is, Name would be called on the wrong part of the object.
struct Actor final : Padding, IInteractiveLike {
    std::string Name() const override { return "actor"; }
};
// Polymorphic like the others but unrelated to the interface, so a command over that interface has
// to refuse it.
struct Stranger {
    virtual ~Stranger() = default;
};

TEST(CommandTest, AnObjectReachesACommandOverAnyOfItsBases) {
    std::vector<std::string> seen;
    const auto note = [&](const IInteractiveLike* who) {
        seen.push_back(who != nullptr ? who->Name() : "none");
    };
    DelegateCommand<IInteractiveLike*> byPointer(
        "Talk", [&](IInteractiveLike* who) { note(who); }, nullptr, "", nullptr, "", nullptr, true, false);
    // Takes a pointer to const, while the calls below pass a shared Actor that is not const:
    // adding const is accepted, whereas dropping it is refused further down.
    DelegateCommand<std::shared_ptr<const IInteractiveLike>> byShared(
        "Talk", [&](std::shared_ptr<const IInteractiveLike> who) { note(who.get()); }, nullptr, "", nullptr,
        "", nullptr, true, false);
    ICommand& pointer = byPointer;
    ICommand& shared = byShared;

    Actor actor;
    pointer.Execute(&actor);
    pointer.Execute(static_cast<IInteractiveLike*>(&actor));
    // A null of a derived type has no object behind it to convert, but it must still arrive as a
    // null interface pointer.
    pointer.Execute(static_cast<Actor*>(nullptr));
    auto owned = std::make_shared<Actor>();
    shared.Execute(owned);
    shared.Execute(std::shared_ptr<Actor>());
    EXPECT_EQ(seen, (std::vector<std::string>{"actor", "actor", "none", "actor", "none"}));

    Stranger stranger;
    EXPECT_THROW(pointer.Execute(&stranger), std::bad_any_cast);
    EXPECT_THROW(pointer.Execute(static_cast<const Actor*>(&actor)), std::bad_any_cast)
        << "constness is kept";
    EXPECT_THROW(shared.Execute(&actor), std::bad_any_cast) << "a borrowed object cannot be shared";
    EXPECT_THROW(shared.Execute(std::make_shared<Stranger>()), std::bad_any_cast);
    // The count is still five, so none of the four refused calls reached a delegate.
    EXPECT_EQ(seen.size(), 5u);
}

TEST(CommandTest, ADelegateCommandMadeDisabledNeverRunsUnlessAllowed) {
    for (const bool allow : {false, true}) {
        int runs = 0;
        DelegateCommand<std::string> command(
            "Buy", [&](const std::string&) { ++runs; }, nullptr, "", nullptr, "", "", false, allow);
        command.Execute("typed");
        static_cast<ICommand&>(command).Execute(std::string("untyped"));
        // Being allowed to run does not make the command enabled: it reports false in both rounds,
        // while the typed and the untyped call give 2 runs or 0.
        EXPECT_FALSE(command.IsEnabled());
        EXPECT_EQ(runs, allow ? 2 : 0);
    }
}

TEST(CommandTest, ConstructionSetsTheMembersItIsGiven) {
    engine::World world;
    engine::GameObject& card = world.CreateGameObject("Card");
    DelegateCommand<int> command(
        "Open", [](int) {}, nullptr, "A chest", &card, "Wait", 3, true, false);
    EXPECT_EQ(command.Verb(), "Open");
    EXPECT_EQ(command.Description(), "A chest");
    EXPECT_EQ(command.RichDescription().Get(), &card);
    EXPECT_EQ(command.Message(), "Wait");
    EXPECT_EQ(command.Context(), 3);
    // The delay and the metadata are not passed to the constructor, so they must start at zero and
    // empty.
    EXPECT_FLOAT_EQ(command.ExecutionDelay(), 0.0f);
    EXPECT_TRUE(command.MetaData().empty());
    EXPECT_EQ(command.Image(), nullptr);
    ASSERT_NE(command.CommandUpdated(), nullptr);
    DelegateCommand<int> other(
        "Open", [](int) {}, nullptr, "", nullptr, "", 0, true, false);
    EXPECT_NE(command.CommandUpdated(), other.CommandUpdated()) << "each command has its own notification";
    EXPECT_EQ(CommandVerbs::Trigger, "Trigger");
}

// A subclass that computes its verb: the command contract answers through it.
class CountdownCommand final : public CommandBase<int> {
public:
    CountdownCommand() : CommandBase("Wait", nullptr, "", nullptr, "", 0, nullptr, true, false) {}
    int secondsLeft = 3;
    // Puts the text together on each call, so it cannot lag behind the counter. The qualified call
    // matters: a plain Verb() would call this override again without end.
    [[nodiscard]] std::string Verb() const override {
        return CommandBase::Verb() + " " + std::to_string(secondsLeft);
    }

protected:
    void ExecuteCommand(int) override {}
};

// A button-like listener of a command's change notification.
struct Label {
    // Held by reference, so the command has to outlive the label. The text is a copy that changes
    // only when the notification arrives.
    const ICommand& command;
    std::string text;
    void OnCommandUpdated() { text = command.Verb(); }
};

TEST(CommandTest, AComputedVerbIsReadThroughTheContractAndChangesAreNotified) {
    CountdownCommand command;
    const ICommand& shown = command;
    Label label{shown, shown.Verb()};
    EXPECT_EQ(label.text, "Wait 3");
    // A listener can be added through a const command, since CommandUpdated hands out a pointer to
    // the notification. The listener refers to this very label, which must stay alive for as long
    // as the notification may be invoked.
    shown.CommandUpdated()->Add(Listener<>::Of<&Label::OnCommandUpdated>(label));
    command.secondsLeft = 2;
    // The counter is a plain field and notifies nobody, so whoever changes it has to invoke the
    // notification; until then the label would go on showing 3.
    command.CommandUpdated()->Invoke();
    EXPECT_EQ(label.text, "Wait 2");
}

}  // namespace
}  // namespace tarnwell::core
