#pragma once
// A map from text that keeps its keys in the order they were added. It cannot hold a key twice,
// so whatever is built from it (the owned items of a save, say) has no repeated key either.
// Lookups walk the entries: the maps it serves hold a few dozen entries at most.

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwell::core {

template <class V>
class TextMap {
public:
    using Entry = std::pair<std::string, V>;

    TextMap() = default;
    TextMap(std::initializer_list<Entry> entries) {
        for (const auto& entry : entries) Add(entry.first, entry.second);
    }

    /// The map of these entries in this order; none when a key repeats.
    [[nodiscard]] static std::optional<TextMap> FromUnique(std::vector<Entry> entries) {
        // Ordered, not hashed: the keys may come from a file.
        std::set<std::string_view> seen;
        for (const auto& entry : entries) {
            if (!seen.insert(entry.first).second)
                return std::nullopt;
        }
        TextMap map;
        map.entries_ = std::move(entries);
        return map;
    }

    [[nodiscard]] bool Contains(std::string_view key) const { return Position(key) != entries_.end(); }
    /// The value under the key, or null.
    [[nodiscard]] V* Find(std::string_view key) {
        const auto found = Position(key);
        return found == entries_.end() ? nullptr : &entries_[found - entries_.begin()].second;
    }
    [[nodiscard]] const V* Find(std::string_view key) const {
        const auto found = Position(key);
        return found == entries_.end() ? nullptr : &found->second;
    }
    /// Appends the entry; false, and nothing changes, when the key is there already.
    bool Add(std::string key, V value) {
        if (Contains(key))
            return false;
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    /// Replaces the value of the key in its place, or appends the entry.
    void Set(std::string key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
        } else {
            entries_.emplace_back(std::move(key), std::move(value));
        }
    }
    /// False when the key was not there.
    bool Remove(std::string_view key) {
        const auto found = Position(key);
        if (found == entries_.end())
            return false;
        entries_.erase(found);
        return true;
    }

    /// The entries in the order their keys were added.
    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }
    [[nodiscard]] std::size_t Size() const { return entries_.size(); }
    [[nodiscard]] bool Empty() const { return entries_.empty(); }
    [[nodiscard]] auto begin() const { return entries_.begin(); }
    [[nodiscard]] auto end() const { return entries_.end(); }

    friend bool operator==(const TextMap&, const TextMap&) = default;

private:
    [[nodiscard]] typename std::vector<Entry>::const_iterator Position(std::string_view key) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [key](const Entry& entry) { return entry.first == key; });
    }

    std::vector<Entry> entries_;
};

}  // namespace tarnwell::core
