/*
 * Finds a configuration by name in two steps: the lower-cased name itself, then the default of its
 * kind. The constructor fills the map that Find reads, and no method changes it afterwards.
 * configs_ shares ownership of the configurations and keeps their order, while config_ only points
 * to them. Both GetConfigFor overloads lower-case through LowerName, call Find and warn when it
 * gives null.
 */
#include "core/config/PrefabConfigurationProvider.h"

#include "core/config/CleanName.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <optional>

namespace tarnwell::core {

PrefabConfigurationProvider::PrefabConfigurationProvider(
    std::vector<std::shared_ptr<const IPrefabConfiguration>> configs)
    : configs_(std::move(configs)) {
    for (const auto& config : configs_) {
        // Keys are lower-cased because the map compares exact characters. "Pistol.weapon" and
        // "pistol.Weapon" therefore collide: emplace keeps the first and reports the second as not
        // added.
        const auto [it, added] = config_.emplace(ToLowerInvariant(config->PrefabName()), config.get());
        if (!added) {
            throw ConfigurationError(ConfigurationFailure::DuplicateName, Config::Range,
                                     "Duplicate configuration name: " + config->PrefabName());
        }
    }
}

namespace {

// A lower-cased copy of a name, on the stack when it is short (every name of the catalogue is):
// looked up many times a frame, it must not cost an allocation.
class LowerName {
public:
    // The prefix is copied as it is, so it must be lower case already.
    explicit LowerName(std::string_view name, std::string_view prefix = {}) {
        const std::size_t size = prefix.size() + name.size();
        char* out = small_;
        if (size > sizeof(small_)) {
            large_.resize(size);
            out = large_.data();
        }
        std::copy(prefix.begin(), prefix.end(), out);
        std::transform(name.begin(), name.end(), out + prefix.size(),
                       [](char c) { return ToLowerInvariant(c); });
        view_ = std::string_view(out, size);
    }
    // view_ may point into small_, so a member-wise copy would view the buffer of the object it
    // came from.
    LowerName(const LowerName&) = delete;
    LowerName& operator=(const LowerName&) = delete;
    [[nodiscard]] std::string_view View() const { return view_; }

private:
    char small_[96];
    std::string large_;
    std::string_view view_;
};

// The kind of a lower-cased name: the text between its first and second dot.
std::optional<std::string_view> KindOf(std::string_view lowerName) {
    const auto firstDot = lowerName.find('.');
    if (firstDot == std::string_view::npos)
        return std::nullopt;
    std::string_view kind = lowerName.substr(firstDot + 1);
    // "pistol.weapon" and "pistol.weapon.rare" both give "weapon"; a name that ends at its first
    // dot gives an empty kind, not nullopt.
    return kind.substr(0, kind.find('.'));
}

}  // namespace

// Builds the same name that Find tries second, so the two must change together.
std::string FallbackConfigName(std::string_view lowerName) {
    const auto kind = KindOf(lowerName);
    return kind ? "default." + std::string(*kind) : std::string();
}

const IPrefabConfiguration* PrefabConfigurationProvider::Find(std::string_view lowerName) const {
    if (const auto own = config_.find(lowerName); own != config_.end())
        return own->second;
    if (const auto kind = KindOf(lowerName)) {
        // For "pistol.weapon" this builds "default.weapon". A missing "default.weapon" asked for
        // by name looks itself up once more here and ends in null.
        const LowerName fallback(*kind, "default.");
        if (const auto found = config_.find(fallback.View()); found != config_.end())
            return found->second;
    }
    return nullptr;
}

const IPrefabConfiguration* PrefabConfigurationProvider::GetConfigFor(
    const engine::GameObject* object) const {
    const std::string_view clean =
        object != nullptr && object->Alive() ? CleanNameView(object->Name()) : std::string_view{};
    const LowerName lower(clean);
    if (const IPrefabConfiguration* found = Find(lower.View()))
        return found;
    engine::Log::Warning("{0} has no configuration.", lower.View());
    return nullptr;
}

const IPrefabConfiguration* PrefabConfigurationProvider::GetConfigFor(std::string_view name) const {
    const LowerName lower(name);
    if (const IPrefabConfiguration* found = Find(lower.View()))
        return found;
    // Prints the name as the caller wrote it, whereas the object overload prints the cleaned,
    // lower-cased one.
    engine::Log::Warning("{0} has no configuration.", name);
    return nullptr;
}

std::vector<const IPrefabConfiguration*> PrefabConfigurationProvider::GetAllConfigWith(Config config) const {
    std::vector<const IPrefabConfiguration*> found;
    for (const auto& each : configs_) {
        if (each->HasConfiguration(config))
            found.push_back(each.get());
    }
    return found;
}

}  // namespace tarnwell::core
