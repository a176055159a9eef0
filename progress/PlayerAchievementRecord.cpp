/*
 * Lays out a PlayerAchievement member by member for its save file, with a small codec that
 * converts between the game's date type and the engine's. Callers share one record object, built
 * on the first call and used for both reading and writing.
 */
#include "progress/PlayerAchievementRecord.h"

#include "engine/io/NrbfCodecs.h"

namespace tarnwell::progress {
namespace {

// The game's dates are universal time; the file keeps them as such.
struct NrbfAwardDate {
    using Value = core::DateTime;
    static constexpr bool kReference = false;
    engine::NrbfDateTime date;

    [[nodiscard]] engine::NrbfMemberType Type() const { return date.Type(); }
    void Write(const core::DateTime& value, engine::NrbfWriter& writer) const {
        // The game's date hands over only its ticks here, so the kind has to be supplied; it is
        // written as Utc whatever the value.
        date.Write(engine::DateTime{value.Ticks(), engine::DateTimeKind::Utc}, writer);
    }
    bool Read(const engine::NrbfValue& value, engine::NrbfDecoder& decoder, core::DateTime& out) const {
        engine::DateTime read;
        // On failure out is left untouched, and the caller learns of it from the result alone.
        if (!date.Read(value, decoder, read))
            return false;
        // Only the ticks are taken. The kind found in the file is dropped without conversion,
        // which keeps the value exact for dates written by Write above.
        out = core::DateTime(read.Ticks);
        return true;
    }
    void Collect(engine::NrbfSchema&) const {}
};

}  // namespace

const engine::NrbfRecord<core::PlayerAchievement>& PlayerAchievementRecord() {
    using core::PlayerAchievement;
    using Test = std::function<bool(const core::PlayerStatistics&)>;
    // A local static is built once, even when several threads make the first call. The quoted
    // names belong to the file layout and not to the C++ fields: a field may be renamed freely,
    // but changing a string changes the format.
    static const engine::NrbfRecord<PlayerAchievement> record(
        "Tarnwell.Framework.Common.PlayerAchievement", "Tarnwell.Framework.Common", [](auto& r) {
            r.Member("Name", &PlayerAchievement::Name, engine::NrbfText{})
                .Member("Group", &PlayerAchievement::Group, engine::NrbfText{})
                .Member("Rank", &PlayerAchievement::Rank, engine::NrbfInt32{})
                .Member("DateAwarded", &PlayerAchievement::DateAwarded, NrbfAwardDate{})
                .Member("AchievementDelegate", &PlayerAchievement::AchievementDelegate,
                        engine::NrbfNeverStored<Test>{})
                .Member("Description", &PlayerAchievement::Description, engine::NrbfText{})
                .Member("Id", &PlayerAchievement::Id, engine::NrbfText{});
        });
    return record;
}

}  // namespace tarnwell::progress
