// The scene's template store. Loads complete into the cache through completion steps that hold
// the store weakly, so a load that finishes after its scene ended changes nothing. Instances are
// built by the world with the store's scene scope, which injects their components' services.

#include "core/prefabs/GamePrefabRepository.h"

#include "core/config/CleanName.h"
#include "core/prefabs/ComposeByKind.h"
#include "core/prefabs/GamePrefabTypeName.h"
#include "core/prefabs/PrefabKind.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace tarnwell::core {
namespace {

// The two texts of a miss; which overload missed sets the level.
constexpr std::string_view kMissAtPose = "Failed to locate prefab: ";
constexpr std::string_view kMissToLoad = "Failed to locate and load prefab with name: ";

}  // namespace
namespace {

// The size test must come first: with a longer suffix the subtraction would wrap around and substr
// would throw. For "Red_Barrel" and "barrel" the start is 10 - 6 = 4, so "Barrel" is compared with
// "barrel" and matches.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return suffix.size() <= text.size() &&
           EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

// Where pre-warmed instances are put while they wait to be destroyed.
constexpr glm::vec3 kFarAway{0.0f, 1000000.0f, 0.0f};

}  // namespace

// When the scope binds no composers, a default set takes their place, so composers_ is never null
// and the methods below dereference it without a test. In that set only the environment slot is
// filled.
GamePrefabRepository::GamePrefabRepository(engine::Container& container, engine::World& world,
                                           engine::AssetStore& assets,
                                           std::shared_ptr<EntityComposers> composers)
    : container_(container),
      world_(world),
      assets_(assets),
      composers_(composers != nullptr ? std::move(composers) : std::make_shared<EntityComposers>()) {}

// ----- loading -----

engine::Task GamePrefabRepository::LoadAssetAsync(std::string asset) {
    // Without a shared_ptr owner weak_from_this() is empty, the completion step below could not
    // lock the store, and the loaded template would never reach the cache.
    assert(!weak_from_this().expired() && "the template store must be owned by a shared_ptr");
    std::shared_ptr<engine::AssetLoad> load = assets_.LoadTemplateAsync(std::move(asset));
    // The step is stored inside the load, so it must hold the load weakly too: a shared handle
    // here would make the load own itself.
    load->completed = [self = weak_from_this(),
                       weak = std::weak_ptr<engine::AssetLoad>(load)](const engine::AssetLoad&) {
        auto store = self.lock();
        auto handle = weak.lock();
        if (store != nullptr && handle != nullptr)
            store->CacheFromKeyLoad(handle);
    };
    // The local handle keeps the load alive through the wait. Until the completion step records
    // it, the store has no other handle to it.
    co_await load->Wait();
}

// One load at a time: the next asset is requested only after the wait for the one before it has
// ended. The list is taken by value so that it lives in the task across those waits.
engine::Task GamePrefabRepository::LoadAssetsAsync(std::vector<std::string> assets) {
    for (std::string& asset : assets) co_await LoadAssetAsync(std::move(asset));
}

// Works like LoadAssetAsync, once per label and in list order, but a single load may deliver many
// templates, so its completion step is CacheFromLabelLoad.
engine::Task GamePrefabRepository::LoadAssetsGroupsAsync(std::vector<std::string> assets) {
    assert(!weak_from_this().expired() && "the template store must be owned by a shared_ptr");
    for (std::string& label : assets) {
        std::shared_ptr<engine::AssetLoad> load = assets_.LoadTemplatesByLabelAsync(std::move(label));
        load->completed = [self = weak_from_this(),
                           weak = std::weak_ptr<engine::AssetLoad>(load)](const engine::AssetLoad&) {
            auto store = self.lock();
            auto handle = weak.lock();
            if (store != nullptr && handle != nullptr)
                store->CacheFromLabelLoad(handle);
        };
        co_await load->Wait();
    }
}

// Key loads and label loads go over in one list. ClearCache empties both records, so after it only
// loads recorded since then are handed on.
GamePrefabRepository::~GamePrefabRepository() {
    std::vector<std::shared_ptr<engine::AssetLoad>> loads;
    for (auto& [name, load] : addressDictionary_) loads.push_back(std::move(load));
    for (auto& load : addressListDictionary_) loads.push_back(std::move(load));
    assets_.KeepUnreleased(std::move(loads));
}

// The cache name is the template's own root name, not the key it was requested by, so later
// lookups must use the root name. A failed load or one without a result changes nothing.
void GamePrefabRepository::CacheFromKeyLoad(const std::shared_ptr<engine::AssetLoad>& load) {
    if (!load->Succeeded() || load->Result() == nullptr)
        return;
    std::shared_ptr<const engine::TemplateAsset> asset = load->Result();
    const std::string& name = asset->root.name;
    // The first template of a name stays. The test is exact, so "Barrel" and "barrel" are both
    // cached, though lookups that ignore case answer only the first of them.
    if (FindExact(name) != nullptr)
        return;
    AddToCache(name, asset);
    const bool recorded = std::any_of(addressDictionary_.begin(), addressDictionary_.end(),
                                      [&](const auto& entry) { return entry.first == name; });
    if (!recorded)
        addressDictionary_.emplace_back(name, load);
}

// Templates already cached under the same exact name are passed over one by one; the rest of the
// label is still added.
void GamePrefabRepository::CacheFromLabelLoad(const std::shared_ptr<engine::AssetLoad>& load) {
    if (!load->Succeeded() || load->Results().empty())
        return;
    for (const auto& asset : load->Results()) {
        if (FindExact(asset->root.name) == nullptr)
            AddToCache(asset->root.name, asset);
        // The load is recorded once, whether or not this template was new. With three results, the
        // first pass adds it and the other two find it, so ClearCache releases it a single time.
        if (std::find(addressListDictionary_.begin(), addressListDictionary_.end(), load) ==
            addressListDictionary_.end()) {
            addressListDictionary_.push_back(load);
        }
    }
}

// Builds one throwaway instance of each cached template of the given kinds, at most one per frame.
// Two kinds with 3 and 2 matching templates wait 3 + 1 + 2 + 1 + 1 = 8 frames. The task uses the
// store between frames, so the store must live until the task ends.
engine::Task GamePrefabRepository::PreWarmAssetGroups(std::vector<GamePrefabType> assetGroups) {
    for (GamePrefabType type : assetGroups) {
        // By index: the cache may be cleared between frames, and then the walk ends.
        for (size_t i = 0; i < dictionary_.size(); ++i) {
            if (!IsPrefabType(dictionary_[i].name, type))
                continue;
            // A copy, so the name stays valid even if the cache changes while the instance is
            // built.
            const std::string name = dictionary_[i].name;
            if (engine::GameObject* instance = GetPrefabInstance(name)) {
                // Silencing and moving happen in the same step as the build, before the task gives
                // up the frame.
                for (engine::AudioSource* source : instance->GetComponentsInChildren<engine::AudioSource>())
                    source->SetEnabled(false);
                instance->GetTransform().SetPosition(kFarAway);
                world_.Destroy(*instance, 3.0f);
            }
            // Reached only after a match, so templates of other kinds cost no frame.
            co_await engine::NextFrame();
        }
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}

// ----- finding -----

void GamePrefabRepository::AddToCache(const std::string& name,
                                      std::shared_ptr<const engine::TemplateAsset> asset) {
    // The size before the push is the new entry's place: with four entries cached, the fifth gets
    // 4. The indexes hold places rather than pointers because the vector may move its entries as
    // it grows. Places stay right because entries are only appended, or all cleared together with
    // the indexes.
    const size_t at = dictionary_.size();
    dictionary_.push_back({name, std::move(asset)});
    exactIndex_.emplace(name, at);
    caseIndex_.emplace(name, at);  // a later name differing in case keeps the first
}

// Must agree with NameEqualIgnoringCase: names that compare equal have to hash alike, or the index
// would miss them. "Barrel" and "BARREL" fold to the same characters and so give the same hash.
// Change the two together.
size_t GamePrefabRepository::NameHashIgnoringCase::operator()(std::string_view name) const {
    // FNV-1a over the lower-cased characters.
    std::uint64_t hash = 14695981039346656037ull;
    // The cast to unsigned char stops a negative char from being sign-extended, which would flip
    // the upper bits of the hash.
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(ToLowerInvariant(c))) * 1099511628211ull;
    return static_cast<size_t>(hash);
}

bool GamePrefabRepository::NameEqualIgnoringCase::operator()(std::string_view a, std::string_view b) const {
    return EqualsIgnoringCase(a, b);
}

// The pointer leads into dictionary_, so it holds only until the next template is added or the
// cache is cleared. The same goes for FindExact and FindEndingWith.
const GamePrefabRepository::Cached* GamePrefabRepository::FindIgnoringCase(std::string_view name) const {
    auto found = caseIndex_.find(name);
    return found != caseIndex_.end() ? &dictionary_[found->second] : nullptr;
}

const GamePrefabRepository::Cached* GamePrefabRepository::FindExact(std::string_view name) const {
    auto found = exactIndex_.find(name);
    return found != exactIndex_.end() ? &dictionary_[found->second] : nullptr;
}

// No index can answer an ending, so this walks the whole cache in the worst case. With
// "Big_Grenade" loaded before "Small_Grenade", the name "grenade" gives "Big_Grenade".
const GamePrefabRepository::Cached* GamePrefabRepository::FindEndingWith(std::string_view name) const {
    for (const Cached& cached : dictionary_) {
        if (EndsWithIgnoringCase(cached.name, name))
            return &cached;
    }
    return nullptr;
}

// Returns the name as the template spells it: asking for "barrel" gives "Barrel" when that is what
// was loaded. This makes it a test for presence as well.
std::optional<std::string> GamePrefabRepository::GetPrefabName(std::string_view name) const {
    const Cached* cached = FindIgnoringCase(name);
    if (cached == nullptr)
        return std::nullopt;
    return cached->name;
}

// A snapshot: templates loaded later do not appear in it, and its shared pointers keep the
// template objects alive after the cache is cleared.
std::vector<std::shared_ptr<const engine::TemplateAsset>> GamePrefabRepository::GetAllPrefabs() const {
    std::vector<std::shared_ptr<const engine::TemplateAsset>> all;
    all.reserve(dictionary_.size());
    for (const Cached& cached : dictionary_) all.push_back(cached.asset);
    return all;
}

// ----- listing -----

LazySequence<engine::GameObject*> GamePrefabRepository::Instances(GamePrefabType type, bool composed) {
    // The outer function makes a generator with its own counter starting at 0, and each step of
    // that generator builds one new instance. Both capture the store by plain pointer, so the
    // sequence must not be used after the store is gone.
    return LazySequence<engine::GameObject*>([this, type, composed] {
        return LazySequence<engine::GameObject*>::Generator(
            [this, type, composed, i = size_t{0}]() mutable -> std::optional<engine::GameObject*> {
                for (; i < dictionary_.size(); ++i) {
                    if (!IsPrefabType(dictionary_[i].name, type))
                        continue;
                    // The counter moves on before the return, so the next step starts behind this
                    // entry. The name is copied because building the instance may outlast the
                    // entry.
                    const std::string name = dictionary_[i++].name;
                    return composed ? GetGameObject(name) : GetPrefabInstance(name);
                }
                return std::nullopt;
            });
    });
}

LazySequence<engine::GameObject*> GamePrefabRepository::GetGameObjectsOfType(GamePrefabType prefabType) {
    return Instances(prefabType, true);
}

LazySequence<engine::GameObject*> GamePrefabRepository::GetPrefabInstancesOfType(GamePrefabType prefabType) {
    return Instances(prefabType, false);
}

LazySequence<std::string> GamePrefabRepository::GetPrefabNamesOfType(GamePrefabType prefabType) {
    return LazySequence<std::string>([this, prefabType] {
        return LazySequence<std::string>::Generator(
            [this, prefabType, i = size_t{0}]() mutable -> std::optional<std::string> {
                // Every cached name is found again by GetPrefabName, so the empty result that ends
                // the sequence comes only from running past the last entry.
                for (; i < dictionary_.size(); ++i) {
                    if (IsPrefabType(dictionary_[i].name, prefabType))
                        return GetPrefabName(dictionary_[i++].name);
                }
                return std::nullopt;
            });
    });
}

// ----- instancing -----

engine::GameObject& GamePrefabRepository::Make(const Cached& cached, engine::GameObject* parent,
                                               const glm::vec3* position, const glm::quat* rotation) {
    // A null position or rotation leaves that option unset instead of passing a zero pose. The
    // scope is always the store's own, whichever overload asked.
    engine::InstantiateOptions options;
    options.parent = parent;
    options.scope = &container_;
    if (position != nullptr)
        options.position = *position;
    if (rotation != nullptr)
        options.rotation = *rotation;
    // Keep the template alive for the whole build even if the cache is cleared meanwhile.
    const std::shared_ptr<const engine::TemplateAsset> asset = cached.asset;
    return world_.Instantiate(asset->plan, options);
}

const GamePrefabRepository::Cached* GamePrefabRepository::FindOrReport(std::string_view name,
                                                                       engine::LogLevel level,
                                                                       std::string_view miss) const {
    // The message is put together only when logging is on, so a miss with logging off builds no
    // strings.
    const Cached* cached = FindIgnoringCase(name);
    if (cached == nullptr && engine::Log::Enabled())
        engine::Log::Write(level, std::string(miss) + std::string(name));
    return cached;
}

// The strict lookup: case must match and a miss is silent, so "barrel" does not find "Barrel" here
// although the other overloads do. The instance type is ignored.
engine::GameObject* GamePrefabRepository::GetPrefabInstance(std::string_view name, GameInstanceType) {
    const Cached* cached = FindExact(name);
    return cached != nullptr ? &Make(*cached, nullptr, nullptr, nullptr) : nullptr;
}

// A miss is a warning here, an information line in the overload with a parent, and an error in the
// one that takes only a name.
engine::GameObject* GamePrefabRepository::GetPrefabInstance(std::string_view name, const glm::vec3& position,
                                                            const glm::quat& rotation) {
    const Cached* cached = FindOrReport(name, engine::LogLevel::Warning, kMissAtPose);
    return cached != nullptr ? &Make(*cached, nullptr, &position, &rotation) : nullptr;
}

engine::GameObject* GamePrefabRepository::GetPrefabInstance(std::string_view name, const glm::vec3& position,
                                                            const glm::quat& rotation,
                                                            engine::GameObject* parent) {
    const Cached* cached = FindOrReport(name, engine::LogLevel::Info, kMissToLoad);
    return cached != nullptr ? &Make(*cached, parent, &position, &rotation) : nullptr;
}

engine::GameObject* GamePrefabRepository::GetPrefabInstance(std::string_view name) {
    const Cached* cached = FindOrReport(name, engine::LogLevel::Error, kMissToLoad);
    return cached != nullptr ? &Make(*cached, nullptr, nullptr, nullptr) : nullptr;
}

// Skips the kind dispatch: whatever template the ending finds is composed as an explosive. The
// result is the object the composer returned, which is the instance itself when the slot is empty.
engine::GameObject* GamePrefabRepository::InstantiateExplosive(std::string_view name,
                                                               const glm::vec3& position,
                                                               const glm::quat& rotation) {
    const Cached* cached = FindEndingWith(name);
    if (cached == nullptr) {
        engine::Log::Error("No prefab ends with {0}", name);
        return nullptr;
    }
    engine::GameObject& instance = Make(*cached, nullptr, &position, &rotation);
    return &EntityComposers::Apply(composers_->AsExplosive, instance, container_);
}

// The kind is read from the name as the caller wrote it, not from the cached spelling that the
// lookup matched.
engine::GameObject* GamePrefabRepository::GetGameObject(std::string_view itemName) {
    engine::GameObject* instance = GetPrefabInstance(itemName);
    return instance != nullptr ? &CreateGameObjectWithComponents(itemName, *instance) : nullptr;
}

engine::GameObject* GamePrefabRepository::GetGameObject(std::string_view itemName, const glm::vec3& position,
                                                        const glm::quat& rotation, bool asCollectable) {
    engine::GameObject* instance = GetPrefabInstance(itemName, position, rotation);
    if (instance == nullptr)
        return nullptr;
    // The dispatch runs first and the pickup composer is laid over its result. Since this store's
    // dispatch leaves collectables alone, the pickup composer runs at most once, and only when the
    // caller asks for it.
    engine::GameObject& composed = CreateGameObjectWithComponents(itemName, *instance);
    return asCollectable ? &EntityComposers::Apply(composers_->AsCollectable, composed, container_)
                         : &composed;
}

engine::GameObject* GamePrefabRepository::GetGameObject(std::string_view itemName, const glm::vec3& position,
                                                        const glm::quat& rotation,
                                                        engine::GameObject* parent) {
    engine::GameObject* instance = GetPrefabInstance(itemName, position, rotation, parent);
    return instance != nullptr ? &CreateGameObjectWithComponents(itemName, *instance) : nullptr;
}

engine::GameObject& GamePrefabRepository::CreateGameObjectWithComponents(std::string_view itemName,
                                                                         engine::GameObject& prefab) {
    // Collectables are composed only by the addressed store; here they come back as made.
    return ComposeByKind(*composers_, itemName, prefab, container_, CollectableComposition::None);
}

// ----- ending -----

void GamePrefabRepository::Destroy(engine::GameObject& gameObject, float time) {
    world_.Destroy(gameObject, time);
}

// Instances already made are not destroyed. A load still under way is in neither record, so it is
// not released here, and its template enters the emptied cache when it completes.
void GamePrefabRepository::ClearCache() {
    engine::Log::Info("Clearing Prefab Repository Cache");
    // Releasing comes before the records are cleared, because they hold the handles needed for it.
    for (auto& [name, load] : addressDictionary_) load->Release();
    for (auto& load : addressListDictionary_) load->Release();
    dictionary_.clear();
    // Both indexes must be emptied along with dictionary_: a place left behind would point past
    // its end, or at a different template once new ones are loaded.
    exactIndex_.clear();
    caseIndex_.clear();
    addressDictionary_.clear();
    addressListDictionary_.clear();
}

}  // namespace tarnwell::core
