// The nine non-player characters and their dialog trees, value by value as the content tables
// give them; every reply of every tree is run on a character that records what it is asked.

#include "RecordingCharacter.h"
#include "TablePins.h"

#include "catalogue/CharacterValues.h"
#include "core/commands/ICommand.h"
#include "core/saves/WeaponInventoryItemMetaData.h"
#include "core/settings/AnimationGestureSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/InteractionSettings.h"
#include "core/settings/InventoryEquipSettings.h"

#include <gmock/gmock.h>

#include <optional>

namespace tarnwell::catalogue::testing {
namespace {

using core::Config;

// Holds the expected data of the catalogue's characters as rows and compares the registered
// configurations with them. Rows list only departures from the defaults, and the expected key set
// starts from the enemy base and grows by the settings a row calls for. Dialog trees are described
// by nested pins, walked in step with the real interactions, and each reply met on the way is
// executed on a recording character whose calls are compared. Each test opens its own catalogue
// scope and shares only constant tables and helpers with the others.
struct CharacterRow {
    const char* key;
    // Null means that the character must not hold the PlayerControllerPrefabName key, not that it
    // holds an empty name.
    const char* controller = nullptr;
    std::optional<float> health{};  // the standard record; none: the inherited one
    const char* destroyedEffect = "";
    const char* weapon = "MeleePunch.weapon";
    const char* ordnance = "";
    std::int32_t rounds = 2000;
    const char* avatar = "ScifiUnitActorAvatar.Avatar";
    // Decides whether InteractionSettings is among the expected keys; only the Droid turns it off.
    bool talks = true;
};

// A row with nothing but a key, such as Cop, Kane or Lucy, expects the enemy base's health of 100,
// the punch with 2000 rounds and the Scifi avatar.
const CharacterRow kCharacters[] = {
    {.key = "Alicia.unitActor",
     .health = 500,
     .weapon = "Rifle.weapon",
     .ordnance = "RifleShell.ammo",
     .rounds = 20000},
    {.key = "Cop.unitActor"},
    {.key = "Droid.unitActor",
     .controller = "EnemyShoot.playerController",
     .health = 100,
     .destroyedEffect = "Electricity1.Particles",
     .weapon = "SlowRifle.weapon",
     .ordnance = "RifleShell.ammo",
     .rounds = 20000,
     .talks = false},
    {.key = "Flyn.unitActor",
     .controller = "EnemyShoot.playerController",
     .health = 400,
     .weapon = "Pistol.weapon",
     .ordnance = "PistolShell.ammo",
     .rounds = 20000,
     .avatar = "SpaceUnitActorAvatar.Avatar"},
    {.key = "Hectar.unitActor", .health = 200, .weapon = "Sword.weapon", .rounds = 20000},
    {.key = "Kane.unitActor"},
    {.key = "Lucy.unitActor"},
    {.key = "Ray.unitActor",
     .controller = "EnemyShoot.playerController",
     .health = 300,
     .weapon = "Pistol.weapon",
     .ordnance = "PistolShell.ammo",
     .rounds = 20000},
    {.key = "Typhon.unitActor",
     .controller = "EnemyShoot.playerController",
     .health = 1000,
     .weapon = "ProtonCannon.weapon",
     .ordnance = "ProtonShell.ammo",
     .rounds = 20000,
     .avatar = "SpaceBRUnitActorAvatar.Avatar"},
};

TEST(CharactersTableTest, EveryCharacterHoldsItsRow) {
    CatalogueScope catalogue;
    // Every key of the enemy base, whose values are pinned with the base.
    const std::set<Config> enemyKeys = HeldKeys(*CommonEnemyUnitActor("Probe.unitActor"));
    for (const CharacterRow& row : kCharacters) {
        SCOPED_TRACE(row.key);
        // A fresh copy for each character, so that a controller key added for one row does not
        // carry over to the next.
        std::set<Config> keys = enemyKeys;
        if (row.controller != nullptr) {
            keys.insert(Config::PlayerControllerPrefabName);
            EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::PlayerControllerPrefabName),
                      row.controller);
        }
        if (row.talks)
            keys.insert(Config::InteractionSettings);
        ExpectKeys(catalogue, row.key, keys);
        EXPECT_EQ(Read<std::string>(catalogue, row.key, Config::AnimatorAvatarName), row.avatar);

        const auto& d = Read<core::DamagableSettings>(catalogue, row.key, Config::DamagableSettings);
        EXPECT_EQ(d.TakeDamageAudio, "bullet_impact_body_flesh_08.AudioClip");
        // Droid states a health of 100, the same number as the fallback. Its row still has to
        // state it, because having a health value is also what calls for the weightings below.
        EXPECT_EQ(d.DamagableHealth, row.health.value_or(100));
        EXPECT_EQ(d.HitParticle, "FX_HitBlue.Particles");
        EXPECT_EQ(d.DefaultTarget, "Root/Hips/Spine_01/Spine_02/Spine_03");
        EXPECT_EQ(d.Shield, 0);
        EXPECT_EQ(d.DestroyedParticleEffect, row.destroyedEffect);
        EXPECT_FALSE(d.PersistentHealth);
        using Weightings = std::vector<std::pair<std::string, float>>;
        // Compared as a vector, so the order of the body parts counts as well as their factors.
        // The arms count half, the head double.
        const Weightings standard = {
            {"Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_R/Shoulder_R/Elbow_R/Hand_R", 0.5f},
            {"Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_L/Shoulder_L/Elbow_L/Hand_L", 0.5f},
            {"Root/Hips/Spine_01/Spine_02/Spine_03/Neck/Head", 2.0f},
            {"Root/Hips/Spine_01/Spine_02/Spine_03/Neck", 1.3f},
            {"Root/Hips/Spine_01/Spine_02", 1.0f},
        };
        // Tests whether the row has a health value, not how large it is: Droid with 100 expects
        // the five weightings, Cop with none expects an empty list.
        EXPECT_EQ(d.DamageWeightings, row.health ? standard : Weightings{});

        ExpectOneSlot(Read<core::InventoryEquipSettings>(catalogue, row.key, Config::InventoryEquipSettings),
                      row.weapon, row.ordnance, row.rounds);
    }
}

// The enemy base has thirteen placement rows, and Typhon has one. His maps replace the inherited
// ones instead of adding to them, so even his ProtonCannon has no row of its own.
TEST(CharactersTableTest, TyphonHoldsEveryWeaponByOneDefaultPlacement) {
    CatalogueScope catalogue;
    using Placement = std::map<std::string, glm::vec3>;
    using Row = std::pair<std::string, glm::vec3>;
    ExpectVectorMap(Read<Placement>(catalogue, "Typhon.unitActor", Config::SpawnPosition),
                    {Row{"Default.weapon", {0.167f, 0.028f, 0.095f}}});
    ExpectVectorMap(Read<Placement>(catalogue, "Typhon.unitActor", Config::SpawnRotation),
                    {Row{"Default.weapon", {-182.913f, -144.039f, 87.98199f}}});
}

// Covers the eight characters that hold InteractionSettings. Droid has none and so no row, though
// it appears six times as Alicia's party.
TEST(CharactersTableTest, PartiesHoldTheirRows) {
    CatalogueScope catalogue;
    const struct {
        const char* key;
        std::vector<std::string> party;
    } rows[] = {
        {"Alicia.unitActor", std::vector<std::string>(6, "Droid.unitActor")},
        {"Typhon.unitActor", {"Hectar.unitActor", "Ray.unitActor"}},
        {"Cop.unitActor", {}},
        {"Flyn.unitActor", {}},
        {"Hectar.unitActor", {}},
        {"Kane.unitActor", {}},
        {"Lucy.unitActor", {}},
        {"Ray.unitActor", {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Read<core::InteractionSettings>(catalogue, row.key, Config::InteractionSettings).Party,
                  row.party)
            << row.key;
}

// What a reply does to the character, and for a payment its amount and refusal.
struct ReplyPin {
    // End and Conclude each expect the one call of that name, Fight expects an end followed by a
    // state change, and Pay is tried both with too little money and with enough.
    enum Kind { End, Conclude, Fight, Pay } kind;
    std::string verb;
    float amount = 0;
    std::string refusal{};
};

struct NodePin {
    std::string title;
    std::vector<ReplyPin> replies;
    // Nodes nest to any depth. A vector may be declared here while NodePin is still incomplete,
    // which a plain NodePin member could not be.
    std::vector<NodePin> followUps{};
};

// These four helpers let the trees below read like dialog. End, Conclude and Fight leave the
// amount at 0 and the refusal empty, since ExpectReply reads those for Pay alone.
ReplyPin End(std::string verb) {
    return {ReplyPin::End, std::move(verb)};
}
ReplyPin Conclude(std::string verb) {
    return {ReplyPin::Conclude, std::move(verb)};
}
ReplyPin Fight(std::string verb) {
    return {ReplyPin::Fight, std::move(verb)};
}
ReplyPin Pay(std::string verb, float amount, std::string refusal) {
    return {ReplyPin::Pay, std::move(verb), amount, std::move(refusal)};
}

// Checks how the command presents itself, then executes it and compares the recorded calls. Verb
// text is compared whole, including the quotation marks that are part of it.
void ExpectReply(const std::shared_ptr<core::ICommand>& command, const ReplyPin& pin) {
    SCOPED_TRACE(pin.verb);
    EXPECT_EQ(command->Verb(), pin.verb);
    EXPECT_TRUE(command->IsEnabled());
    EXPECT_FALSE(command->AllowDissabledExecution());
    EXPECT_EQ(command->Image(), nullptr);
    EXPECT_EQ(command->Description(), "");
    EXPECT_EQ(command->Message(), "");
    EXPECT_FALSE(command->RichDescription());
    using ::testing::ElementsAre;
    // Makes a new character for each run, so calls from a refused payment do not mix with those of
    // the accepted one. Returning the owner keeps the recorder alive while its calls and money are
    // read.
    const auto run = [&](float money) {
        auto character = std::make_unique<RecordingCharacter>(money);
        command->Execute(static_cast<core::IInteractive*>(character.get()));
        return character;
    };
    switch (pin.kind) {
        case ReplyPin::End:
            EXPECT_THAT(run(0)->calls, ElementsAre("End"));
            break;
        case ReplyPin::Conclude:
            EXPECT_THAT(run(0)->calls, ElementsAre("Conclude"));
            break;
        case ReplyPin::Fight:
            // ElementsAre fixes the order: the conversation ends before the state changes.
            EXPECT_THAT(run(0)->calls, ElementsAre("End", "State:0"));
            break;
        case ReplyPin::Pay: {
            // Holding exactly the price is not enough. With 500000 the 500000 payment is refused
            // and the money stays as it was; with 500001 it goes through and leaves 1. Both
            // amounts are small enough for a float to hold the added 1 exactly.
            const auto refused = run(pin.amount);
            EXPECT_THAT(refused->calls, ElementsAre("End:Insufficient Money:" + pin.refusal));
            EXPECT_EQ(refused->money, pin.amount);
            const auto paid = run(pin.amount + 1);
            EXPECT_THAT(paid->calls, ElementsAre("Conclude"));
            EXPECT_EQ(paid->money, 1);
            break;
        }
    }
}

// Compares one node and then calls itself for the follow-ups, ending at nodes without any. The
// nested traces build up the path of titles to a failing reply.
void ExpectNode(const core::Interaction& node, const NodePin& pin) {
    SCOPED_TRACE(pin.title);
    EXPECT_EQ(node.Name, pin.title);
    EXPECT_FALSE(node.Dialog.empty());
    // Must be fatal, as the loop indexes both lists by the pin's size. It leaves only this call,
    // so the caller goes on with the next node.
    ASSERT_EQ(node.Actions.size(), pin.replies.size());
    for (std::size_t i = 0; i < pin.replies.size(); ++i) ExpectReply(node.Actions[i], pin.replies[i]);
    ASSERT_EQ(node.Interactions.size(), pin.followUps.size());
    for (std::size_t i = 0; i < pin.followUps.size(); ++i) ExpectNode(node.Interactions[i], pin.followUps[i]);
}

// An empty completed pin is a claim too: the character must have no second conversation. Kane is
// the only one with a follow-up node, which holds the reply that concludes.
TEST(CharactersTableTest, EveryDialogTreeHoldsItsNodesAndEveryReplyDoesWhatItSays) {
    CatalogueScope catalogue;
    const struct {
        const char* key;
        NodePin first;
        std::optional<NodePin> completed;
    } trees[] = {
        {"Alicia.unitActor", {"Alicia", {End("\"I'm out!\""), Fight("\"Your choice!\"")}}, std::nullopt},
        {"Cop.unitActor",
         {"Syn Corp Officer", {End("\"Whatever!\" (Leave)"), Conclude("\"Thanks!\"")}},
         NodePin{"Syn Corp Officer", {End("\"Fine!\"")}}},
        {"Flyn.unitActor",
         {"Flyn",
          {End("\"We never spoke!\""),
           Pay("\"Deal! (pay)\"", 500000, "You need more money before you can pay Flyn off."),
           Fight("\"No Chance! (Fight)\"")}},
         NodePin{"Flyn", {End("\"Sure, i'm leaving!\"")}}},
        {"Hectar.unitActor",
         {"Hectar", {End("\"Chill out, i'm leaving!\""), Fight("\"Bring it!\"")}},
         std::nullopt},
        {"Kane.unitActor",
         {"Kane", {End("\"Bye!\"")}, {{"I'll find Hectar", {Conclude("\"Thanks old friend\"")}}}},
         NodePin{"Kane", {End("\"I'm good. See you around\"")}}},
        {"Lucy.unitActor",
         {"Lucy",
          {End("\"No Thanks\""),
           Pay("\"Deal! (pay)\"", 150000, "You need more money before you can employ Lucy.")}},
         NodePin{"Lucy", {End("\"Fine. I'm leaving.\"")}}},
        {"Ray.unitActor", {"Ray", {End("\"Relax, i'm leaving!\""), Fight("\"As you wish!\"")}}, std::nullopt},
        {"Typhon.unitActor", {"Typhon", {End("\"I'm leaving\""), Fight("\"Time to die!\"")}}, std::nullopt},
    };
    for (const auto& tree : trees) {
        SCOPED_TRACE(tree.key);
        const auto& settings =
            Read<core::InteractionSettings>(catalogue, tree.key, Config::InteractionSettings);
        // Must come before the dereference. A fatal failure in the test body ends the whole test,
        // so the characters further down go unchecked in that run.
        ASSERT_TRUE(settings.Interaction.has_value());
        ExpectNode(*settings.Interaction, tree.first);
        // Comparing presence both ways catches a missing second conversation as well as an
        // unexpected one, and makes the dereference below valid.
        ASSERT_EQ(settings.CompletedInteraction.has_value(), tree.completed.has_value());
        if (tree.completed)
            ExpectNode(*settings.CompletedInteraction, *tree.completed);
    }
}

TEST(CharactersTableTest, TalkingCharactersReplaceTheGesturesWithTheirOwnPattern) {
    CatalogueScope catalogue;
    // The flags mark departures from the common pattern: Cop has the extra ByStanding state, and
    // Lucy lacks Attacking.
    const struct {
        const char* key;
        bool byStanding = false;
        bool attacking = true;
    } rows[] = {{.key = "Alicia.unitActor"}, {.key = "Cop.unitActor", .byStanding = true},
                {.key = "Flyn.unitActor"},   {.key = "Hectar.unitActor"},
                {.key = "Kane.unitActor"},   {.key = "Lucy.unitActor", .attacking = false},
                {.key = "Ray.unitActor"},    {.key = "Typhon.unitActor"}};
    const auto& droid =
        Read<core::AnimationGestureSettings>(catalogue, "Droid.unitActor", Config::AnimationGestureSettings);
    const auto& droidLines = droid.AnimationOverride.at("IdleNeutral").at(0).Dialogs;
    const std::vector<std::string> transitions(3, "HumanoidIdleTransition.AnimationClip");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        const auto& gestures =
            Read<core::AnimationGestureSettings>(catalogue, row.key, Config::AnimationGestureSettings);
        EXPECT_EQ(gestures.AvatarMask, "UpperBodyAvatar");
        std::map<std::string, std::vector<std::string>> clips;
        for (const auto& [state, settings] : gestures.AnimationOverride) {
            // A state with an empty list of settings never reaches this line and gets no entry, so
            // it shows up as missing in the comparison below.
            for (const auto& setting : settings) clips[state].push_back(setting.AnimationName);
        }
        std::map<std::string, std::vector<std::string>> expected = {
            {"Unsuspecting", transitions},
            {"Raging", transitions},
            {"Alert", transitions},
            {"Idle", {"HumanoidIdle.AnimationClip"}},
            {"IdleReceptive", {"HumanoidIdle.AnimationClip"}},
            {"IdleNeutral", {"HumanoidIdle.AnimationClip"}}};
        if (row.attacking)
            expected["Attacking"] = {""};
        if (row.byStanding) {
            expected["ByStanding"] = {""};
            EXPECT_EQ(gestures.AnimationOverride.at("ByStanding").at(0).SoundEffect, "");
        }
        // Comparing whole maps reports missing and extra states alike, so no separate count is
        // needed.
        EXPECT_EQ(clips, expected);
        const auto& lines = gestures.AnimationOverride.at("IdleNeutral").at(0).Dialogs;
        // Fatal, because front is called on this list below and is undefined on an empty one.
        ASSERT_EQ(lines.size(), 6u);
        for (const auto& line : lines) {
            EXPECT_FALSE(line.Dialog.empty());
            EXPECT_TRUE(line.Actions.empty()) << line.Dialog;
        }
        // Their own lines, not the passer-by's.
        EXPECT_NE(lines.front().Dialog, droidLines.front().Dialog);
    }
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
