// The objective states keep their members private behind setters, so the file is described over
// plain stored forms of the records, members in stored order, and the records are copied in and
// out of them. The wave state's Status member is carried and set by nobody: it is stored as absent.

#include "progress/LevelProgressRecord.h"

#include "core/levels/CompositeObjectiveStatus.h"
#include "core/levels/InteractiveObjectiveStatus.h"
#include "core/levels/WaveObjectiveStatus.h"
#include "engine/io/NrbfCodecs.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tarnwell::progress {
namespace {

// The library name given to each record below and to the map of objectives, kept in one place so
// that they agree.
constexpr const char* kLibrary = "Tarnwell.Framework.Common";

// A text the records keep as empty when it was never set: stored as absent, read back as empty.
struct NrbfTextOrNull {
    using Value = std::string;
    static constexpr bool kReference = true;
    // The declared type is that of a plain text, so the layout is the same whether the value turns
    // out null or not.
    [[nodiscard]] engine::NrbfMemberType Type() const { return engine::NrbfText{}.Type(); }
    void Write(const std::string& value, engine::NrbfWriter& writer) const {
        // "" goes out as null and null comes back as "", so the round trip keeps the value.
        if (value.empty()) {
            writer.WriteNull();
        } else {
            writer.WriteString(value);
        }
    }
    bool Read(const engine::NrbfValue& value, engine::NrbfDecoder& decoder, std::string& out) const {
        // Cleared first, because a null returns true at once and must leave an empty text, not
        // what the caller had in it. Other values go to NrbfText, whose verdict is passed on.
        out.clear();
        return engine::NrbfDecoder::IsNull(value) || engine::NrbfText{}.Read(value, decoder, out);
    }
    void Collect(engine::NrbfSchema&) const {}
};

// Stored() fills this by position, so the order of the fields is part of the contract: swapping
// two neighbouring booleans would still compile and would silently save each under the other's
// name.
struct StoredWaveStatus {
    std::int32_t currentWaveNumber = 0;
    bool isComplete = false;
    bool isFailed = false;
    std::string id;
    bool isActive = false;
    std::string waveStartTimer;
    bool waveStartActive = false;
    bool waveActive = false;
    std::string timer;
    std::int32_t kills = 0;
    std::int32_t totalWaves = 0;
    // Exists so that the "Status" member has a field to bind to. Stored() fills it with null and
    // Restored() does not look at it.
    std::shared_ptr<core::IWaveObjective> status;
};

// Also filled by position in Stored(). The dates are held in the engine's form, which carries a
// kind beside the ticks.
struct StoredInteractiveStatus {
    bool isComplete = false;
    bool isFailed = false;
    std::string id;
    engine::DateTime completedOn;
    core::ObjectiveType completionType = core::ObjectiveType::Destroy;
    engine::DateTime lastRewarded;
};

struct StoredCompositeStatus {
    bool isComplete = false;
    bool isFailed = false;
    std::string id;
};

using StoredObjective = std::variant<StoredWaveStatus, StoredInteractiveStatus, StoredCompositeStatus>;

// The texts here are optional, unlike those of the objective states, which stay plain strings and
// leave the null to NrbfTextOrNull. Either way an empty text ends up stored as absent.
struct StoredLevelProgress {
    std::optional<std::string> lastCompletedOn;
    std::int32_t points = 0;
    std::int32_t levelAttempts = 0;
    std::int32_t starsAwarded = 0;
    std::optional<std::string> bestCompletionTime;
    std::optional<std::string> lastAttemptedOn;
    std::optional<StoredObjective> objective;
    // Pairs in the order in which the progress record yields them. No value means the progress has
    // no map of objectives, an empty vector means it has one without entries, and encoding and
    // decoding keep the two apart.
    std::optional<std::vector<std::pair<std::string, StoredObjective>>> objectives;
    std::optional<std::string> name;
};

// Built once, on the first call, and alive until the program ends, so the reference can be handed
// on to LevelProgressRecord(). The quoted names belong to the file and the C++ names do not: a
// field may be renamed freely, but a changed string, type or order is a different layout from that
// of files already saved.
const engine::NrbfRecord<StoredWaveStatus>& WaveStatusRecord() {
    using namespace engine;
    using R = StoredWaveStatus;
    static const NrbfRecord<R> record("Tarnwell.Framework.Common.WaveObjectiveStatus", kLibrary, [](auto& r) {
        r.Member("_currentWaveNumber", &R::currentWaveNumber, NrbfInt32{})
            .Member("IsComplete", &R::isComplete, NrbfBoolean{})
            .Member("IsFailed", &R::isFailed, NrbfBoolean{})
            .Member("Id", &R::id, NrbfTextOrNull{})
            .Member("IsActive", &R::isActive, NrbfBoolean{})
            .Member("WaveStartTimer", &R::waveStartTimer, NrbfTextOrNull{})
            .Member("WaveStartActive", &R::waveStartActive, NrbfBoolean{})
            .Member("WaveActive", &R::waveActive, NrbfBoolean{})
            .Member("Timer", &R::timer, NrbfTextOrNull{})
            .Member("Kills", &R::kills, NrbfInt32{})
            .Member("TotalWaves", &R::totalWaves, NrbfInt32{})
            .Member("Status", &R::status, NrbfNeverStored<std::shared_ptr<core::IWaveObjective>>{});
    });
    return record;
}

const engine::NrbfRecord<StoredInteractiveStatus>& InteractiveStatusRecord() {
    using namespace engine;
    using R = StoredInteractiveStatus;
    // The stored names need not match the fields: "ObjectiveCompletionType" is bound to
    // completionType.
    static const NrbfRecord<R> record(
        "Tarnwell.Framework.Common.InteractiveObjectiveStatus", kLibrary, [](auto& r) {
            r.Member("IsComplete", &R::isComplete, NrbfBoolean{})
                .Member("IsFailed", &R::isFailed, NrbfBoolean{})
                .Member("Id", &R::id, NrbfTextOrNull{})
                .Member("CompletedOn", &R::completedOn, NrbfDateTime{})
                .Member("ObjectiveCompletionType", &R::completionType,
                        NrbfEnum<core::ObjectiveType>{core::ObjectiveType::Interact})
                .Member("LastRewarded", &R::lastRewarded, NrbfDateTime{});
        });
    return record;
}

const engine::NrbfRecord<StoredCompositeStatus>& CompositeStatusRecord() {
    using namespace engine;
    using R = StoredCompositeStatus;
    // The smallest of the three layouts: a composite state saves its two flags and its id, and
    // nothing about the objectives it is made of.
    static const NrbfRecord<R> record("Tarnwell.Framework.Common.CompositeObjectiveStatus", kLibrary,
                                      [](auto& r) {
                                          r.Member("IsComplete", &R::isComplete, NrbfBoolean{})
                                              .Member("IsFailed", &R::isFailed, NrbfBoolean{})
                                              .Member("Id", &R::id, NrbfTextOrNull{});
                                      });
    return record;
}

const engine::NrbfRecord<StoredLevelProgress>& LevelProgressRecord() {
    using namespace engine;
    using R = StoredLevelProgress;
    using Objective = NrbfOneOf<StoredWaveStatus, StoredInteractiveStatus, StoredCompositeStatus>;
    static const NrbfRecord<R> record("Tarnwell.Framework.Common.LevelProgress", kLibrary, [](auto& r) {
        // Fetching the three nested records here builds them, if need be, before the outer one
        // uses them. The same codec then serves the single objective and the values of the map, so
        // both accept the same three types.
        const Objective objective(WaveStatusRecord(), InteractiveStatusRecord(), CompositeStatusRecord());
        r.Member("lastCompletedOn", &R::lastCompletedOn, NrbfOptional<NrbfText>{})
            .Member("points", &R::points, NrbfInt32{})
            .Member("levelAttempts", &R::levelAttempts, NrbfInt32{})
            .Member("starsAwarded", &R::starsAwarded, NrbfInt32{})
            .Member("bestCompletionTime", &R::bestCompletionTime, NrbfOptional<NrbfText>{})
            .Member("lastAttemptedOn", &R::lastAttemptedOn, NrbfOptional<NrbfText>{})
            .Member("Objective", &R::objective, NrbfOptional<Objective>{objective})
            .Member("Objectives", &R::objectives,
                    NrbfOptional<NrbfTextMap<Objective>>{NrbfTextMap<Objective>(kLibrary, objective)})
            .Member("Name", &R::name, NrbfOptional<NrbfText>{});
    });
    return record;
}

// The records keep no none apart from empty texts; empty is stored as absent.
std::optional<std::string> Stored(const std::string& text) {
    // DecodeLevelProgress undoes this with value_or(""), so "" survives the round trip.
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

engine::DateTime Stored(core::DateTime date) {
    // The ticks are taken as they are and labelled UTC; no time zone conversion happens.
    // Restored() reads back the ticks alone, so the kind has no effect on the value that returns.
    return {date.Ticks(), engine::DateTimeKind::Utc};
}

// Picks the stored form by the object's runtime type and gives nothing for a type it does not
// know, which EncodeLevelProgress turns into an error. A new kind of objective needs a stored
// struct, a record, a place in the variant and in the codec, a branch here and a Restored()
// overload.
std::optional<StoredObjective> Stored(const core::IObjective& objective) {
    if (const auto* wave = dynamic_cast<const core::WaveObjectiveStatus*>(&objective)) {
        // Values go in by position and must follow the fields of StoredWaveStatus; the closing
        // null is its status field.
        return StoredWaveStatus{wave->CurrentWaveNumber(),
                                wave->IsComplete(),
                                wave->IsFailed(),
                                wave->Id(),
                                wave->IsActive(),
                                wave->WaveStartTimer(),
                                wave->WaveStartActive(),
                                wave->WaveActive(),
                                wave->Timer(),
                                wave->Kills(),
                                wave->TotalWaves(),
                                nullptr};
    }
    if (const auto* interactive = dynamic_cast<const core::InteractiveObjectiveStatus*>(&objective)) {
        return StoredInteractiveStatus{interactive->IsComplete(),
                                       interactive->IsFailed(),
                                       interactive->Id(),
                                       Stored(interactive->CompletedOn()),
                                       interactive->ObjectiveCompletionType(),
                                       Stored(interactive->LastRewarded())};
    }
    if (const auto* composite = dynamic_cast<const core::CompositeObjectiveStatus*>(&objective)) {
        return StoredCompositeStatus{composite->IsComplete(), composite->IsFailed(), composite->Id()};
    }
    return std::nullopt;
}

std::shared_ptr<core::IObjective> Restored(const StoredWaveStatus& s) {
    // Starts from a default state and sets each stored value, so Status alone keeps whatever the
    // constructor gave it.
    auto status = std::make_shared<core::WaveObjectiveStatus>();
    status->SetCurrentWaveNumber(s.currentWaveNumber);
    status->SetIsComplete(s.isComplete);
    status->SetIsFailed(s.isFailed);
    status->SetId(s.id);
    status->SetIsActive(s.isActive);
    status->SetWaveStartTimer(s.waveStartTimer);
    status->SetWaveStartActive(s.waveStartActive);
    status->SetWaveActive(s.waveActive);
    status->SetTimer(s.timer);
    status->SetKills(s.kills);
    status->SetTotalWaves(s.totalWaves);
    return status;
}

// Id is never set on an interactive or composite state, so a stored one has nowhere to go.
std::shared_ptr<core::IObjective> Restored(const StoredInteractiveStatus& s) {
    auto status = std::make_shared<core::InteractiveObjectiveStatus>();
    status->SetIsComplete(s.isComplete);
    status->SetIsFailed(s.isFailed);
    status->SetCompletedOn(core::DateTime(s.completedOn.Ticks));
    status->SetObjectiveCompletionType(s.completionType);
    status->SetLastRewarded(core::DateTime(s.lastRewarded.Ticks));
    return status;
}

std::shared_ptr<core::IObjective> Restored(const StoredCompositeStatus& s) {
    auto status = std::make_shared<core::CompositeObjectiveStatus>();
    status->SetIsComplete(s.isComplete);
    status->SetIsFailed(s.isFailed);
    return status;
}

std::shared_ptr<core::IObjective> Restored(const StoredObjective& stored) {
    // The overload is chosen by the type the variant holds. Each alternative needs its own
    // Restored(): without one, the value would convert back to StoredObjective and this function
    // would call itself without end, with no compile error to tell of it.
    return std::visit([](const auto& s) { return Restored(s); }, stored);
}

engine::Error Unwritable(std::string message) {
    // The prefix tells the reader of a log which record the message is about.
    return engine::Error{engine::ErrorCode::Unwritable, "LevelProgress: " + std::move(message)};
}

}  // namespace

// Copies the progress into its stored form and encodes that. The first objective that has no
// stored form ends the call with an error, before any bytes exist, so the caller never gets a
// partial record.
engine::Result<std::vector<std::uint8_t>> EncodeLevelProgress(const core::LevelProgress& progress) {
    // Filled by position; the two empty values are objective and objectives, which are set below
    // because they can fail.
    StoredLevelProgress stored{Stored(progress.lastCompletedOn),
                               progress.points,
                               progress.levelAttempts,
                               progress.starsAwarded,
                               Stored(progress.bestCompletionTime),
                               Stored(progress.lastAttemptedOn),
                               std::nullopt,
                               std::nullopt,
                               Stored(progress.Name)};
    if (progress.Objective != nullptr) {
        stored.objective = Stored(*progress.Objective);
        if (!stored.objective)
            return Unwritable("an objective state of an unknown type");
    }
    if (progress.Objectives) {
        // Created before the loop, so a map without entries is stored as an empty map and not as
        // absent.
        auto& entries = stored.objectives.emplace();
        for (const auto& [key, objective] : *progress.Objectives) {
            // A null entry in the map is refused like an unknown type, whereas a null single
            // Objective above is simply left absent.
            auto each = objective ? Stored(*objective) : std::nullopt;
            if (!each)
                return Unwritable("the objective state of " + key + " is missing or of an unknown type");
            entries.emplace_back(key, std::move(*each));
        }
    }
    return LevelProgressRecord().Encode(stored);
}

engine::Result<core::LevelProgress> DecodeLevelProgress(std::span<const std::uint8_t> bytes) {
    auto read = LevelProgressRecord().Read(bytes);
    if (!read)
        return read.Error();
    // A reference into the result, which lives to the end of the function, so the texts and the
    // map are not copied as a whole.
    StoredLevelProgress& stored = read.Value();
    core::LevelProgress progress;
    progress.lastCompletedOn = stored.lastCompletedOn.value_or("");
    progress.points = stored.points;
    progress.levelAttempts = stored.levelAttempts;
    progress.starsAwarded = stored.starsAwarded;
    progress.bestCompletionTime = stored.bestCompletionTime.value_or("");
    progress.lastAttemptedOn = stored.lastAttemptedOn.value_or("");
    if (stored.objective)
        progress.Objective = Restored(*stored.objective);
    if (stored.objectives) {
        // Emplaced even when there is nothing to copy, the counterpart of the empty map kept by
        // EncodeLevelProgress.
        auto& objectives = progress.Objectives.emplace();
        for (const auto& [key, objective] : *stored.objectives) objectives[key] = Restored(objective);
    }
    // May come back empty when the file has no name; LevelProgressRepository::Read then puts in
    // the level it was asked for if the name makes no valid file name.
    progress.Name = stored.name.value_or("");
    return progress;
}

}  // namespace tarnwell::progress
