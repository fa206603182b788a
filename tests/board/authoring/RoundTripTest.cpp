// The authoring demo over each generated template exports a file that loads to the same table.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "board/authoring/RoundMaskAuthorScene.h"
#include "gamedata/board/templates/PieceMaskLoader.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "gamedata/records/SteppedContentTest.h"
#include "support/TempDir.h"

namespace tessavel {
namespace {

// Loads a shipped round template through the game's own loader, lets the authoring demo export it,
// then loads the export and compares the two tables field by field. Both loads go through Load,
// which runs the loader's coroutine on a throwaway Host and steps frames until it ends. The steps
// depend on one another: the shipped table and the content root must be in place before the first
// load, and the demo must report success before its export is read.
struct Host : engine::Behaviour {};

std::string ReadTripText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RoundTripTest : public testing::SteppedContentTest, public ::testing::WithParamInterface<int> {
protected:
    std::unique_ptr<PieceMaskTableForRound> Load(int difficulty) {
        // The slot is shared between this function and the callback, so the callback stays
        // copyable although the table it receives is move-only.
        auto slot = std::make_shared<std::unique_ptr<PieceMaskTableForRound>>();
        auto* host = engine::GameObject::Create()->AddComponent<Host>();
        engine::RoutineHandle handle = host->StartCoroutine(GameTools::GetLevelDifficultyMaskForRoundConfig(
            difficulty, [slot](std::unique_ptr<PieceMaskTableForRound> t) { *slot = std::move(t); }));
        // If the coroutine does not finish, the slot is still empty and Load returns null, which
        // the callers' ASSERT_TRUE catches.
        EXPECT_TRUE(StepUntil([&] { return handle.IsDone(); }));
        engine::DestroyImmediate(host->gameObject());
        return std::move(*slot);
    }
};

TEST_P(RoundTripTest, TheExportOfTheShippedTemplateLoadsAsTheSameTable) {
    const int d = GetParam();
    const std::string shipped =
        ReadTripText(std::string(TESSAVEL_CONTENT_DIR) + "/Config/RoundMask/" + std::to_string(d) + ".txt");
    ASSERT_FALSE(shipped.empty());
    WriteContent("Config/RoundMask/" + std::to_string(d) + ".txt", shipped);
    // The masks, behind the test's own folder.
    engine::AssetStore::Instance().AddRoot(TESSAVEL_CONTENT_DIR);
    std::unique_ptr<PieceMaskTableForRound> original = Load(d);
    ASSERT_TRUE(original);
    ASSERT_FALSE(original->empty());

    engine::testing::TempDir out;
    // -1 means the demo has not reported yet; the callback turns it into 0 for failure or 1 for
    // success, so waiting for >= 0 ends on either outcome.
    int result = -1;
    BuildRoundMaskAuthorDemo(d, out.path(), [&result](bool written) { result = written ? 1 : 0; });
    ASSERT_TRUE(StepUntil([&] { return result >= 0; }));
    ASSERT_EQ(result, 1);
    engine::DestroyImmediate(engine::GameObject::Find("RoundMaskAuthorCanvas"));

    // Under another id, so that nothing cached from the first load can answer.
    const std::string exported =
        ReadTripText(out / ("Assets/AssetBundles/Config/RoundMask/" + std::to_string(d) + ".txt"));
    ASSERT_FALSE(exported.empty());
    WriteContent("Config/RoundMask/9.txt", exported);
    std::unique_ptr<PieceMaskTableForRound> back = Load(9);
    ASSERT_TRUE(back);
    // Equal sizes, together with finding each original cell below, prove that both tables have the
    // same cells.
    ASSERT_EQ(back->size(), original->size());
    // Board positions may differ by less than 0.001 on each axis; picture cells, ids and link
    // order must match exactly.
    auto near = [](engine::Vector2 a, engine::Vector2 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    };
    for (const auto& [cell, t] : *original) {
        auto it = back->find(cell);
        ASSERT_NE(it, back->end()) << t.Id;
        const PieceMaskDataForRound& b = it->second;
        EXPECT_EQ(b.Id, t.Id);
        EXPECT_TRUE(near(b.Pos, t.Pos)) << t.Id << " " << b.Pos.x << "," << b.Pos.y;
        EXPECT_EQ(b.ImagePos, t.ImagePos) << t.Id;
        // The link lists are dereferenced below, so their presence has to be established first.
        ASSERT_TRUE(b.linkIds && t.linkIds && b.LinkPoses && t.LinkPoses && b.LinkImagePoses &&
                    t.LinkImagePoses);
        EXPECT_EQ(*b.linkIds, *t.linkIds) << t.Id;
        ASSERT_EQ(b.LinkPoses->size(), t.LinkPoses->size());
        for (size_t i = 0; i < t.LinkPoses->size(); ++i) {
            EXPECT_TRUE(near((*b.LinkPoses)[i], (*t.LinkPoses)[i])) << t.Id;
            EXPECT_EQ((*b.LinkImagePoses)[i], (*t.LinkImagePoses)[i]) << t.Id;
        }
        EXPECT_EQ(b.LeftBorder, t.LeftBorder) << t.Id;
        EXPECT_EQ(b.TopBorder, t.TopBorder) << t.Id;
        EXPECT_EQ(b.RightBorder, t.RightBorder) << t.Id;
        EXPECT_EQ(b.BottomBorder, t.BottomBorder) << t.Id;
        EXPECT_FLOAT_EQ(b.Scale, t.Scale);
        EXPECT_FLOAT_EQ(b.width, t.width);
        EXPECT_FLOAT_EQ(b.height, t.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, RoundTripTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace tessavel
