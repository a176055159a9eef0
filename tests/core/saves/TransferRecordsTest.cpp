/*
 * Sends saved records through their map form and back, and checks the readers that FromDictionary
 * results depend on. ToDictionary asks a time stamp provider for the time field, so the tests pass
 * a fixed one and can compare exact numbers. The readers fall back to a default instead of
 * failing, which means a missing key and an unreadable value look alike to the caller.
 */
#include "core/saves/GameMatch.h"
#include "core/saves/MatchMetaData.h"
#include "core/saves/Player.h"
#include "core/saves/PlayerMatch.h"
#include "core/saves/PrizeAward.h"

#include <gtest/gtest.h>

namespace tarnwell::core {
namespace {

// Stands in for the clock. The number is too large for 32 bits, so a record that narrowed its time
// field would not get it back intact.
class FixedStamp final : public ITimeStampProvider {
public:
    [[nodiscard]] DtoValue GetTimeStamp() const override { return std::int64_t{1234567890123}; }
};

TEST(DtoBaseTest, ReadersParseTheTextFormAndDefaultWhenUnreadable) {
    DtoMap map;
    map["text12"] = std::string("12");
    map["number7"] = std::int32_t{7};
    map["word"] = std::string("twelve");
    // Blanks around a number are tolerated, and so is the sign.
    map["spaced"] = std::string(" -5 ");
    map["none"] = std::monostate{};
    map["yes"] = std::string("tRuE");
    map["flag"] = true;
    map["half"] = 0.5;
    // Nine billion exceeds the 32-bit limit of 2,147,483,647. GetInt gives 0 for it instead of a
    // wrapped number, while GetLong reads it whole.
    map["big"] = std::int64_t{9'000'000'000};

    EXPECT_EQ(DtoBase::GetInt(&map, "text12"), 12);
    EXPECT_EQ(DtoBase::GetInt(&map, "number7"), 7);
    EXPECT_EQ(DtoBase::GetInt(&map, "word"), 0);
    EXPECT_EQ(DtoBase::GetInt(&map, "spaced"), -5);
    EXPECT_EQ(DtoBase::GetInt(&map, "none"), 0);
    EXPECT_EQ(DtoBase::GetInt(&map, "missing"), 0);
    EXPECT_EQ(DtoBase::GetInt(&map, "big"), 0) << "out of 32-bit range";
    EXPECT_EQ(DtoBase::GetLong(&map, "big"), 9'000'000'000);
    // A null map is read like one that lacks the key.
    EXPECT_EQ(DtoBase::GetInt(nullptr, "text12"), 0);
    EXPECT_EQ(DtoBase::GetString(&map, "missing"), "");
    // A bool turns into text with a capital letter, yet GetBool ignores case, as the "tRuE" entry
    // shows.
    EXPECT_EQ(DtoBase::GetString(&map, "flag"), "True");
    EXPECT_TRUE(DtoBase::GetBool(&map, "yes"));
    EXPECT_TRUE(DtoBase::GetBool(&map, "flag"));
    EXPECT_FALSE(DtoBase::GetBool(&map, "word"));
    EXPECT_DOUBLE_EQ(DtoBase::GetDouble(&map, "half"), 0.5);
    EXPECT_FLOAT_EQ(DtoBase::GetFloat(&map, "text12"), 12.0f);
    EXPECT_EQ(DtoBase::GetLong(&map, "half"), 0);
}

TEST(TransferRecordsTest, GameMatchRoundTripTakesTheStampAndDropsPlayers) {
    GameMatch match;
    match.Id = "m1";
    match.CreatedByPlayerId = "p1";
    match.Winner = "p2";
    match.WinningScore = 5'000'000'000;
    match.Started = true;
    // This value must not survive: the map takes its LastUpdated from the provider, not from the
    // record.
    match.LastUpdated = 1;
    match.Players.push_back(PlayerMatch{});

    const DtoMap map = match.ToDictionary(FixedStamp());
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    // The keys are compared as a list, so their order in the map counts as well as their names.
    // Players has no key, which is why the record read back has none.
    EXPECT_EQ(keys, (std::vector<std::string>{"Id", "CreatedByPlayerId", "Winner", "WinningScore", "Started",
                                              "LastUpdated"}));

    const GameMatch back = GameMatch::FromDictionary(&map);
    EXPECT_EQ(back.Id, "m1");
    EXPECT_EQ(back.CreatedByPlayerId, "p1");
    EXPECT_EQ(back.Winner, "p2");
    EXPECT_EQ(back.WinningScore, 5'000'000'000);
    EXPECT_TRUE(back.Started);
    EXPECT_EQ(back.LastUpdated, 1234567890123);
    EXPECT_TRUE(back.Players.empty());
}

TEST(TransferRecordsTest, OtherRecordsKeepTheirFieldsThroughTheMapForm) {
    Player player;
    player.Id = "p";
    player.Rank = 3;
    const DtoMap playerMap = player.ToDictionary(FixedStamp());
    const Player playerBack = Player::FromDictionary(&playerMap);
    EXPECT_EQ(playerBack.Id, "p");
    EXPECT_EQ(playerBack.Rank, 3);
    // The test never sets LastPing, so the number can only have come from the stamp written by
    // ToDictionary.
    EXPECT_EQ(playerBack.LastPing, 1234567890123);

    PlayerMatch result;
    result.Score = 77;
    result.Finished = true;
    result.PlayerRank = 2;
    result.PlayerName = "Ann";
    const DtoMap resultMap = result.ToDictionary(FixedStamp());
    const PlayerMatch resultBack = PlayerMatch::FromDictionary(&resultMap);
    EXPECT_EQ(resultBack.Score, 77);
    EXPECT_TRUE(resultBack.Finished);
    EXPECT_EQ(resultBack.PlayerRank, 2);
    EXPECT_EQ(resultBack.PlayerName, "Ann");

    PrizeAward prize;
    prize.Prize = 12.25;
    prize.Message = "well done";
    const DtoMap prizeMap = prize.ToDictionary(FixedStamp());
    const PrizeAward prizeBack = PrizeAward::FromDictionary(&prizeMap);
    EXPECT_DOUBLE_EQ(prizeBack.Prize, 12.25);
    EXPECT_EQ(prizeBack.Message, "well done");

    MatchMetaData meta;
    meta.PrizeFund = 0.1;
    // 0.1 has no exact binary form. The text must still be the short "0.1", not a long run of
    // digits that shows the rounding.
    EXPECT_EQ(DtoText(meta.ToDictionary(FixedStamp())["PrizeFund"]), "0.1");
}

}  // namespace
}  // namespace tarnwell::core
