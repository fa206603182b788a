// The in-level stand-in's tile and ring shows over what the builders cut: the board view under the
// panel takes every piece onto its board layer with its own texture, the tile board lays its slot
// backgrounds and gets its box, the ring board asks for its guide; the first "CheckWin" that finds
// every piece complete wins once; an unbuilt level is refused.
#include <gtest/gtest.h>

#include "TileBuilderFixture.h"
#include "board/modes/RingPieces.h"
#include "board/modes/TukuaiBox.h"
#include "board/modes/TukuaiTiles.h"
#include "board/standin/RingStandIn.h"
#include "board/standin/TukuaiStandIn.h"
#include "board/view/GameView.h"
#include "framework/ui/RectNodes.h"

namespace tessavel::testing {
namespace {

using engine::Color32;

class ShowTest : public TileBuilderTest {
protected:
    engine::RectTransform* Panel() { return RectNode("Panel", canvas_->transform(), {1080, 1920}); }
    void CheckWinNow() { EventManager::Instance().FireNameEvent(EventName::CheckWin); }
};

TEST_F(ShowTest, TheTileShowPutsTheCutTilesOnTheBoardAndWinsOnce) {
    WriteMask("MaskTukuai/0/fx0", 8, 8, Color32(255, 0, 0, 255));
    TukuaiDifficultyData row;
    row.ID = 99;
    row.TotalCount = 3;
    row.TemplateName = {"fx0"};
    row.ImageSizeWidth = {8};
    row.ImageSizeHeight = {8};
    row.TouchSizeWidth = {8};
    row.TouchSizeHeight = {8};
    row.UseTemplatePieceCount = {3};
    LevelGameData* level =
        MakeTileLevel(TukuaiType::Square, row, Records(3, int(PieceStateID::Normal), &OneOn));
    ASSERT_NE(level, nullptr);
    Build(manager().EnterSquareTukuaiGame(false));
    ASSERT_TRUE(ReachesTheBoard());

    int shown = -1, wins = 0;
    engine::RectTransform* panel = Panel();
    ASSERT_EQ(
        TukuaiStandIn::Show(panel, *level, {.built = [&](bool ok) { shown = ok; }, .won = [&] { ++wins; }}),
        "");
    EXPECT_EQ(shown, -1) << "reported once the entry is over";
    EventManager::Instance().FireValueEvent(EventName::LoadingOver, false);
    EXPECT_EQ(shown, 1);
    auto* view = panel->gameObject()->GetComponentInChildren<GameView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->gameObject()->GetComponent<TukuaiBox>());
    int tiles = 0;
    ForEachTile(level, [&](TukuaiPiece* t) {
        ++tiles;
        EXPECT_EQ(t->transform()->parent(), view->boardLayer()) << t->Index;
        ASSERT_TRUE(t->rawIcon);
        EXPECT_EQ(t->rawIcon->texture(), level->PieceTextureMap->at(std::to_string(t->Index)).get());
    });
    EXPECT_EQ(tiles, 3);
    EXPECT_EQ(level->TukuaiBgMap->size(), 3u) << "a slot background under every tile away from home";

    CheckWinNow();
    EXPECT_EQ(wins, 0) << "no tile is home";
    ForEachTile(level, [](TukuaiPiece* t) { t->LevelData->PieceState = int(PieceStateID::Complete); });
    CheckWinNow();
    CheckWinNow();
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(level->GameEnd);
}

TEST_F(ShowTest, TheRingShowPutsTheCutRingsOnTheBoardAndAsksForTheGuideOnceTheEntryIsOver) {
    RingDifficultyData row;
    for (const char* key : {"MaskRing/Min", "MaskRing/Max"}) {
        auto mask = engine::AssetStore::Instance().Load<engine::Texture2D>(key);
        ASSERT_TRUE(mask);
        row.ImageWidth.push_back(mask->width());
        row.ImageHeight.push_back(mask->height());
        row.TouchMinSize.push_back(0);
        row.TouchMaxSize.push_back(mask->width() / 2);
        engine::AssetStore::Instance().Release(key);
    }
    row.RingCount = 2;
    LevelGameData* level = MakeRingLevel(0, row, Records(2, int(PieceStateID::InBox), &Home));
    ASSERT_NE(level, nullptr);
    Build(manager().EnterRingGame(false));
    ASSERT_TRUE(ReachesTheBoard());

    int guides = 0;
    auto guide = EventManager::Handler::From([&](const EventObject&) { ++guides; });
    EventManager::Instance().RegisterEvent(EventName::ShowRingClickGuide, guide);
    engine::RectTransform* panel = Panel();
    const std::string error = RingStandIn::Show(panel, *level, {});
    ASSERT_EQ(error, "");
    EXPECT_EQ(guides, 0) << "the guide waits for the end of the entry";
    EventManager::Instance().FireValueEvent(EventName::LoadingOver, false);
    EventManager::Instance().FireValueEvent(EventName::LoadingOver, false);
    EventManager::Instance().UnRegisterEvent(EventName::ShowRingClickGuide, guide);
    EXPECT_EQ(guides, 1);
    auto* view = panel->gameObject()->GetComponentInChildren<GameView>();
    ASSERT_TRUE(view);
    int rings = 0;
    ForEachRing(level, [&](RingPiece* r) {
        ++rings;
        ASSERT_TRUE(r->rawIcon);
        EXPECT_EQ(r->rawIcon->texture(), level->PieceTextureMap->at(std::to_string(r->Index)).get());
    });
    EXPECT_EQ(rings, 2);
}

TEST_F(ShowTest, AnUnbuiltLevelIsRefused) {
    LevelGameData* level = MakeRingLevel(0, RingDifficultyData{}, Records(0, 0, &Home), nullptr);
    ASSERT_NE(level, nullptr);
    int shown = -1;
    EXPECT_NE(RingStandIn::Show(Panel(), *level, {.built = [&](bool ok) { shown = ok; }, .won = nullptr}),
              "");
    EXPECT_EQ(shown, 0);
    EXPECT_NE(TukuaiStandIn::Show(nullptr, *level, {}), "");
}

}  // namespace
}  // namespace tessavel::testing
