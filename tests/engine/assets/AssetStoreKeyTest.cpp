/*
 * Checks how asset keys find their files: which spellings and types match, which source wins and
 * which keys are refused. The fixture writes small files into temporary folders and gives the
 * store two roots in order, then a built-in folder that is searched after them. The store answers
 * from an index of its sources, so a file written later needs a Refresh, or a new AddRoot for its
 * folder, before its key is looked up. Tests without the fixture check the spelling of root
 * folders and the normalising of keys by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "AssetStoreTestFiles.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameStepper.h"

namespace {

using engine::AssetLocation;
using engine::AssetStore;
using engine::AssetType;

class AssetStoreKeys : public ::testing::Test {
protected:
    AssetStoreKeys() {
        shipped.Write("Config/LevelList.txt", R"({"levels": [1, 2]})");
        shipped.Write("Config/Mask.json", "{}");
        shipped.Write("Main/LanguageUIPanel.prefab.json", R"({"name": "LanguageUIPanel"})");
        shipped.Write("Res/Prefabs/UI/HelpScene/Scenes/HelpScene_1.prefab.json", R"({"name": "S1"})");
        shipped.Write("ResourcesAssets/Textures/Atlas/Common/coin.png", "png");
        shipped.Write("SpriteAtlas/Common.atlas.json", "{}");
        shipped.Write("Game/Piece.prefab.json", R"({"name": "Piece"})");
        shipped.Write("Game/Piece.png", "png");
        shipped.Write("Fonts/Main.ttf", "ttf");
        shipped.Write("Audio/click.wav", "wav");
        shipped.Write("Spine/Cat.skel.json", "{}");
        shipped.Write("Anim/Door.controller.json", "{}");
        // The same key lies in both roots, with contents that tell which of them answered.
        shipped.Write("Override/Same.txt", "shipped");
        generated.Write("Override/Same.txt", "generated");
        generated.Write("Generated/Only.txt", "made at build time");
        builtin.Write("Fallback/Only.txt", "built in");
        // This key is in the first root too, so the built-in copy is hidden from Load and reached
        // through LoadBuiltin.
        builtin.Write("Config/LevelList.txt", "built-in copy");
        store.AddRoot(shipped.path());
        store.AddRoot(generated.path());
        store.SetBuiltinFolder(builtin.path());
    }

    engine::testing::FrameStepper frames;
    // late stays unattached until a test adds it as a root. Members are destroyed in reverse
    // order, so the store goes before the folders it has indexed.
    assets_test::TempFolder shipped, generated, builtin, late;
    AssetStore store;
};

TEST_F(AssetStoreKeys, EverySpellingResolvesToOneFile) {
    struct Case {
        const char* key;
        AssetType type;
        const char* path;  // relative to its source; null when nothing matches
        // The type Locate reports: the one asked for or, with Any, the one the file's ending
        // implies. Config/LevelList.txt is Text for Any but Json when asked for as Json.
        AssetType loadsAs;
    };
    // The rows show the matching rules. The ending may be left out, a leading Assets/ or
    // Assets/AssetBundles/ is dropped, and .prefab or .spriteatlas leads to the JSON file that
    // holds the asset. The type then filters what is left: a .txt file can be read as Json and a
    // .json file as Text, but a font is no Text. Where a template and a picture share a stem, Any
    // takes the template. Letter case counts, so config/levellist finds nothing.
    const Case cases[] = {
        {"Config/LevelList", AssetType::Any, "Config/LevelList.txt", AssetType::Text},
        {"Config/LevelList", AssetType::Json, "Config/LevelList.txt", AssetType::Json},
        {"Config/LevelList.txt", AssetType::Text, "Config/LevelList.txt", AssetType::Text},
        {"Assets/AssetBundles/Config/LevelList.txt", AssetType::Json, "Config/LevelList.txt",
         AssetType::Json},
        {"Assets/AssetBundles/Config/LevelList", AssetType::Text, "Config/LevelList.txt", AssetType::Text},
        {"Config/Mask", AssetType::Text, "Config/Mask.json", AssetType::Text},
        {"Main/LanguageUIPanel", AssetType::Template, "Main/LanguageUIPanel.prefab.json",
         AssetType::Template},
        {"Main/LanguageUIPanel", AssetType::Any, "Main/LanguageUIPanel.prefab.json", AssetType::Template},
        {"Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_1", AssetType::Template,
         "Res/Prefabs/UI/HelpScene/Scenes/HelpScene_1.prefab.json", AssetType::Template},
        {"Assets/Res/Prefabs/UI/HelpScene/Scenes/HelpScene_1.prefab", AssetType::Any,
         "Res/Prefabs/UI/HelpScene/Scenes/HelpScene_1.prefab.json", AssetType::Template},
        {"Assets/ResourcesAssets/Textures/Atlas/Common/coin", AssetType::Sprite,
         "ResourcesAssets/Textures/Atlas/Common/coin.png", AssetType::Sprite},
        {"SpriteAtlas/Common", AssetType::Atlas, "SpriteAtlas/Common.atlas.json", AssetType::Atlas},
        {"SpriteAtlas/Common.spriteatlas", AssetType::Any, "SpriteAtlas/Common.atlas.json", AssetType::Atlas},
        // One stem, two files: the type picks.
        {"Game/Piece", AssetType::Template, "Game/Piece.prefab.json", AssetType::Template},
        {"Game/Piece", AssetType::Texture, "Game/Piece.png", AssetType::Texture},
        {"Game/Piece", AssetType::Any, "Game/Piece.prefab.json", AssetType::Template},
        {"Fonts/Main", AssetType::Font, "Fonts/Main.ttf", AssetType::Font},
        {"Audio/click", AssetType::Audio, "Audio/click.wav", AssetType::Audio},
        {"Spine/Cat", AssetType::Skeleton, "Spine/Cat.skel.json", AssetType::Skeleton},
        {"Anim/Door", AssetType::Animator, "Anim/Door.controller.json", AssetType::Animator},
        {"Generated/Only", AssetType::Text, "Generated/Only.txt", AssetType::Text},
        {"Fallback/Only", AssetType::Text, "Fallback/Only.txt", AssetType::Text},
        // Missing, or present only as another type.
        {"Config/Nope", AssetType::Any, nullptr, AssetType::Any},
        {"Fonts/Main", AssetType::Text, nullptr, AssetType::Any},
        {"Audio/click", AssetType::Texture, nullptr, AssetType::Any},
        {"Main/LanguageUIPanel", AssetType::Texture, nullptr, AssetType::Any},
        {"config/levellist", AssetType::Any, nullptr, AssetType::Any},
    };
    for (const auto& c : cases) {
        // The rows share the same assertions, so the key is added to a failure message to tell
        // which row failed.
        SCOPED_TRACE(c.key);
        auto loc = store.Locate(c.key, c.type);
        EXPECT_EQ(store.Exists(c.key, c.type), c.path != nullptr);
        // A null path marks a key that must not resolve, and loc must not be dereferenced for it.
        if (!c.path) {
            EXPECT_FALSE(loc.has_value());
            continue;
        }
        ASSERT_TRUE(loc.has_value());
        EXPECT_EQ(loc->path, c.path);
        EXPECT_EQ(loc->type, c.loadsAs);
    }
}

TEST_F(AssetStoreKeys, FoldersAreSearchedInOrderAndTheBuiltInFolderLast) {
    auto same = store.Load<engine::TextAsset>("Override/Same");
    ASSERT_TRUE(same);
    // Both roots hold this key, and the one added first wins.
    EXPECT_EQ(same->text(), "shipped");
    auto list = store.Load<engine::TextAsset>("Config/LevelList");
    ASSERT_TRUE(list);
    EXPECT_NE(list->text(), "built-in copy");
    auto only = store.LoadBuiltin<engine::TextAsset>("Config/LevelList");
    ASSERT_TRUE(only);
    EXPECT_EQ(only->text(), "built-in copy");
    EXPECT_EQ(store.Locate("Fallback/Only")->source, AssetLocation::Source::Builtin);
    // LoadBuiltin looks in the built-in folder alone: the key exists in both roots and still gives
    // null.
    EXPECT_EQ(store.LoadBuiltin<engine::TextAsset>("Override/Same"), nullptr);
}

TEST_F(AssetStoreKeys, RefreshSeesFilesAddedLater) {
    EXPECT_FALSE(store.Exists("Config/Late"));
    shipped.Write("Config/Late.txt", "late");
    // The key was already looked up before the file existed, so an answer remembered from that
    // lookup must not outlive the Refresh.
    store.Refresh();
    EXPECT_TRUE(store.Exists("Config/Late"));
}

// A key loaded and still held leads to its new file for the next load once the sources change,
// and each asset is given back to the entry it came from.
TEST_F(AssetStoreKeys, AHeldKeyFollowsItsSourcesWhenTheyChange) {
    struct Case {
        const char* name;
        const char* key;
        const char* before;
        const char* after;
        // Runs while the asset loaded before it is still held.
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a file written into the first folder", "Generated/Only", "made at build time", "now shipped",
         [this] {
             shipped.Write("Generated/Only.txt", "now shipped");
             store.Refresh();
         }},
        {"a folder added over the built-in one", "Fallback/Only", "built in", "downloaded",
         [this] {
             late.Write("Fallback/Only.txt", "downloaded");
             store.AddRoot(late.path());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto held = store.Load<engine::TextAsset>(c.key);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->text(), c.before);
        c.change();
        auto next = store.Load<engine::TextAsset>(c.key);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->text(), c.after);
        // RefCount speaks for the entry the key leads to now. The old asset is still held as well,
        // yet the answer is 1 and not 2.
        EXPECT_EQ(store.RefCount(c.key), 1) << "the new entry, loaded once";
        // Releasing next empties the new entry. Releasing held afterwards has to find the old
        // entry by the asset itself, since the key no longer leads there.
        store.Release(next);
        store.Release(held);
        EXPECT_EQ(store.RefCount(c.key), 0);
        // Loaded again, then given back by key: the count goes back to nothing.
        ASSERT_TRUE(store.Load<engine::TextAsset>(c.key));
        store.Release(c.key);
        EXPECT_EQ(store.RefCount(c.key), 0);
    }
}

// However the folder is spelt, its files are indexed by their path inside it; a linked file is
// resolved, so one that leads out of the folder is no key of it.
TEST(AssetStoreRoots, FilesAreKeyedByTheirPathInsideTheFolderAsGiven) {
    namespace fs = std::filesystem;
    engine::testing::FrameStepper frames;
    assets_test::TempFolder content, outside, links;
    content.Write("Config/Nested/A.txt", "a");
    outside.Write("Secret.txt", "secret");
    // Two links with opposite outcomes: a file link inside the folder that leads out of it, which
    // must give no key, and a directory link that leads to the folder, which must work as a root.
    fs::create_symlink(outside / "Secret.txt", content / "Config/Out.txt");
    fs::create_directory_symlink(content.path(), links / "content");
    // One folder in four spellings: plain, with a trailing slash, by way of "..", and through a
    // link. Keys cut from the file paths by the length of the spelling would differ among them,
    // while the expected path is the same for all four.
    const std::string spellings[] = {content.path(), content.path() + "/", content.path() + "/Config/..",
                                     links / "content"};
    for (const std::string& folder : spellings) {
        SCOPED_TRACE(folder);
        // A new store for each spelling, so that a key found through an earlier root cannot hide a
        // failure of this one.
        AssetStore store;
        store.AddRoot(folder);
        auto a = store.Load<engine::TextAsset>("Config/Nested/A");
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(), "a");
        EXPECT_EQ(store.Locate("Config/Nested/A")->path, "Config/Nested/A.txt");
        EXPECT_FALSE(store.Exists("Config/Out"));
        EXPECT_FALSE(store.Exists("Secret"));
    }
}

TEST(AssetKeyNormalize, RefusesEveryKeyThatCouldLeaveItsRoot) {
    struct Case {
        std::string key;
        // A piece of the expected error text, searched for within the whole message.
        const char* why;
    };
    // The NUL row passes its length of 10, because a string built from the literal alone would end
    // at the NUL, after the eight characters of "Config/a", and be a valid key.
    const Case refused[] = {
        {"", "empty"},
        {"../secret.txt", "\"..\""},
        {"Config/../../etc/passwd", "\"..\""},
        {"Config/..", "\"..\""},
        {"/etc/passwd", "absolute"},
        {"C:/Windows/win.ini", "absolute"},
        {"Config\\..\\x", "backslash"},
        {std::string("Config/a\0b", 10), "NUL"},
        {"Config//Level", "empty path segment"},
        {"Config/", "empty path segment"},
        {"./Config/Level", "\".\""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.key);
        std::string out, error;
        EXPECT_FALSE(engine::NormalizeKey(c.key, out, error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::string out, error;
    // Two dots inside a name are allowed; what is refused is a whole segment "..". The key also
    // comes out unchanged, so the Assets/AssetBundles/ prefix is not removed at this stage but
    // when the store looks for the file.
    EXPECT_TRUE(engine::NormalizeKey("Assets/AssetBundles/Config/Level..v2.txt", out, error));
    EXPECT_EQ(out, "Assets/AssetBundles/Config/Level..v2.txt");
}

TEST_F(AssetStoreKeys, RefusedKeysFailWithALoggedErrorAndReachNoFile) {
    // A file beside the root, which the ".." keys below would name if they were followed.
    std::string outside = shipped.path() + "/../tessavel_outside_secret.txt";
    { std::ofstream(outside) << "secret"; }
    // The NUL key passes its length of 9 to keep the part from the NUL onwards.
    const std::string keys[] = {"../tessavel_outside_secret.txt",
                                "Config/../../tessavel_outside_secret.txt",
                                outside,
                                "..\\tessavel_outside_secret.txt",
                                std::string("Config/\0x", 9),
                                "Config//LevelList"};
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        // Each key gets its own capture, so the error found below cannot come from the key before.
        assets_test::LogCapture log;
        EXPECT_FALSE(store.Exists(key));
        EXPECT_EQ(store.Load(key, AssetType::Text), nullptr);
        auto handle = store.LoadAsync<engine::TextAsset>(key);
        // A refused key fails at the request itself: the handle is done although no frame has been
        // stepped.
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(handle.Status(), engine::AsyncStatus::Failed);
        EXPECT_NE(handle.Error().find("refused key"), std::string::npos) << handle.Error();
        EXPECT_EQ(handle.Result(), nullptr);
        EXPECT_TRUE(log.Contains("refused key")) << log.All();
    }
    // The file lies beside the temporary folder and not in it, so the test deletes it by hand. The
    // loop uses EXPECT and not ASSERT, so a failing key does not keep it from being reached.
    std::filesystem::remove(outside);
}

}  // namespace
