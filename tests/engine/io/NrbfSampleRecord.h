/*
 * Pairs plain structs with the descriptions that write and read them. The record functions each
 * build one static record on first use, which ties stored names to member pointers and codecs. The
 * description of Sample nests those of Leaf and Flag, and its own through Children. Tests fill a
 * struct, pass it to Write and compare it with what Read returns, so the equality operators here
 * decide what a round trip proves.
 */
#pragma once
// A record that uses every member form of the save format, shared by the serialiser tests and
// the fuzz target so that both cover all of the reader.

#include "engine/io/NrbfCodecs.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sample {

inline constexpr const char* kLibrary = "Tarnwell.Framework.Common";

enum class Colour { Red, Green, Blue };

struct Leaf {
    std::int32_t Count = 0;
    std::optional<std::string> Label;
    friend bool operator==(const Leaf&, const Leaf&) = default;
};

struct Flag {
    bool Raised = false;
    friend bool operator==(const Flag&, const Flag&) = default;
};

struct Sample {
    std::optional<std::string> Name;
    std::string Required;
    std::int32_t Number = 0;
    float Ratio = 0;
    bool Enabled = false;
    engine::DateTime When;
    engine::Guid Id;
    Colour Tint = Colour::Red;
    std::optional<std::vector<std::string>> Tags;
    std::optional<std::vector<std::string>> Unique;
    // A vector of pairs keeps insertion order and makes it part of equality: the same entries in
    // another order compare unequal.
    std::optional<std::vector<std::pair<std::string, Leaf>>> ByName;
    std::optional<Leaf> Child;
    std::vector<std::variant<Leaf, Flag>> Mixed;
    // Two std::function objects cannot be compared, so a defaulted operator== would be deleted and
    // the one below is written by hand. A member added to this struct must be added there too, or
    // the round trip will not notice its loss.
    std::function<bool(int)> Test;
    // std::vector may hold Sample while the type is still incomplete; a std::optional<Sample>
    // member could not.
    std::vector<Sample> Children;

    // The test is never stored, so it takes no part in comparisons.
    friend bool operator==(const Sample& a, const Sample& b) {
        // Ratio is compared by its bits, so a NaN matches the same NaN and 0.0 differs from -0.0,
        // the reverse of what == on floats gives.
        return a.Name == b.Name && a.Required == b.Required && a.Number == b.Number &&
               std::bit_cast<std::uint32_t>(a.Ratio) == std::bit_cast<std::uint32_t>(b.Ratio) &&
               a.Enabled == b.Enabled && a.When == b.When && a.Id == b.Id && a.Tint == b.Tint &&
               a.Tags == b.Tags && a.Unique == b.Unique && a.ByName == b.ByName && a.Child == b.Child &&
               a.Mixed == b.Mixed && a.Children == b.Children;
    }
};

inline const engine::NrbfRecord<Leaf>& LeafRecord() {
    // Members are stored in the order they are listed, Count before Label; the byte-for-byte
    // layout test depends on it.
    static const engine::NrbfRecord<Leaf> record("Tarnwell.Framework.Common.Leaf", kLibrary, [](auto& r) {
        r.Member("Count", &Leaf::Count, engine::NrbfInt32{})
            .Member("Label", &Leaf::Label, engine::NrbfOptional<engine::NrbfText>{});
    });
    return record;
}

inline const engine::NrbfRecord<Flag>& FlagRecord() {
    static const engine::NrbfRecord<Flag> record("Tarnwell.Framework.Common.Flag", kLibrary, [](auto& r) {
        r.Member("Raised", &Flag::Raised, engine::NrbfBoolean{});
    });
    return record;
}

inline const engine::NrbfRecord<Sample>& SampleRecord() {
    using namespace engine;
    // Children takes its nested description from r, not from SampleRecord(): calling that again
    // while its static is still being built is undefined. Leaf and Flag come from functions with
    // statics of their own, so their references stay valid after this lambda ends.
    static const NrbfRecord<Sample> record("Tarnwell.Framework.Common.Sample", kLibrary, [](auto& r) {
        r.Member("Name", &Sample::Name, NrbfOptional<NrbfText>{})
            .Member("Required", &Sample::Required, NrbfText{})
            .Member("Number", &Sample::Number, NrbfInt32{})
            .Member("Ratio", &Sample::Ratio, NrbfSingle{})
            .Member("Enabled", &Sample::Enabled, NrbfBoolean{})
            .Member("When", &Sample::When, NrbfDateTime{})
            .Member("Id", &Sample::Id, NrbfGuid{})
            .Member("Tint", &Sample::Tint, NrbfEnum<Colour>{Colour::Blue})
            .Member("Tags", &Sample::Tags, NrbfOptional<NrbfTextList>{})
            .Member("Unique", &Sample::Unique, NrbfOptional<NrbfTextList>{{.unique = true}})
            .Member("ByName", &Sample::ByName,
                    NrbfOptional<NrbfTextMap<NrbfNested<Leaf>>>{
                        NrbfTextMap<NrbfNested<Leaf>>(kLibrary, NrbfNested<Leaf>(LeafRecord()))})
            .Member("Child", &Sample::Child, NrbfOptional<NrbfNested<Leaf>>{NrbfNested<Leaf>(LeafRecord())})
            .Member("Mixed", &Sample::Mixed,
                    NrbfArray<NrbfOneOf<Leaf, Flag>>{NrbfOneOf<Leaf, Flag>(LeafRecord(), FlagRecord())})
            .Member("Test", &Sample::Test, NrbfNeverStored<std::function<bool(int)>>{})
            .Member("Children", &Sample::Children, NrbfArray<NrbfNested<Sample>>{NrbfNested<Sample>(r)});
    });
    return record;
}

}  // namespace sample
