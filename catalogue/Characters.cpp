// The nine non-player characters, their dialog trees, parties and speech lines.

#include "catalogue/CatalogueTable.h"
#include "catalogue/CharacterValues.h"
#include "catalogue/DialogReplies.h"

#include "core/settings/DamagableSettings.h"
#include "core/settings/InteractionSettings.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace tarnwell::catalogue {
namespace {

using core::Interaction;

// Turns short rows of per-character values into full configurations and registers a factory for
// each under its class name. MakeCharacter starts from the shared enemy base and writes just the
// fields a row sets; MakeTalkingCharacter then adds the character's own speech lines. The named
// characters' rows are built inside the factory call, while the plain enemies sit in a static
// table that their factories refer to. Dialog is built from the inside out: replies go into nodes,
// and nodes into a tree stored in the row. Parties name other characters by key, so those keys
// must match across rows.
core::DamagableSettings StandardDamagable(float health) {
    core::DamagableSettings damagable;
    damagable.TakeDamageAudio = "bullet_impact_body_flesh_08.AudioClip";
    damagable.DamagableHealth = health;
    damagable.HitParticle = "FX_HitBlue.Particles";
    damagable.DefaultTarget = "Root/Hips/Spine_01/Spine_02/Spine_03";
    // The keys are full bone paths from the rig's root, so a renamed bone has to be changed in
    // each path that runs through it. The right-hand path repeats the text of kRightHandPath. The
    // weights run from 0.5 on the hands to 2.0 on the head.
    damagable.DamageWeightings = {
        {"Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_R/Shoulder_R/Elbow_R/Hand_R", 0.5f},
        {"Root/Hips/Spine_01/Spine_02/Spine_03/Clavicle_L/Shoulder_L/Elbow_L/Hand_L", 0.5f},
        {"Root/Hips/Spine_01/Spine_02/Spine_03/Neck/Head", 2.0f},
        {"Root/Hips/Spine_01/Spine_02/Spine_03/Neck", 1.3f},
        {"Root/Hips/Spine_01/Spine_02", 1.0f},
    };
    return damagable;
}

// Arguments are taken by value and moved in, so the node owns its texts, actions and children. A
// call without follow-ups makes a leaf of the dialog.
Interaction Node(std::string name, std::string dialog, std::vector<std::shared_ptr<core::ICommand>> actions,
                 std::vector<Interaction> followUps = {}) {
    Interaction node;
    node.Name = std::move(name);
    node.Dialog = std::move(dialog);
    node.Actions = std::move(actions);
    node.Interactions = std::move(followUps);
    return node;
}

// What a character adds to the enemy base or replaces; a field a row leaves out keeps the base's.
struct Character {
    // Becomes the key of the configuration, and is also how a party refers to the character, as
    // Alicia's does with "Droid.unitActor".
    std::string key{};
    std::string controller{};                                     // empty: none
    // Cop, Kane and Lucy leave this out and so keep whatever damage record the base has.
    std::optional<float> health = std::nullopt;                   // the standard record of this health
    // Read only when health is set; on a row without health it would have no effect.
    std::string destroyedEffect{};                                // with the standard record
    std::optional<std::pair<std::string, std::string>> weapon{};  // item and ordnance, 20000 rounds
    std::string avatar{};                                         // empty: inherited
    std::optional<core::InteractionSettings> interaction{};
    // Left out, this is six null pointers. Such a row must go through MakeCharacter, because
    // MakeTalkingCharacter would pass the nulls on to CharacterGestures.
    SpeechLines lines{};
    GestureVariant gestures{};
    float modelHeight = 1.0f;  // the template's size, which its thumbnail frames
};

// Lines and gestures are not looked at here, so a row built by this function alone stays on the
// inherited gesture map. The row is const and is copied from, which lets the static enemy rows be
// used for any number of calls.
ConfigurationPtr MakeCharacter(const Character& row) {
    auto c = CommonEnemyUnitActor(row.key);
    if (!row.controller.empty())
        c->Add(Config::PlayerControllerPrefabName, row.controller);
    if (row.health) {
        // A health value brings a whole new damage record; the base's is not patched. The effect
        // is assigned even when the row names none, so Alicia's record of 500 health carries an
        // empty effect. It must be filled in before the record is moved into the configuration.
        auto damagable = StandardDamagable(*row.health);
        damagable.DestroyedParticleEffect = row.destroyedEffect;
        c->Add(Config::DamagableSettings, std::move(damagable));
    }
    if (row.weapon)
        c->Add(Config::InventoryEquipSettings, OneSlot(row.weapon->first, row.weapon->second, 20000));
    if (!row.avatar.empty())
        c->Add(Config::AnimatorAvatarName, row.avatar);
    if (row.interaction)
        c->Add(Config::InteractionSettings, *row.interaction);
    // The exact float comparison works because 1.0f is the untouched default and not a computed
    // result. Typhon's 1.1 and the zombie boss's 1.5 get a thumbnail of their own; the other rows
    // leave it to the base.
    if (row.modelHeight != 1.0f)
        c->Add(Config::SnapShotSettings, CharacterSnapshot(row.modelHeight));
    return c;
}

// Each character's own gestures replace the inherited map whole.
ConfigurationPtr MakeTalkingCharacter(const Character& row) {
    auto c = MakeCharacter(row);
    // Nothing is merged with the base's map, so a variant has to ask for every entry it needs.
    // Lucy's variant, for example, ends up with no "Attacking" entry at all.
    c->Add(Config::AnimationGestureSettings, CharacterGestures(row.lines, row.gestures));
    return c;
}

// No completed node leaves the record's own "none".
core::InteractionSettings Tree(Interaction first, std::optional<Interaction> completed = std::nullopt,
                               std::vector<std::string> party = {}) {
    core::InteractionSettings tree;
    tree.Interaction = std::move(first);
    if (completed)
        tree.CompletedInteraction = std::move(*completed);
    // Assigned in any case, so a tree without companions carries an empty list.
    tree.Party = std::move(party);
    return tree;
}

// No controller is named, so that choice stays with the base. The party is a count and a value,
// giving six entries of one key, which must match the key in Droid(). The completed node is passed
// as nullopt because the party comes after it in Tree's parameters.
Character Alicia() {
    return {.key = "Alicia.unitActor",
            .health = 500.0f,
            .weapon = std::pair{"Rifle.weapon", "RifleShell.ammo"},
            .avatar = "ScifiUnitActorAvatar.Avatar",
            .interaction = Tree(
                Node("Alicia",
                     "So you thought Flyn ran this sector? He only ever kept my seat warm. I rule here, and "
                     "I will "
                     "not hand it over without a fight. Choose.",
                     {EndReply("\"I'm out!\""), FightReply("\"Your choice!\"")}),
                std::nullopt, std::vector<std::string>(6, "Droid.unitActor")),
            .lines = {"And who do you think you are?", "Peasants, everywhere I look.",
                      "This sector is a sewer.", "Things are heating up around here.", "Stay out of my way.",
                      "Guards! Check this one's papers."}};
}

// Sets no controller, health, weapon or avatar, so all of these come from the enemy base. It is
// the one row that asks for the silent entry ahead of the other gestures.
Character Cop() {
    return {
        .key = "Cop.unitActor",
        .interaction = Tree(
            Node("Syn Corp Officer",
                 "Fresh out, are we? Don't make me regret the release papers. Go and see your old friend "
                 "Kane; he owes you, and he knows the sector.",
                 {EndReply("\"Whatever!\" (Leave)"), ConcludeReply("\"Thanks!\"")}),
            Node("Syn Corp Officer", "I can't do more for you. If you haven't found Kane yet, keep looking.",
                 {EndReply("\"Fine!\"")})),
        .lines = {"Don't hang around here.", "Pick up cash to buy better weapons.",
                  "Pick on a syndicate if you need cash.", "Follow the white markers on your screen.",
                  "Cash drops are marked green on your screen.",
                  "Shield and health chests are all over the place."},
        .gestures = {.byStandingFirst = true}};
}

// Has neither dialog nor lines, which is why AddCharacters builds it with MakeCharacter. Its
// controller, health, effect and weapon equal those of the EnemyDroid row, but the two are
// separate: a change to one does not reach the other.
Character Droid() {
    return {.key = "Droid.unitActor",
            .controller = "EnemyShoot.playerController",
            .health = 100.0f,
            .destroyedEffect = "Electricity1.Particles",
            .weapon = std::pair{"SlowRifle.weapon", "RifleShell.ammo"},
            .avatar = "ScifiUnitActorAvatar.Avatar"};
}

// The price is written twice, as 500,000 in the spoken text and as 500000 in the pay reply.
// Nothing ties the two together, so change both.
Character Flyn() {
    return {
        .key = "Flyn.unitActor",
        .controller = "EnemyShoot.playerController",
        .health = 400.0f,
        .weapon = std::pair{"Pistol.weapon", "PistolShell.ammo"},
        .avatar = "SpaceUnitActorAvatar.Avatar",
        .interaction = Tree(
            Node("Flyn",
                 "I run this sector, and I am about to retire. Pay me 500,000 and it is yours, no questions "
                 "asked.",
                 {EndReply("\"We never spoke!\""),
                  PayReply("\"Deal! (pay)\"", 500000, "You need more money before you can pay Flyn off."),
                  FightReply("\"No Chance! (Fight)\"")}),
            Node("Flyn", "We have an agreement. Don't make me remind you twice.",
                 {EndReply("\"Sure, i'm leaving!\"")})),
        .lines = {"Do you know who I am?", "I can offer you protection.", "I'm warning you.",
                  "Things are getting messy.", "We should talk.", "I'm a big deal around here."}};
}

// Typhon's party lists this character by key, so a renamed key must be changed there too. The tree
// has no completed node.
Character Hectar() {
    return {.key = "Hectar.unitActor",
            .health = 200.0f,
            .weapon = std::pair{"Sword.weapon", ""},
            .interaction = Tree(Node(
                "Hectar",
                "I've been waiting for you. This restaurant block is mine, and I'll fight for every table of "
                "it. My brother Ray stands behind me.",
                {EndReply("\"Chill out, i'm leaving!\""), FightReply("\"Bring it!\"")})),
            .lines = {"Hey, I know you.", "You buying or what?", "Who are you?",
                      "Keep that up and I'll slice you.", "Who sent you?", "What do you want?"}};
}

// The one tree with a nested node. The opening offers an end reply and a follow-up, and the
// concluding reply sits on that follow-up, so the player reaches it only by going one step deeper.
// The nested node's name reads as the player's line, where the outer nodes carry the speaker's
// name.
Character Kane() {
    return {
        .key = "Kane.unitActor",
        .interaction = Tree(
            Node("Kane",
                 "Old friend! I owe you, I know, but leave me out of this. Start with Hectar; he is the "
                 "smallest player in the sector.",
                 {EndReply("\"Bye!\"")},
                 {Node("I'll find Hectar", "Good. I'll drop you some cash now and then.",
                       {ConcludeReply("\"Thanks old friend\"")})}),
            Node("Kane", "How are you holding up out there?", {EndReply("\"I'm good. See you around\"")})),
        .lines = {"Is that you? It's been a long time.", "We need to talk.", "Psst! Over here!",
                  "Cash is marked green on your screen.", "Pick up the cash, it's yours.", "Psst!"}};
}

// As with Flyn, the price of 150,000 stands both in the text and in the pay reply and must be kept
// equal. This is the only row that switches the "Attacking" gesture off.
Character Lucy() {
    return {
        .key = "Lucy.unitActor",
        .avatar = "ScifiUnitActorAvatar.Avatar",
        .interaction = Tree(
            Node("Lucy",
                 "Employ me for 150,000. That's my ticket off this station. And watch Typhon: he controls "
                 "the clubs.",
                 {EndReply("\"No Thanks\""),
                  PayReply("\"Deal! (pay)\"", 150000, "You need more money before you can employ Lucy.")}),
            Node("Lucy", "I'm making my payments as agreed. Talking is too risky now.",
                 {EndReply("\"Fine. I'm leaving.\"")})),
        .lines = {"Hey, you! Come over here.", "Can we talk?", "I could help you.",
                  "I have to get off this station.", "Out there is the whole universe.",
                  "One day I'll be out among the stars."},
        .gestures = {.attacking = false}};
}

// The second member of Typhon's party, again by key. Like Hectar's, the tree stops at its first
// node, with no text for a completed talk.
Character Ray() {
    return {.key = "Ray.unitActor",
            .controller = "EnemyShoot.playerController",
            .health = 300.0f,
            .weapon = std::pair{"Pistol.weapon", "PistolShell.ammo"},
            .interaction = Tree(Node(
                "Ray",
                "You killed my brother Hectar, and I want revenge. Flyn never lets anyone hold more than a "
                "block anyway.",
                {EndReply("\"Relax, i'm leaving!\""), FightReply("\"As you wish!\"")})),
            .lines = {"I know you.", "Get out of here.", "What's your business here?",
                      "They killed my brother.", "Need some help?", "Do I know you?"}};
}

// The height of 1.1 affects just the thumbnail; it does not resize the model, so it has to follow
// the template's real scale. The placement of the held weapon is not part of the row and is added
// where this character is registered.
Character Typhon() {
    return {
        .key = "Typhon.unitActor",
        .controller = "EnemyShoot.playerController",
        .health = 1000.0f,
        .weapon = std::pair{"ProtonCannon.weapon", "ProtonShell.ammo"},
        .avatar = "SpaceBRUnitActorAvatar.Avatar",
        .interaction = Tree(
            Node("Typhon",
                 "Earthling. I could end you here. Leave now; Alicia will be far less courteous than I am.",
                 {EndReply("\"I'm leaving\""), FightReply("\"Time to die!\"")}),
            std::nullopt, {"Hectar.unitActor", "Ray.unitActor"}),
        .lines = {"Look at the little human.", "I could crush you with two fingers.", "Leave.",
                  "What is your purpose here?", "Humans are far too sensitive.",
                  "I wish every human exterminated."},
        .modelHeight = 1.1f};
}

// The enemies of the campaign's grids and of the registered waves: fighters without dialog, on
// the inherited gestures.
struct Enemy {
    // Views a string literal, so copies handed out by EnemyClasses stay valid for the whole run.
    std::string_view className;
    Character character;
};

// The table needs static storage, because the factories from AddEnemies keep references to its
// rows. The array size must equal the number of rows: a larger size would add rows with empty
// names, and those would be registered too. The brute and the three zombies name no controller and
// keep the base's.
const std::array<Enemy, 6> kEnemies = {{
    {"EnemyDroidConfig",
     {.key = "EnemyDroid.unitActor",
      .controller = "EnemyShoot.playerController",
      .health = 100.0f,
      .destroyedEffect = "Electricity1.Particles",
      .weapon = std::pair{"SlowRifle.weapon", "RifleShell.ammo"}}},
    {"EnemyHumanConfig",
     {.key = "EnemyHuman.unitActor",
      .controller = "EnemyShoot.playerController",
      .health = 80.0f,
      .weapon = std::pair{"Pistol.weapon", "PistolShell.ammo"}}},
    {"EnemyBruteConfig",
     {.key = "EnemyBrute.unitActor", .health = 250.0f, .weapon = std::pair{"Sword.weapon", ""}}},
    {"ZombieBusinessmanConfig", {.key = "Zombie_Businessman_Male_01.unitActor", .health = 60.0f}},
    {"ZombieBellboyConfig", {.key = "Zombie_Bellboy_Male_01.unitActor", .health = 60.0f}},
    {"ZombieBossBruteConfig",
     {.key = "SM_Chr_ZombieBoss_Brute_02.unitActor", .health = 600.0f, .modelHeight = 1.5f}},
}};

}  // namespace

// Walks the same table as AddEnemies, so a new row appears both in this list and among the
// registered factories. The names come in table order.
std::vector<std::string_view> EnemyClasses() {
    std::vector<std::string_view> names;
    for (const Enemy& row : kEnemies) names.push_back(row.className);
    return names;
}

// The lambda's reference binds to the array element, not to the loop variable's scope, so it is
// still valid when the factory runs later. The container argument is not needed, since a row holds
// all the values.
void AddEnemies(CatalogueTable& table) {
    for (const Enemy& row : kEnemies)
        table.emplace(row.className, [&row](engine::Container&) { return MakeCharacter(row.character); });
}

// Here the row is built anew on each factory call, so no table has to outlive the registration.
// The temporary row lasts until the Make function returns.
void AddCharacters(CatalogueTable& table) {
    table.emplace("AliciaUnitActorConfig", [](engine::Container&) { return MakeTalkingCharacter(Alicia()); });
    table.emplace("CopUnitActorConfig", [](engine::Container&) { return MakeTalkingCharacter(Cop()); });
    // The droid keeps the inherited gestures.
    table.emplace("DroidUnitActorConfig", [](engine::Container&) { return MakeCharacter(Droid()); });
    table.emplace("FlynUnitActorConfig", [](engine::Container&) { return MakeTalkingCharacter(Flyn()); });
    table.emplace("HectarUnitActorConfig", [](engine::Container&) { return MakeTalkingCharacter(Hectar()); });
    table.emplace("KaneUnitActorConfig", [](engine::Container&) { return MakeTalkingCharacter(Kane()); });
    table.emplace("LucyUnitActorConfig", [](engine::Container&) { return MakeTalkingCharacter(Lucy()); });
    table.emplace("RayUnitActorConfig", [](engine::Container&) { return MakeTalkingCharacter(Ray()); });
    table.emplace("TyphonUnitActorConfig", [](engine::Container&) {
        auto c = MakeTalkingCharacter(Typhon());
        // Added after the row's values, on the finished configuration. Both maps get the single
        // key "Default.weapon". The array behind the span is a temporary that is gone once this
        // statement ends.
        AddHoldPlacement(*c, std::array{HoldPlacement{.item = "Default.weapon",
                                                      .position = {0.167f, 0.028f, 0.095f},
                                                      .rotation = {-182.913f, -144.039f, 87.98199f}}});
        return c;
    });
}

}  // namespace tarnwell::catalogue
