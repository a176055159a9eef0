#pragma once
// A set of texts that keeps the order in which they were added. It cannot hold a text twice,
// so whatever is built from it (a saved loadout, say) has no repeated element either.

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwell::core {

class TextSet {
public:
    TextSet() = default;
    TextSet(std::initializer_list<std::string> texts) {
        for (const auto& text : texts) Add(text);
    }

    /// The set of these texts in this order; none when one of them repeats.
    [[nodiscard]] static std::optional<TextSet> FromUnique(std::vector<std::string> texts) {
        // Ordered, not hashed: the texts may come from a file.
        std::set<std::string_view> seen;
        for (const auto& text : texts) {
            if (!seen.insert(text).second)
                return std::nullopt;
        }
        TextSet set;
        set.items_ = std::move(texts);
        return set;
    }

    [[nodiscard]] bool Contains(std::string_view text) const {
        return std::find(items_.begin(), items_.end(), text) != items_.end();
    }
    /// Appends the text; false, and nothing changes, when it is there already.
    bool Add(std::string text) {
        if (Contains(text))
            return false;
        items_.push_back(std::move(text));
        return true;
    }
    /// False when the text was not there.
    bool Remove(std::string_view text) {
        const auto found = std::find(items_.begin(), items_.end(), text);
        if (found == items_.end())
            return false;
        items_.erase(found);
        return true;
    }

    /// The texts in the order they were added.
    [[nodiscard]] const std::vector<std::string>& Items() const { return items_; }
    [[nodiscard]] std::size_t Size() const { return items_.size(); }
    [[nodiscard]] bool Empty() const { return items_.empty(); }
    [[nodiscard]] auto begin() const { return items_.begin(); }
    [[nodiscard]] auto end() const { return items_.end(); }

    friend bool operator==(const TextSet&, const TextSet&) = default;

private:
    std::vector<std::string> items_;
};

}  // namespace tarnwell::core
