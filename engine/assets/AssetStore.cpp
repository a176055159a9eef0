/*
 * Indexes an asset folder once, at construction, and serves templates, scenes and raw files from
 * that index. Scan reads each template's JSON for its address and labels, but the object tree and
 * plan are built on first use by Parse, which stores the outcome in the entry. Direct lookups and
 * asynchronous loads both go through Parse. Asynchronous requests wait in `pending_` until
 * BeginFrame serves them, which sets their status and then runs `completed`. Scenes and raw files
 * are read from disk on request.
 */
#include "engine/assets/AssetStore.h"

#include "engine/io/Files.h"
#include "engine/log/Log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <unistd.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::string_view kTemplateExtension = ".prefab.json";
constexpr std::string_view kSceneExtension = ".scene.json";

bool EndsWith(std::string_view text, std::string_view end) {
    // The length is checked first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The bytes of an asset file as text, or why not: missing, too large for its kind, not a regular
// file (a folder or FIFO placed under an asset's name), or unreadable. `kind` names what the
// limit is for; the reason is prefixed with `name` when it is not empty.
Result<std::string> ReadAsset(const std::filesystem::path& file, const std::string& name,
                              std::uintmax_t maxBytes, std::string_view kind) {
    const std::string prefix = name.empty() ? "" : name + ": ";
    auto bytes = Files::ReadAllBytes(file, maxBytes);
    if (bytes)
        return std::string(bytes.Value().begin(), bytes.Value().end());
    const Error& error = bytes.Error();
    if (error.code == ErrorCode::NotFound)
        return Error{ErrorCode::NotFound, prefix + "no such file"};
    std::error_code ec;
    // The size is looked up only after the read has failed, to tell a file over the limit from one
    // that cannot be read. The error_code overload keeps a failing lookup from throwing; the
    // general message is used then.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > maxBytes) {
        return Error{ErrorCode::Unreadable,
                     fmt::format("{0}the file has {1} bytes, more than the {2} a {3} may have", prefix, size,
                                 maxBytes, kind)};
    }
    return Error{ErrorCode::Unreadable, prefix + "cannot be read (" + error.message + ")"};
}

Result<std::string> ReadDataFile(const std::filesystem::path& file, const std::string& name) {
    return ReadAsset(file, name, AssetStore::kMaxDataFileBytes, "template or scene");
}

// "Prefabs/GamePlugins/" and "Prefabs/GamePlugins" name the same folder.
std::string FolderPrefix(std::string_view folder) {
    std::string prefix(folder);
    // An empty folder stays empty and stands for the asset root, as a lone "/" would match no
    // relative path.
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    return prefix;
}

// A scene file's JSON: an object, else why not.
Result<nlohmann::json> ReadScene(const Result<std::string>& text, const std::string& file) {
    // Takes the read's Result as it is, so a failed read passes through with its own code and
    // message.
    if (!text)
        return text.Error();
    try {
        nlohmann::json json = nlohmann::json::parse(text.Value());
        if (!json.is_object())
            return Error{ErrorCode::Unreadable, file + ": a scene must be a JSON object"};
        return json;
    } catch (const nlohmann::json::exception& e) {
        return Error{ErrorCode::Unreadable, file + ": " + e.what()};
    }
}

// True for files in the folder itself, not in its subfolders: with "Prefabs/", "Prefabs/Door"
// matches and "Prefabs/Old/Door" does not. With an empty prefix only paths without a slash match.
bool DirectlyIn(std::string_view path, const std::string& prefix) {
    return path.size() > prefix.size() && path.substr(0, prefix.size()) == prefix &&
           path.find('/', prefix.size()) == std::string_view::npos;
}

}  // namespace

AssetStore::AssetStore(std::filesystem::path root, const ComponentRegistry& registry)
    : root_(std::move(root)), registry_(registry) {
    Scan();
}

// Prefers an "assets" folder next to the running executable, then the folder set at build time,
// and otherwise "assets" relative to the working directory.
std::filesystem::path AssetStore::DefaultRoot() {
    std::array<char, 4096> exe{};
    const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    if (n > 0) {
        // readlink does not end the text with a null, so the string is built from the returned
        // length.
        std::filesystem::path beside =
            std::filesystem::path(std::string(exe.data(), static_cast<size_t>(n))).parent_path() / "assets";
        if (std::filesystem::is_directory(beside))
            return beside;
    }
#ifdef TARNWELL_SOURCE_ASSETS
    return TARNWELL_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

void AssetStore::Scan() {
    std::error_code ec;
    if (!std::filesystem::is_directory(root_, ec)) {
        Log::Error("AssetStore: no asset folder at {0}", root_.string());
        return;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        if (it->is_regular_file(ec)) {
            files.push_back(it->path());
        } else if (!it->is_directory(ec)) {
            // Named as listed: relative() would name a link's target.
            Log::Warning("AssetStore: {0} is not a regular file; left out",
                         it->path().lexically_relative(root_).generic_string());
        }
    }
    // Directory listing order is unspecified. Sorting fixes the order in which templates are found
    // and delivered, and decides which of several equal names wins.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string relative = std::filesystem::relative(file, root_).generic_string();
        const std::string name = file.filename().string();
        if (EndsWith(name, kSceneExtension)) {
            // Scenes are keyed by file name without the folder, so of "A/Main.scene.json" and
            // "B/Main.scene.json" the later one, in B, replaces the first.
            scenes_[name.substr(0, name.size() - kSceneExtension.size())] = file;
            continue;
        }
        if (!EndsWith(name, kTemplateExtension)) {
            raw_.push_back(relative);
            continue;
        }
        Entry entry;
        // "Prefabs/Door.prefab.json" gets the path "Prefabs/Door" and, unless its JSON has an
        // "address", the address "Door". Paths are used by the direct lookups, addresses by
        // LoadTemplateAsync.
        entry.path = relative.substr(0, relative.size() - kTemplateExtension.size());
        entry.file = file;
        entry.address = name.substr(0, name.size() - kTemplateExtension.size());
        const auto text = ReadDataFile(file, relative);
        // An unreadable template is still indexed, so that asking for it reports the reason and
        // not that it does not exist. The error is kept here and logged by Parse on first use.
        if (!text) {
            entry.scanError = text.Error().message;
            unreadable_.push_back(relative);
            templates_.push_back(std::move(entry));
            continue;
        }
        try {
            entry.json = nlohmann::json::parse(text.Value());
            if (auto a = entry.json.find("address"); a != entry.json.end())
                entry.address = a->get<std::string>();
            if (auto l = entry.json.find("labels"); l != entry.json.end()) {
                entry.labels = l->get<std::vector<std::string>>();
            }
        } catch (const nlohmann::json::exception& e) {
            entry.scanError = relative + ": " + e.what();
            unreadable_.push_back(relative);
        }
        templates_.push_back(std::move(entry));
    }
}

// The non-const form exists because Parse writes its result into the entry.
AssetStore::Entry* AssetStore::FindEntry(std::string_view path) {
    for (auto& e : templates_) {
        if (e.path == path)
            return &e;
    }
    return nullptr;
}

const AssetStore::Entry* AssetStore::FindEntry(std::string_view path) const {
    for (const auto& e : templates_) {
        if (e.path == path)
            return &e;
    }
    return nullptr;
}

// Tells whether the file was indexed, not whether it can be parsed: a broken template gives true
// as well.
bool AssetStore::HasTemplate(std::string_view path) const {
    return FindEntry(path) != nullptr;
}

// Builds a template once and remembers either outcome. A success returns the same shared asset to
// every later caller; a failure is logged the first time, and its stored message is returned after
// that without another attempt.
Result<std::shared_ptr<const TemplateAsset>> AssetStore::Parse(Entry& entry) {
    if (entry.parsed)
        return entry.parsed;
    if (!entry.failure.empty())
        return Error{ErrorCode::Unreadable, entry.failure};
    std::string message = entry.scanError;
    if (message.empty()) {
        auto asset = std::make_shared<TemplateAsset>();
        asset->key = entry.address;
        asset->path = entry.path;
        asset->labels = entry.labels;
        DescError descError;
        const std::string source = std::filesystem::relative(entry.file, root_).generic_string();
        if (ParseObjectDesc(entry.json, registry_, source, asset->root, descError)) {
            // Filled in before Compile, so that the plan is made from a root that already has its
            // name.
            if (asset->root.name.empty())
                asset->root.name = entry.address;
            try {
                asset->plan = ObjectPlan::Compile(asset->root, registry_);
                entry.parsed = std::move(asset);
                return entry.parsed;
            } catch (const std::exception& e) {
                // Compile reports by exception where ParseObjectDesc fills `descError`; putting
                // both in the same place leaves one failure path below.
                descError.message = source + ": " + e.what();
            }
        }
        message = descError.message;
    }
    Log::Error("AssetStore: cannot read template {0}", message);
    entry.failure = message;
    return Error{ErrorCode::Unreadable, std::move(message)};
}

Result<std::shared_ptr<const TemplateAsset>> AssetStore::FindTemplate(std::string_view path) {
    Entry* entry = FindEntry(path);
    if (entry == nullptr)
        return Error{ErrorCode::NotFound, "no template at " + std::string(path)};
    return Parse(*entry);
}

std::shared_ptr<const TemplateAsset> AssetStore::LoadTemplate(std::string_view path) {
    auto found = FindTemplate(path);
    if (!found) {
        // Other failures come from Parse, which has logged them already, so only a missing
        // template is logged here.
        if (found.Error().code == ErrorCode::NotFound)
            Log::Error("AssetStore: {0}", found.Error().message);
        return nullptr;
    }
    return std::move(found).Value();
}

// Templates that fail to parse are left out of the list, with the reason logged by Parse. The
// result follows the sorted order of the scan.
std::vector<std::shared_ptr<const TemplateAsset>> AssetStore::LoadAllTemplates(std::string_view folder) {
    const std::string prefix = FolderPrefix(folder);
    std::vector<std::shared_ptr<const TemplateAsset>> out;
    for (auto& e : templates_) {
        if (!DirectlyIn(e.path, prefix))
            continue;
        if (auto t = Parse(e))
            out.push_back(std::move(t).Value());
    }
    return out;
}

namespace {

// The size limit for a sort of raw file, and the word for it in the message when a file exceeds
// that limit.
struct RawKind {
    std::uintmax_t maxBytes;
    std::string_view name;
};

// Endings are compared with case, so "hit.WAV" gets the general raw limit and not the one for
// sounds.
RawKind RawKindOf(std::string_view path) {
    if (EndsWith(path, ".wav"))
        return {AssetStore::kMaxSoundFileBytes, "sound"};
    if (EndsWith(path, ".json") || EndsWith(path, ".txt") || EndsWith(path, ".level"))
        return {AssetStore::kMaxDataFileBytes, "data file"};
    return {AssetStore::kMaxRawFileBytes, "raw asset"};
}

}  // namespace

std::uintmax_t AssetStore::MaxRawBytes(std::string_view path) {
    return RawKindOf(path).maxBytes;
}

Result<std::string> AssetStore::LoadText(std::string_view path) const {
    // Only paths listed by the scan are opened, spelled as they were indexed. Templates and scenes
    // are not in this list, and a file added to the folder after the scan is not found.
    if (std::find(raw_.begin(), raw_.end(), path) == raw_.end())
        return Error{ErrorCode::NotFound, "no such asset"};
    const RawKind kind = RawKindOf(path);
    return ReadAsset(root_ / std::string(path), "", kind.maxBytes, kind.name);
}

std::vector<std::string> AssetStore::ListRaw(std::string_view folder) const {
    const std::string prefix = FolderPrefix(folder);
    std::vector<std::string> out;
    for (const auto& r : raw_) {
        if (DirectlyIn(r, prefix))
            out.push_back(r);
    }
    return out;
}

std::vector<std::string> AssetStore::SceneNames() const {
    std::vector<std::string> out;
    for (const auto& [name, file] : scenes_) out.push_back(name);
    return out;
}

Result<nlohmann::json> AssetStore::LoadSceneJson(std::string_view name) const {
    auto it = scenes_.find(std::string(name));
    if (it == scenes_.end()) {
        Log::Error("AssetStore: no scene {0}", name);
        return Error{ErrorCode::NotFound, "no scene " + std::string(name)};
    }
    // A scene that failed once is not read again, even if its file has changed since. Successful
    // reads are not stored, so each call parses the file anew.
    if (auto failed = sceneFailures_.find(name); failed != sceneFailures_.end())
        return Error{ErrorCode::Unreadable, failed->second};  // logged when first tried
    const std::string file = std::filesystem::relative(it->second, root_).generic_string();
    Result<nlohmann::json> json = ReadScene(ReadDataFile(it->second, file), file);
    if (!json) {
        Log::Error("AssetStore: cannot read scene {0}: {1}", name, json.Error().message);
        sceneFailures_.emplace(std::string(name), json.Error().message);
    }
    return json;
}

std::shared_ptr<AssetLoad> AssetStore::LoadTemplateAsync(std::string key) {
    auto load = std::make_shared<AssetLoad>();
    load->request_ = std::move(key);
    // The queue shares ownership, so the load is served even if the caller drops the returned
    // handle. The caller can still set `completed` on it, as nothing runs before ServePending.
    pending_.push_back(load);
    return load;
}

std::shared_ptr<AssetLoad> AssetStore::LoadTemplatesByLabelAsync(
    std::string label, std::function<void(const TemplateAsset&)> perItem) {
    auto load = std::make_shared<AssetLoad>();
    load->request_ = std::move(label);
    load->byLabel_ = true;
    load->perItem_ = std::move(perItem);
    pending_.push_back(load);
    return load;
}

// Counts loads that have been served, are still referenced somewhere and have not been released;
// those waiting in `pending_` are not included.
size_t AssetStore::HeldLoadCount() const {
    return static_cast<size_t>(std::count_if(held_.begin(), held_.end(), [](const auto& w) {
        auto l = w.lock();
        return l && !l->Released();
    }));
}

// Takes over handles whose loads are still unreleased; null and released ones are dropped with the
// argument.
void AssetStore::KeepUnreleased(std::vector<std::shared_ptr<AssetLoad>> loads) {
    for (auto& load : loads) {
        if (load != nullptr && !load->Released())
            kept_.push_back(std::move(load));
    }
}

// Delivers the matching templates to one load and sets its final status. A label load hands over
// each template that parses even when others fail, but a single failure makes the whole load
// Failed, with the messages joined by "; ". So a failed load may still have results.
void AssetStore::Serve(AssetLoad& load) {
    std::vector<std::string> errors;
    bool found = false;
    for (auto& entry : templates_) {
        const bool match = load.byLabel_ ? std::find(entry.labels.begin(), entry.labels.end(),
                                                     load.request_) != entry.labels.end()
                                         : entry.address == load.request_;
        if (!match)
            continue;
        found = true;
        auto parsed = Parse(entry);
        if (!parsed) {
            errors.push_back(parsed.Error().message);
            continue;
        }
        const std::shared_ptr<const TemplateAsset>& asset = parsed.Value();
        load.results_.push_back(asset);
        if (load.perItem_)
            load.perItem_(*asset);
        // The callback may have called Release. Returning here leaves the status Pending, which
        // ServePending then turns into Failed.
        if (load.released_)
            return;  // released from inside the callback
        // A key load ends at the first template delivered; a label load goes on through the whole
        // list.
        if (!load.byLabel_)
            break;
    }
    if (!found) {
        load.status_ = AssetLoad::Status::Failed;
        load.error_ = (load.byLabel_ ? "no template with label " : "no template with key ") + load.request_;
        // A file that does not parse may be the one asked for: its labels are unknown.
        if (load.byLabel_ && !unreadable_.empty()) {
            load.error_ += fmt::format(" ({0} template file(s) cannot be read: {1})", unreadable_.size(),
                                       fmt::join(unreadable_, ", "));
        }
        Log::Error("AssetStore: {0}", load.error_);
    } else if (!errors.empty()) {
        load.status_ = AssetLoad::Status::Failed;
        for (const auto& e : errors) load.error_ += (load.error_.empty() ? "" : "; ") + e;
    } else {
        load.status_ = AssetLoad::Status::Succeeded;
    }
}

void AssetStore::ServePending() {
    // Callbacks may ask for more loads; those are served on the next call.
    std::vector<std::shared_ptr<AssetLoad>> batch;
    // Swapping empties `pending_` before any callback runs, so a request made from inside one goes
    // into the fresh queue and cannot disturb this loop.
    batch.swap(pending_);
    for (auto& load : batch) {
        if (!load->released_)
            Serve(*load);
        // Reached by loads released before or during serving. Without it they would never be done,
        // and a task waiting on one would not resume.
        if (load->status_ == AssetLoad::Status::Pending)
            load->status_ = AssetLoad::Status::Failed;
        held_.push_back(load);
        // Runs after the status is set, so the callback sees a finished load. It is called for
        // released loads too.
        if (load->completed)
            load->completed(*load);
    }
    // `batch` still owns the loads just served, so this removes only older entries whose loads are
    // gone.
    std::erase_if(held_, [](const auto& w) { return w.expired(); });
}

// Serving here, and not in the request calls, is what puts completion outside the call that asked
// for the load.
void AssetStore::BeginFrame(World&) {
    if (!pending_.empty())
        ServePending();
}

}  // namespace engine
