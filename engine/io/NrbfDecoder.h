#pragma once
// Walks a parsed document from its root for the record descriptions. The graph must be a tree:
// every object is reached exactly once, which rules out reference cycles and shared objects
// (whose repeated decoding could grow a small file into an enormous record), nesting is limited
// in depth and what the records reserve for lists and texts is limited in total.

#include "engine/io/NrbfDocument.h"

#include <cstdint>
#include <set>
#include <string>

namespace engine {

class NrbfDecoder {
public:
    static constexpr int kMaxDepth = kNrbfMaxDepth;

    explicit NrbfDecoder(const NrbfDocument& document) : document_(document) {}

    [[nodiscard]] static bool IsNull(const NrbfValue& value) {
        return std::holds_alternative<std::monostate>(value);
    }

    /// The object value refers to, when it exists, is of that kind and was not taken before;
    /// otherwise none, with the error recorded.
    [[nodiscard]] const NrbfObject* Take(const NrbfValue& value, NrbfObjectKind kind);
    /// Takes the root object; none when it is missing or not of the class named.
    [[nodiscard]] const NrbfObject* TakeRoot(const std::string& className);

    /// Records the first error and returns false, so readers can `return decoder.Fail(...)`.
    bool Fail(std::string message);
    [[nodiscard]] const std::string& Error() const { return error_; }
    /// Counts bytes about to be reserved for the records; fails beyond kNrbfMaxDecodedBytes, so a
    /// claimed count is refused before any memory is taken for it.
    bool Charge(std::size_t bytes);
    /// True when every object of the document was taken: nothing stray was left in the file.
    [[nodiscard]] bool TookEverything() const { return taken_.size() == document_.ObjectCount(); }

    /// Held while a nested object is decoded; false when the nesting is too deep.
    class Level {
    public:
        explicit Level(NrbfDecoder& decoder) : decoder_(decoder) { ++decoder_.depth_; }
        ~Level() { --decoder_.depth_; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
        [[nodiscard]] bool Ok() const {
            return decoder_.depth_ <= kMaxDepth || decoder_.Fail("nesting too deep");
        }

    private:
        NrbfDecoder& decoder_;
    };

private:
    const NrbfDocument& document_;
    std::set<std::int32_t> taken_;
    int depth_ = 0;
    std::size_t charged_ = 0;
    std::string error_;
};

}  // namespace engine
