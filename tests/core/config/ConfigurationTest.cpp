/*
 * Checks how a configuration is found by an object's name and how its values are then read by
 * type. The lookup tests build a provider over one catalogue, ask it by name and compare the
 * PrefabName of what comes back; the typed reads go straight to a PistolConfig. Logging is part of
 * what is tested: a failed lookup leaves one warning, a failed read one error, and a successful
 * one nothing. A LogCapture therefore has to exist before the call whose lines it checks, and is
 * cleared between failing reads.
 */
#include "core/config/CleanName.h"
#include "core/config/PrefabConfigurationProvider.h"
#include "core/config/PrefabConfigurationProviderFacade.h"
#include "engine/log/Log.h"
#include "tests/core/config/TestConfigurations.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace tarnwell::core {
namespace {

using testing::AmmoBoxConfig;
using testing::BaseObjectiveSettings;
using testing::DefaultMoneyConfig;
using testing::DefaultProjectileConfig;
using testing::FiveHundredMoneyConfig;
using testing::GameConfig;
using testing::PistolConfig;
using testing::WaveObjectiveSettingsForm;

// The order is significant: the listing test expects the pistol before the ammo box, as they stand
// here. Another entry that stores PurchasableSettings would also break the count of two expected
// there.
std::vector<std::shared_ptr<const IPrefabConfiguration>> Catalogue() {
    return {std::make_shared<PistolConfig>(),           std::make_shared<DefaultMoneyConfig>(),
            std::make_shared<FiveHundredMoneyConfig>(), std::make_shared<DefaultProjectileConfig>(),
            std::make_shared<AmmoBoxConfig>(),          std::make_shared<GameConfig>()};
}

// One row of the lookup table. Both pointers refer to string literals, so copying a row is cheap
// and the texts outlive the test.
struct LookupCase {
    const char* name;
    const char* expected;  // PrefabName of the configuration found, or null for none
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages. A
// null `expected` has to be replaced by a text, since streaming a null char pointer is undefined.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << '"' << c.name << "\" -> " << (c.expected != nullptr ? c.expected : "none");
}

// "Pistol.weapon" becomes "Pistol_weapon", the empty name "Empty"; the index keeps names unique.
std::string CaseName(const ::testing::TestParamInfo<LookupCase>& info) {
    // GoogleTest accepts only letters, digits and underscores in a case name. "600.money" at index
    // 3 becomes "3_600_money".
    std::string name = std::to_string(info.index) + "_";
    // The cast to unsigned char is needed because isalnum is undefined for negative values, which
    // a plain char may hold.
    for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
    // Looks at the parameter, not at `name`, because `name` already holds the index prefix. The
    // empty name at index 11 gives "11_Empty".
    return *info.param.name == '\0' ? name + "Empty" : name;
}

class ConfigLookupTest : public ::testing::TestWithParam<LookupCase> {};

// Runs once for each row: either the named configuration comes back silently, or null comes back
// with one warning.
TEST_P(ConfigLookupTest, FindsOwnConfigurationOrKindDefaultOrNone) {
    const PrefabConfigurationProvider provider(Catalogue());
    const LookupCase& c = GetParam();
    // Created after the provider, so that only lines written by the lookup are counted.
    engine::LogCapture capture;

    const IPrefabConfiguration* found = provider.GetConfigFor(c.name);

    // The warning repeats the name exactly as it was asked for. For the empty name the text
    // therefore starts with the space before "has".
    if (c.expected == nullptr) {
        EXPECT_EQ(found, nullptr);
        // An assertion, not an expectation: with no line captured, the index 0 below would be out
        // of range.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].text, std::string(c.name) + " has no configuration.");
        EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Warning);
    } else {
        // Stops here on null, as the next check dereferences the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->PrefabName(), c.expected);
        EXPECT_TRUE(capture.Lines().empty()) << "a found configuration logs nothing";
    }
}

// The rows fix the order of the search: own name first, ignoring case, then "Default." plus the
// kind. "600.money" has no entry and falls to "Default.money". In "Sniper.projectile.extra" the
// kind is just the part between the two dots. "Rifle.weapon" finds nothing because the catalogue
// holds no "Default.weapon", and a name without a dot, or with nothing after it, has no kind to
// fall back on.
INSTANTIATE_TEST_SUITE_P(
    Names, ConfigLookupTest,
    ::testing::Values(
        LookupCase{"Pistol.weapon", "Pistol.weapon"}, LookupCase{"PISTOL.WEAPON", "Pistol.weapon"},
        LookupCase{"Game", "Game"}, LookupCase{"600.money", "Default.money"},
        // Both its own configuration and its kind's default: its own.
        LookupCase{"500.money", "500.money"}, LookupCase{"500.Money", "500.money"},
        LookupCase{"37.Money", "Default.money"}, LookupCase{"Sniper.projectile.extra", "Default.projectile"},
        LookupCase{"Rifle.weapon", nullptr}, LookupCase{"NoDotAtAll", nullptr},
        LookupCase{"EndsInDot.", nullptr}, LookupCase{"", nullptr}, LookupCase{"Default.Weapon", nullptr},
        // Longer than any name of the catalogue, and than the lookup's own buffer.
        LookupCase{"AVeryLongNameOfAPickUpThatSomeLevelBuilderGaveItBecauseItCouldAndNobodyStoppedIt"
                   "AtAll.money",
                   "Default.money"},
        LookupCase{"Short.AKindWhoseNameIsSoLongThatItsDefaultNameNoLongerFitsTheBufferOfTheLookupAtAll"
                   "Either",
                   nullptr}),
    CaseName);

// The cast selects the overload that takes an object. A null object is looked up under the empty
// name, which is why the logged text has nothing before its leading space.
TEST(ConfigProviderTest, ObjectLookupOfNoObjectSearchesTheEmptyName) {
    const PrefabConfigurationProvider provider(Catalogue());
    engine::LogCapture capture;
    EXPECT_EQ(provider.GetConfigFor(static_cast<const engine::GameObject*>(nullptr)), nullptr);
    EXPECT_TRUE(capture.Contains(" has no configuration."));
}

// Lookup ignores case, so two names that differ only in case would compete for the same query. The
// provider refuses such a set when it is built.
TEST(ConfigProviderTest, NamesEqualIgnoringCaseFailConstruction) {
    std::vector<std::shared_ptr<const IPrefabConfiguration>> configs = Catalogue();
    // Differs from the catalogue's "Pistol.weapon" in case alone, so a comparison that respects
    // case would let it through.
    class Shadow final : public PrefabConfigurationBase {
    public:
        Shadow() : PrefabConfigurationBase("pistol.WEAPON") {}
    };
    configs.push_back(std::make_shared<Shadow>());
    try {
        // Expected to throw, so the FAIL below is reached only if the duplicate was accepted.
        PrefabConfigurationProvider provider(configs);
        FAIL() << "a duplicate name must not build a provider";
    } catch (const ConfigurationError& error) {
        // The failure kind is checked as well, because the exception type alone does not tell a
        // duplicate from another configuration error.
        EXPECT_EQ(error.Failure(), ConfigurationFailure::DuplicateName);
    }
}

// Selects by presence of a key, not by its value: the pistol stores 1 and the ammo box 2, and both
// are listed. A key that no configuration stores gives an empty list.
TEST(ConfigProviderTest, AllConfigWithListsStoringConfigurationsInRegistrationOrder) {
    const PrefabConfigurationProvider provider(Catalogue());
    const auto purchasable = provider.GetAllConfigWith(Config::PurchasableSettings);
    // Guards the two index accesses that follow.
    ASSERT_EQ(purchasable.size(), 2u);
    EXPECT_EQ(purchasable[0]->PrefabName(), "Pistol.weapon");
    EXPECT_EQ(purchasable[1]->PrefabName(), "Pistol_Ammo_Box.ammo");
    EXPECT_TRUE(provider.GetAllConfigWith(Config::NightShader).empty());
}

// The facade takes a function instead of a provider and keeps the answer. Creating it asks
// nothing, the first lookup asks once, and the second reuses the result, so `asked` ends at 1.
TEST(ConfigProviderTest, FacadeAsksForTheProviderOnFirstUseOnly) {
    int asked = 0;
    auto provider = std::make_shared<PrefabConfigurationProvider>(Catalogue());
    // Captures by reference, so `asked` and `provider` are declared before the facade and outlive
    // it.
    PrefabConfigurationProviderFacade facade([&] {
        ++asked;
        return provider;
    });
    EXPECT_EQ(asked, 0);
    ASSERT_NE(facade.GetConfigFor("pistol.weapon"), nullptr);
    // Also shows that the kind default works through the facade: "90.money" is answered by
    // "Default.money".
    EXPECT_NE(facade.GetConfigFor("90.money"), nullptr);
    EXPECT_EQ(asked, 1);
}

// ----- typed reads -----

class TypedReadTest : public ::testing::Test {
protected:
    // Declared before the capture and so constructed first, which keeps anything logged during its
    // construction out of the checked lines.
    PistolConfig pistol_;
    engine::LogCapture capture_;

    // Runs the read, expecting it to fail with `failure` after exactly the line `line`.
    template <class Read>
    void ExpectFailure(Read read, ConfigurationFailure failure, const std::string& line) {
        // Lets one test check several failing reads in a row, each of which has to leave exactly
        // one line of its own.
        capture_.Clear();
        try {
            read();
            // Records the failure without returning, so the log is still examined when the read
            // wrongly succeeds.
            ADD_FAILURE() << "the read must fail";
        } catch (const ConfigurationError& error) {
            EXPECT_EQ(error.Failure(), failure);
            // Compares contents, not addresses, because `line` is a std::string. The exception and
            // the log carry the same text.
            EXPECT_EQ(error.what(), line);
        }
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // read.
        ASSERT_EQ(capture_.Lines().size(), 1u);
        EXPECT_EQ(capture_.Lines()[0].text, line);
        EXPECT_EQ(capture_.Lines()[0].level, engine::LogLevel::Error);
    }
};

TEST_F(TypedReadTest, PresentValuesReadAsTheirStoredType) {
    // 12 is the pistol's own range, which replaced the 5 stored by its base class.
    EXPECT_FLOAT_EQ(pistol_.GetConfigurationValue<float>(Config::Range), 12.0f);
    EXPECT_EQ(pistol_.GetConfigurationValue<std::int32_t>(Config::Value), 1);
    EXPECT_EQ(pistol_.GetConfigurationValue<std::string>(Config::AudioName), "Common.audio");
    EXPECT_EQ(pistol_.GetConfigurationValue<std::vector<std::string>>(Config::LootList).at(0),
              "Pistol_Ammo_Box.ammo");
    // Bound by reference, so the map is read in place.
    const auto& positions =
        pistol_.GetConfigurationValue<std::map<std::string, glm::vec3>>(Config::SpawnPosition);
    EXPECT_EQ(positions.at("Default.weapon"), glm::vec3(1, 2, 3));
    const DefaultMoneyConfig money;
    // Here Currency is the value type and Config::Currency the key; the two merely share a name.
    EXPECT_EQ(money.GetConfigurationValue<Currency>(Config::Currency), Currency::Money);
    EXPECT_TRUE(capture_.Lines().empty());
}

// Equal addresses prove that both reads refer to one stored record. A change that returned copies
// would fail here even though the contents matched.
TEST_F(TypedReadTest, RecordsAreSharedNotCopied) {
    const auto& first = pistol_.GetConfigurationValue<WeaponSettings>(Config::WeaponSettings);
    const auto& second = pistol_.GetConfigurationValue<WeaponSettings>(Config::WeaponSettings);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.MagazineSize, 8);
}

// Absence is decided before the type is considered: reading as a float or as a record gives the
// same MissingKey failure.
TEST_F(TypedReadTest, MissingKeyLogsAndFails) {
    EXPECT_FALSE(pistol_.HasConfiguration(Config::CameraSettings));
    ExpectFailure([&] { (void)pistol_.GetConfigurationValue<float>(Config::CameraSettings); },
                  ConfigurationFailure::MissingKey, "Failed to return configuration for: CameraSettings");
    ExpectFailure([&] { (void)pistol_.GetConfigurationValue<WeaponSettings>(Config::RidgidBodySettings); },
                  ConfigurationFailure::MissingKey, "Failed to return configuration for: RidgidBodySettings");
}

// The requested type has to match the stored one, with no numeric conversion. The range is stored
// as a float and cannot be read even as a double, and the int 1 under Value cannot be read as a
// float.
TEST_F(TypedReadTest, WrongTypeLogsAndFails) {
    ExpectFailure([&] { (void)pistol_.GetConfigurationValue<std::int32_t>(Config::Range); },
                  ConfigurationFailure::WrongType, "Range is of the wrong type");
    ExpectFailure([&] { (void)pistol_.GetConfigurationValue<double>(Config::Range); },
                  ConfigurationFailure::WrongType, "Range is of the wrong type");
    ExpectFailure([&] { (void)pistol_.GetConfigurationValue<float>(Config::Value); },
                  ConfigurationFailure::WrongType, "Value is of the wrong type");
    ExpectFailure([&] { (void)pistol_.GetConfigurationValue<std::string>(Config::LootList); },
                  ConfigurationFailure::WrongType, "LootList is of the wrong type");
    ExpectFailure([&] { (void)pistol_.GetConfigurationValue<glm::vec3>(Config::SpawnPosition); },
                  ConfigurationFailure::WrongType, "SpawnPosition is of the wrong type");
}

// A key stored with ConfigNone counts as present. Records and strings read from it are empty,
// whereas a float has no empty form and fails as a wrong type.
TEST_F(TypedReadTest, KeyStoredAsNoneIsPresentAndReadsEmptyOnlyAsRecordLikeTypes) {
    EXPECT_TRUE(pistol_.HasConfiguration(Config::ColliderSettings));
    const auto& none = pistol_.GetConfigurationValue<WeaponSettings>(Config::ColliderSettings);
    EXPECT_TRUE(none.WeaponName.empty());
    EXPECT_TRUE(pistol_.GetConfigurationValue<std::string>(Config::ColliderSettings).empty());
    // Read as a record that may be none, the none is told apart from a stored empty record.
    EXPECT_EQ(pistol_.GetConfigurationRecord<WeaponSettings>(Config::ColliderSettings), nullptr);
    // Both ways of reading lead to the same stored record, one as a pointer and one as a
    // reference.
    EXPECT_EQ(pistol_.GetConfigurationRecord<WeaponSettings>(Config::WeaponSettings),
              &pistol_.GetConfigurationValue<WeaponSettings>(Config::WeaponSettings));
    // Has to come before the failing reads, because ExpectFailure clears the capture.
    EXPECT_TRUE(capture_.Lines().empty());
    ExpectFailure([&] { (void)pistol_.GetConfigurationRecord<WeaponSettings>(Config::Range); },
                  ConfigurationFailure::WrongType, "Range is of the wrong type");
    ExpectFailure([&] { (void)pistol_.GetConfigurationValue<float>(Config::ColliderSettings); },
                  ConfigurationFailure::WrongType, "ColliderSettings is of the wrong type");
}

// Covers the variant that returns its outcome instead of throwing. Value() gives a pointer to the
// stored value; on failure Error() carries a code and the same text as the log line.
TEST_F(TypedReadTest, AReadAnswersTheValueOrWhyThereIsNoneAfterOneErrorLine) {
    EXPECT_FLOAT_EQ(*pistol_.ReadConfigurationValue<float>(Config::Range).Value(), 12.0f);
    EXPECT_EQ(pistol_.ReadConfigurationValue<WeaponSettings>(Config::WeaponSettings).Value(),
              &pistol_.GetConfigurationValue<WeaponSettings>(Config::WeaponSettings));
    EXPECT_TRUE(
        pistol_.ReadConfigurationValue<WeaponSettings>(Config::ColliderSettings).Value()->WeaponName.empty())
        << "a none reads as an empty record";
    EXPECT_NE(pistol_.ReadConfigurationValue<BaseObjectiveSettings>(Config::ObjectiveSettings).Value(),
              nullptr);
    EXPECT_TRUE(capture_.Lines().empty());

    // Turns a result of whatever type into an optional error, empty on success. It is generic
    // because each read below returns a different result type.
    const auto reason = [](const auto& read) { return read ? std::optional<engine::Error>() : read.Error(); };
    // std::function hides the differing value types, so that the rows fit into one vector.
    struct Case {
        std::function<std::optional<engine::Error>()> read;
        engine::ErrorCode code;
        std::string line;
    };
    // A missing key maps to NotFound, and each kind of type mismatch to Unreadable.
    const std::vector<Case> cases{
        {[&] { return reason(pistol_.ReadConfigurationValue<float>(Config::CameraSettings)); },
         engine::ErrorCode::NotFound, "Failed to return configuration for: CameraSettings"},
        {[&] { return reason(pistol_.ReadConfigurationValue<std::int32_t>(Config::Range)); },
         engine::ErrorCode::Unreadable, "Range is of the wrong type"},
        {[&] { return reason(pistol_.ReadConfigurationValue<float>(Config::ColliderSettings)); },
         engine::ErrorCode::Unreadable, "ColliderSettings is of the wrong type"},
        {[&] {
             // A stored record of an unrelated type is a mismatch too, not just a scalar read as
             // another scalar.
             return reason(pistol_.ReadConfigurationValue<WaveObjectiveSettingsForm>(Config::WeaponSettings));
         },
         engine::ErrorCode::Unreadable, "WeaponSettings is of the wrong type"},
    };
    for (const Case& c : cases) {
        capture_.Clear();
        const std::optional<engine::Error> error = c.read();
        // `error` is dereferenced below, so an unexpected success has to end the test here.
        ASSERT_TRUE(error.has_value()) << c.line;
        EXPECT_EQ(error->code, c.code) << c.line;
        EXPECT_EQ(error->message, c.line);
        ASSERT_EQ(capture_.Lines().size(), 1u) << c.line;
        EXPECT_EQ(capture_.Lines()[0].text, c.line);
        EXPECT_EQ(capture_.Lines()[0].level, engine::LogLevel::Error);
    }
}

TEST_F(TypedReadTest, DerivedRecordReadsAsItsBaseButNotTheOtherWayRound) {
    const auto& base = pistol_.GetConfigurationValue<BaseObjectiveSettings>(Config::ObjectiveSettings);
    // The cast succeeds only if the stored object kept its derived type. Had it been sliced to the
    // base, the result would be null and Waves out of reach.
    EXPECT_EQ(dynamic_cast<const WaveObjectiveSettingsForm*>(&base)->Waves, 3);
    EXPECT_EQ(pistol_.GetConfigurationValue<WaveObjectiveSettingsForm>(Config::ObjectiveSettings).Waves, 3);
    EXPECT_TRUE(capture_.Lines().empty());
}

// Compares the base configuration with the one derived from it. Range goes from 5 to 12 and the
// weapon name becomes "Pistol", while Value and AudioName still come from the base constructor.
TEST(DerivedConfigurationTest, StoredKeysReplaceTheBaseValuesAndKeepTheRest) {
    const PistolConfig pistol;
    const testing::CommonWeaponConfig common("Common.weapon");
    EXPECT_FLOAT_EQ(common.GetConfigurationValue<float>(Config::Range), 5.0f);
    EXPECT_FLOAT_EQ(pistol.GetConfigurationValue<float>(Config::Range), 12.0f);
    EXPECT_EQ(pistol.GetConfigurationValue<WeaponSettings>(Config::WeaponSettings).WeaponName, "Pistol");
    EXPECT_EQ(pistol.GetConfigurationValue<std::int32_t>(Config::Value), 1);
    EXPECT_EQ(pistol.GetConfigurationValue<std::string>(Config::AudioName), "Common.audio");
}

TEST(ConfigKeyTest, NamesPrintAsDeclared) {
    EXPECT_EQ(ToString(Config::Range), "Range");
    // The printed name follows the enumerator's spelling letter for letter.
    EXPECT_EQ(ToString(Config::RidgidBodySettings), "RidgidBodySettings");
    EXPECT_EQ(ToString(Config::UIElementOverrideConfig), "UIElementOverrideConfig");
    EXPECT_EQ(ToString(Config::NightShader), "NightShader");
    // Pins two numeric values, so a reordering of the keys that shifts either of them is noticed.
    EXPECT_EQ(static_cast<int>(Config::NightShader), 75);
    EXPECT_EQ(static_cast<int>(Config::GameSettings), 61);
}

// ----- clean names -----

TEST(CleanNameTest, CutsAtTheFirstParenthesisAndTrims) {
    // Trimming follows the cut: "Rifle.weapon (1)" first becomes "Rifle.weapon " and then loses
    // its trailing space. A name that starts with a parenthesis ends up empty.
    const std::pair<const char*, const char*> cases[] = {{"Pistol.weapon(Clone)", "Pistol.weapon"},
                                                         {"Rifle.weapon (1)", "Rifle.weapon"},
                                                         {"  Crate.gameObject  ", "Crate.gameObject"},
                                                         {"A(b)(c)", "A"},
                                                         {"(Clone)", ""},
                                                         {"", ""},
                                                         {"Plain", "Plain"}};
    for (const auto& [name, clean] : cases) EXPECT_EQ(GetCleanName(std::string_view(name)), clean) << name;
    // A null object yields the empty name instead of failing.
    EXPECT_EQ(GetCleanName(static_cast<const engine::GameObject*>(nullptr)), "");
}

}  // namespace
}  // namespace tarnwell::core
