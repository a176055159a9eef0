/*
 * Builds the descriptions by which the player's statistics are encoded to a stored record and
 * decoded again. The outer record holds an array of weapon entries; an adapter follows each shared
 * pointer and passes the counters on to the nested record description. Both descriptions are
 * function-local statics, built at first use and shared by every later call.
 */
#include "progress/PlayerStatisticsRecord.h"

#include "engine/io/NrbfCodecs.h"

#include <memory>

namespace tarnwell::progress {
namespace {

constexpr const char* kLibrary = "Tarnwell.Framework.Common";

// A weapon's counters are shared with whoever counted them; the file holds them as a nested record
// that is always present.
struct NrbfSharedWeaponStatistic {
    using Value = std::shared_ptr<core::WeaponStatistic>;
    static constexpr bool kReference = true;
    engine::NrbfNested<core::WeaponStatistic> nested;

    [[nodiscard]] engine::NrbfMemberType Type() const { return nested.Type(); }
    // A null entry makes the writer fail, because the nested codec takes a reference and the
    // pointer could not be dereferenced.
    void Write(const Value& value, engine::NrbfWriter& writer) const {
        if (value == nullptr) {
            writer.Fail("a weapon statistic that is not there");
            return;
        }
        nested.Write(*value, writer);
    }
    // Allocates a new object before decoding, so out is non-null even when the nested read returns
    // false; callers must go by the returned bool.
    bool Read(const engine::NrbfValue& value, engine::NrbfDecoder& decoder, Value& out) const {
        out = std::make_shared<core::WeaponStatistic>();
        return nested.Read(value, decoder, *out);
    }
    void Collect(engine::NrbfSchema& schema) const { nested.Collect(schema); }
};

const engine::NrbfRecord<core::WeaponStatistic>& WeaponStatisticRecord() {
    using core::WeaponStatistic;
    static const engine::NrbfRecord<WeaponStatistic> record(
        "Tarnwell.Framework.Common.WeaponStatistic", kLibrary, [](auto& r) {
            // The quoted names belong to the stored layout and are independent of the C++ fields:
            // a field can be renamed freely, but a changed string no longer matches files already
            // written.
            r.Member("PrefabName", &WeaponStatistic::PrefabName, engine::NrbfText{})
                .Member("Kills", &WeaponStatistic::Kills, engine::NrbfInt32{})
                .Member("Shots", &WeaponStatistic::Shots, engine::NrbfInt32{})
                .Member("Hits", &WeaponStatistic::Hits, engine::NrbfInt32{})
                .Member("DamageDealt", &WeaponStatistic::DamageDealt, engine::NrbfInt32{});
        });
    return record;
}

}  // namespace

engine::SaveFile PlayerStatisticsFile() {
    return {"statistics", "player.statistics"};
}

const engine::NrbfRecord<core::PlayerStatistics>& PlayerStatisticsRecord() {
    using core::PlayerStatistics;
    static const engine::NrbfRecord<PlayerStatistics> record(
        "Tarnwell.Framework.Common.PlayerStatistics", kLibrary, [](auto& r) {
            // Calling WeaponStatisticRecord() here builds the inner description on demand, so the
            // two statics depend on no start-up order.
            const NrbfSharedWeaponStatistic weapon{
                engine::NrbfNested<core::WeaponStatistic>(WeaponStatisticRecord())};
            r.Member("WeaponStats", &PlayerStatistics::WeaponStats,
                     engine::NrbfArray<NrbfSharedWeaponStatistic>{weapon})
                .Member("Points", &PlayerStatistics::Points, engine::NrbfInt32{});
        });
    return record;
}

}  // namespace tarnwell::progress
