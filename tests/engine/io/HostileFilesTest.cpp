// Things that are not files, put where the game reads: a folder, a FIFO with no writer, a link to
// a device. Every reader refuses them with its own report, at once (a FIFO never holds a read),
// and the game goes on with what it would use for a damaged file. And files past the size bound
// of their kind, refused unread.

#include "engine/assets/AssetStore.h"
#include "engine/io/Files.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/SaveStorage.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/FontLibrary.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::ErrorCode;

enum class NotAFile { Folder, Fifo, LinkToADevice };

void Put(NotAFile kind, const fs::path& at) {
    fs::create_directories(at.parent_path());
    switch (kind) {
        case NotAFile::Folder:
            fs::create_directory(at);
            break;
        case NotAFile::Fifo:
            ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
            break;
        case NotAFile::LinkToADevice:
            fs::create_symlink("/dev/zero", at);
            break;
    }
}

// One reader of the game: where it reads, and whether it refused what it found there as it
// should. `put` places the thing; readers that list their folder first (the asset store) call it
// after the listing, which saw a file there, so that the read itself meets the thing.
struct Reader {
    const char* name;
    const char* path;  // relative to the test's folder
    std::function<::testing::AssertionResult(const fs::path& root, engine::LogCapture& log,
                                             const std::function<void()>& put)>
        read;
};

::testing::AssertionResult Refused(bool read, const engine::Error* error, ErrorCode expected) {
    if (read)
        return ::testing::AssertionFailure() << "read as a file";
    if (error->code != expected)
        return ::testing::AssertionFailure()
               << "code " << static_cast<int>(error->code) << ": " << error->message;
    return ::testing::AssertionSuccess();
}

template <class R>
::testing::AssertionResult Unreadable(const R& result) {
    return Refused(result.Ok(), result.Ok() ? nullptr : &result.Error(), ErrorCode::Unreadable);
}

// A file listed by a store made now, then replaced by the thing.
std::unique_ptr<engine::AssetStore> ListedThenReplaced(const fs::path& root, const char* path,
                                                       const engine::ComponentRegistry& registry,
                                                       const std::function<void()>& put) {
    fs::create_directories((root / path).parent_path());
    (void)engine::Files::WriteAllText(root / path, "{}");
    auto store = std::make_unique<engine::AssetStore>(root / "assets", registry);
    fs::remove(root / path);
    put();
    return store;
}

const Reader kReaders[] = {
    {"any file", "file",
     [](const fs::path& root, engine::LogCapture&, const std::function<void()>& put) {
         put();
         return Unreadable(engine::Files::ReadAllBytes(root / "file"));
     }},
    {"the save", "data/player.inventoryData",
     [](const fs::path& root, engine::LogCapture&, const std::function<void()>& put) {
         put();
         const engine::SaveStorage storage{engine::DataFolder(root / "data")};
         return Unreadable(storage.ReadBytes({"", "player.inventoryData"}));
     }},
    {"the preferences", "data/preferences.json",
     [](const fs::path& root, engine::LogCapture& log, const std::function<void()>& put) {
         put();
         engine::PreferenceStore store(engine::DataFolder(root / "data"));
         if (!log.ContainsPart("PreferenceStore: Ignoring unreadable preferences"))
             return ::testing::AssertionFailure() << "no warning";
         // The next save puts the thing aside and writes a file of its own.
         store.SetInt("A", 1);
         if (auto saved = store.Save(); !saved)
             return ::testing::AssertionFailure() << saved.Error().message;
         if (engine::PreferenceStore(engine::DataFolder(root / "data")).GetInt("A") != 1)
             return ::testing::AssertionFailure() << "not saved";
         return ::testing::AssertionSuccess();
     }},
    {"a font", "Fonts/Custom.ttf",
     [](const fs::path& root, engine::LogCapture& log, const std::function<void()>& put) {
         put();
         fs::copy_file(fs::path("assets/Fonts/DejaVuSans.ttf"), root / "Fonts/DejaVuSans.ttf");
         engine::FontLibrary fonts(root / "Fonts");
         const auto font = fonts.Get("Custom");
         if (font == nullptr || font->Name() != "DejaVuSans")
             return ::testing::AssertionFailure() << "no default font instead";
         if (!log.ContainsPart("UI: font Custom cannot be read"))
             return ::testing::AssertionFailure() << "not reported";
         return ::testing::AssertionSuccess();
     }},
    {"a sound", "assets/AudioClips/Coin.wav",
     [](const fs::path& root, engine::LogCapture&, const std::function<void()>& put) {
         const engine::ComponentRegistry registry;
         const auto store = ListedThenReplaced(root, "assets/AudioClips/Coin.wav", registry, put);
         return Unreadable(store->LoadText("AudioClips/Coin.wav"));
     }},
    {"a scene", "assets/Scenes/Odd.scene.json",
     [](const fs::path& root, engine::LogCapture&, const std::function<void()>& put) {
         const engine::ComponentRegistry registry;
         const auto store = ListedThenReplaced(root, "assets/Scenes/Odd.scene.json", registry, put);
         return Unreadable(store->LoadSceneJson("Odd"));
     }},
    {"a template", "assets/Prefabs/Odd.prefab.json",
     [](const fs::path& root, engine::LogCapture& log, const std::function<void()>& put) {
         put();
         const engine::ComponentRegistry registry;
         engine::AssetStore store(root / "assets", registry);
         // A folder is walked into like any other; the rest is reported.
         if (!fs::is_directory(root / "assets/Prefabs/Odd.prefab.json") &&
             !log.ContainsPart("AssetStore: Prefabs/Odd.prefab.json is not a regular file; left out")) {
             auto failure = ::testing::AssertionFailure() << "not reported; the log says:";
             for (const auto& line : log.Lines()) failure << "\n" << line.text;
             return failure;
         }
         if (store.FindTemplate("Prefabs/Odd"))
             return ::testing::AssertionFailure() << "read as a template";
         return ::testing::AssertionSuccess();
     }},
};

class HostileFilesTest : public ::testing::TestWithParam<std::tuple<NotAFile, int>> {};

TEST_P(HostileFilesTest, EveryReaderRefusesWhatIsNotARegularFileWithoutWaiting) {
    const auto [kind, index] = GetParam();
    const Reader& reader = kReaders[index];
    testing_io::TempFolder temp;
    engine::LogCapture log;
    EXPECT_TRUE(reader.read(temp.Path(), log, [&, kind = kind] { Put(kind, temp.Path() / reader.path); }))
        << reader.name;
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<NotAFile, int>>& info) {
    static const char* const kinds[] = {"Folder", "Fifo", "LinkToADevice"};
    std::string name = std::string(kinds[static_cast<int>(std::get<0>(info.param))]) + "_" +
                       kReaders[std::get<1>(info.param)].name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Readers, HostileFilesTest,
                         ::testing::Combine(::testing::Values(NotAFile::Folder, NotAFile::Fifo,
                                                              NotAFile::LinkToADevice),
                                            ::testing::Range(0, static_cast<int>(std::size(kReaders)))),
                         CaseName);

// Each kind of file has a bound; one byte past it the file is refused unread (a sparse file, so
// the test costs no disk), and the message says which bound.
struct Oversized {
    const char* path;  // under the asset folder
    std::uintmax_t bound;
    const char* kind;
};

const Oversized kOversized[] = {
    {"AudioClips/Big.wav", engine::AssetStore::kMaxSoundFileBytes, "sound"},
    {"AvatarMasks/Big.json", engine::AssetStore::kMaxDataFileBytes, "data file"},
    {"Sprites/Big.png", engine::AssetStore::kMaxRawFileBytes, "raw asset"},
};

class OversizedFilesTest : public ::testing::TestWithParam<Oversized> {};

TEST_P(OversizedFilesTest, ARawAssetPastTheBoundOfItsKindIsRefusedUnread) {
    const Oversized& file = GetParam();
    testing_io::TempFolder temp;
    const fs::path path = temp.Path() / "assets" / file.path;
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(engine::Files::WriteAllText(path, ""));
    const engine::ComponentRegistry registry;
    const engine::AssetStore store(temp.Path() / "assets", registry);
    EXPECT_EQ(engine::AssetStore::MaxRawBytes(file.path), file.bound);

    fs::resize_file(path, file.bound);
    EXPECT_TRUE(store.LoadText(file.path));
    fs::resize_file(path, file.bound + 1);
    const auto read = store.LoadText(file.path);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error().code, ErrorCode::Unreadable);
    EXPECT_EQ(read.Error().message, "the file has " + std::to_string(file.bound + 1) +
                                        " bytes, more than the " + std::to_string(file.bound) + " a " +
                                        file.kind + " may have");
}

INSTANTIATE_TEST_SUITE_P(Kinds, OversizedFilesTest, ::testing::ValuesIn(kOversized));

TEST(OversizedFontTest, AFontPastItsBoundIsRefusedAndTheDefaultServes) {
    testing_io::TempFolder temp;
    fs::create_directories(temp.Path() / "Fonts");
    fs::copy_file(fs::path("assets/Fonts/DejaVuSans.ttf"), temp.Path() / "Fonts/DejaVuSans.ttf");
    ASSERT_TRUE(engine::Files::WriteAllText(temp.Path() / "Fonts/Huge.ttf", ""));
    fs::resize_file(temp.Path() / "Fonts/Huge.ttf", engine::FontLibrary::kMaxFontFileBytes + 1);
    engine::LogCapture log;
    engine::FontLibrary fonts(temp.Path() / "Fonts");
    const auto font = fonts.Get("Huge");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), "DejaVuSans");
    EXPECT_TRUE(log.ContainsPart("UI: font Huge cannot be read: File too large"));
}

}  // namespace
