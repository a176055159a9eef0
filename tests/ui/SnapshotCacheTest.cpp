// The thumbnail cache over a temporary data folder: files named by lower-cased key under the
// version's folder, read back by a later run whatever the key's case, earlier versions' folders
// swept by a new version's first write, and disk failures that cost only the file.

#include "engine/log/Log.h"
#include "tests/engine/io/TempFolder.h"
#include "ui/SnapshotCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tarnwell::ui {
namespace {

namespace fs = std::filesystem;

engine::Texture Picture(int width, int height, glm::u8vec4 colour) {
    engine::Texture texture(width, height);
    for (auto& pixel : texture.MutablePixels()) pixel = colour;
    texture.SetPixel(0, 0, {255, 0, 0, 255});  // bottom-left, to see the rows kept in order
    return texture;
}

void Touch(const fs::path& file, const std::string& text = "x") {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class SnapshotCacheTest : public ::testing::Test {
protected:
    testing_io::TempFolder data;
    fs::path Cache() const { return data.Path() / "spritecache"; }
    SnapshotCache Make(const std::string& version = "1.2.0") const {
        return SnapshotCache(engine::DataFolder(data.Path()), version);
    }
};

TEST_F(SnapshotCacheTest, AFirstRunWritesLowerCasedFilesThatALaterRunReadsWhateverTheCaseOfTheKey) {
    {
        SnapshotCache cache = Make();
        EXPECT_EQ(cache.GetTexture("Pistol.weapon"), nullptr);
        EXPECT_FALSE(fs::exists(Cache()));
        cache.StoreTexture("Pistol.weapon", Picture(40, 24, {10, 20, 30, 128}));
        ASSERT_TRUE(fs::is_regular_file(Cache() / "1.2.0" / "pistol.weapon.png"));
        // A key already kept is not stored again.
        const auto before = fs::last_write_time(Cache() / "1.2.0" / "pistol.weapon.png");
        cache.StoreTexture("PISTOL.weapon", Picture(8, 8, {0, 0, 0, 255}));
        EXPECT_EQ(cache.GetTexture("pistol.WEAPON")->Width(), 40);
        EXPECT_EQ(fs::last_write_time(Cache() / "1.2.0" / "pistol.weapon.png"), before);
    }
    SnapshotCache later = Make();
    const auto read = later.GetTexture("PISTOL.Weapon");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Width(), 40);
    EXPECT_EQ(read->Height(), 24);
    EXPECT_EQ(read->GetPixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(read->GetPixel(5, 5), glm::u8vec4(10, 20, 30, 128));
    // Its bytes are kept: the file is not needed again, and every answer is a new texture.
    fs::remove(Cache() / "1.2.0" / "pistol.weapon.png");
    const auto again = later.GetTexture("pistol.weapon");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, read);
    EXPECT_EQ(again->Width(), 40);
}

TEST_F(SnapshotCacheTest, ANewVersionDeletesTheFoldersOfEarlierVersionsOnlyAndKeepsPlainFiles) {
    Touch(Cache() / "1.1.0" / "pistol.weapon.png");
    Touch(Cache() / "1.0.0" / "deep" / "file.png");
    Touch(Cache() / "notes.txt");
    Touch(data.Path() / "elsewhere" / "keep.png");
    fs::create_directory_symlink(data.Path() / "elsewhere", Cache() / "linked");

    SnapshotCache cache = Make("1.2.0");
    EXPECT_EQ(cache.GetTexture("pistol.weapon"), nullptr) << "another version's file is not read";
    EXPECT_TRUE(fs::exists(Cache() / "1.1.0")) << "nothing is deleted before the first write";
    cache.StoreTexture("Rifle.weapon", Picture(4, 4, {1, 2, 3, 255}));

    EXPECT_FALSE(fs::exists(Cache() / "1.1.0"));
    EXPECT_FALSE(fs::exists(Cache() / "1.0.0"));
    EXPECT_TRUE(fs::exists(Cache() / "notes.txt"));
    EXPECT_TRUE(fs::exists(data.Path() / "elsewhere" / "keep.png")) << "a link is not followed";
    EXPECT_TRUE(fs::exists(Cache() / "1.2.0" / "rifle.weapon.png"));

    // The version's folder exists now: a later write deletes nothing.
    Touch(Cache() / "0.9.0" / "old.png");
    cache.StoreTexture("Sniper.weapon", Picture(4, 4, {1, 2, 3, 255}));
    EXPECT_TRUE(fs::exists(Cache() / "0.9.0" / "old.png"));
}

TEST_F(SnapshotCacheTest, PicturesAreKeptOncePerKeyAndClearForgetsThemButNotTheBytesOrFiles) {
    SnapshotCache cache = Make();
    auto texture = std::make_shared<engine::Texture>(Picture(8, 8, {9, 9, 9, 255}));
    const auto first = engine::Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 600.0f);
    const auto second = engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.0f, 0.0f}, 100.0f);
    EXPECT_FALSE(cache.Get("Coin.money"));
    cache.Store("Coin.money", first);
    cache.Store("COIN.MONEY", second);
    ASSERT_TRUE(cache.Get("coin.Money"));
    EXPECT_FLOAT_EQ(cache.Get("coin.Money")->PixelsPerUnit(), 600.0f);
    cache.StoreTexture("Coin.money", *texture);

    engine::LogCapture log;
    cache.Clear();
    EXPECT_TRUE(log.Contains("Clearing Snapshot Cache"));
    EXPECT_FALSE(cache.Get("Coin.money"));
    fs::remove(Cache() / "1.2.0" / "coin.money.png");
    EXPECT_NE(cache.GetTexture("coin.money"), nullptr) << "the bytes stay";
    Touch(Cache() / "1.2.0" / "coin.money.png");
    cache.Clear();
    EXPECT_TRUE(fs::exists(Cache() / "1.2.0" / "coin.money.png"));
}

TEST_F(SnapshotCacheTest, DiskFailuresAndUnusableNamesCostOnlyTheFile) {
    struct Case {
        const char* what;
        std::string version;
        std::string key;
    };
    const Case cases[] = {
        {"a version with a separator", "../escape", "Pistol.weapon"},
        {"a version that is ..", "..", "Pistol.weapon"},
        {"an empty version", "", "Pistol.weapon"},
        {"a key with a separator", "1.2.0", "../../Pistol.weapon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_io::TempFolder folder;
        engine::LogCapture log;
        SnapshotCache cache(engine::DataFolder(folder.Path() / "data"), c.version);
        cache.StoreTexture(c.key, Picture(4, 4, {1, 2, 3, 255}));
        EXPECT_FALSE(log.Lines().empty());
        const auto kept = cache.GetTexture(c.key);
        ASSERT_NE(kept, nullptr) << "kept in memory";
        EXPECT_EQ(kept->Width(), 4);
        // Nothing was written anywhere, inside the data folder or out of it.
        EXPECT_FALSE(fs::exists(folder.Path() / "data" / "spritecache" / "1.2.0" / "pistol.weapon.png"));
        EXPECT_FALSE(fs::exists(folder.Path() / "escape"));
        EXPECT_FALSE(fs::exists(folder.Path() / "pistol.weapon.png"));
        EXPECT_FALSE(fs::exists(folder.Path() / "data" / "pistol.weapon.png"));
    }

    // A folder that cannot be made (a plain file stands in its place): logged, kept in memory.
    Touch(Cache(), "not a folder");
    SnapshotCache blocked = Make();
    engine::LogCapture log;
    blocked.StoreTexture("Pistol.weapon", Picture(4, 4, {1, 2, 3, 255}));
    EXPECT_TRUE(log.ContainsPart("Snapshot cache: could not create"));
    EXPECT_NE(blocked.GetTexture("Pistol.weapon"), nullptr);

    // A damaged file is no picture: none, so the thumbnail is rendered and written again.
    fs::remove(Cache());
    Touch(Cache() / "1.2.0" / "rifle.weapon.png", "not a png");
    SnapshotCache damaged = Make();
    EXPECT_EQ(damaged.GetTexture("Rifle.weapon"), nullptr);
    damaged.StoreTexture("Rifle.weapon", Picture(6, 6, {1, 2, 3, 255}));
    SnapshotCache next = Make();
    ASSERT_NE(next.GetTexture("rifle.weapon"), nullptr);
    EXPECT_EQ(next.GetTexture("rifle.weapon")->Width(), 6);
}

}  // namespace
}  // namespace tarnwell::ui
