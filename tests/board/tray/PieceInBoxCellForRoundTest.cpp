// The shaped tray cell: its piece's own texture fitted into the cell after the piece's turn, the
// picture's extent on screen, and the slide animations that move by the passed slot's width.
#include "board/tray/PieceInBoxCellForRound.h"

#include <gtest/gtest.h>

#include "board/support/BoardFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture2D.h"

namespace tessavel {
namespace {

using engine::Vector2;

// Checks a single shaped tray cell with no tray around it. The fixture registers the texture
// loader and the cell's template, builds a shaped level with a picture, and instantiates the cell
// under the canvas. One test gives the cell a template through SetData and reads back sizes, turn
// and texture, which depend on the level's saved record and texture map; the other starts the
// slides and reads the icon root's offset at the start and at the end.
class PieceInBoxCellForRoundTest : public testing::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The builder cuts each piece's texture through its mask.
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
        RegisterPieceInBoxCellForRoundTemplate(engine::AssetStore::Instance());
    }
    void TearDown() override {
        // The cell hangs under the fixture's canvas, so it goes before the level and the base
        // fixture are torn down.
        if (cell) engine::DestroyImmediate(cell->gameObject());
        Leave();
        BoardFixture::TearDown();
    }
    LevelGameData* Shaped() {
        auto picture = std::make_unique<engine::Texture2D>(512, 512);
        return Build(LevelDifficultyType::Six, NewRecord(GameMode::Round), 7, std::move(picture));
    }
    PieceInBoxCellForRound* MakeCell() {
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(kPieceInBoxCellForRoundTemplate);
        if (!tpl) return nullptr;
        engine::GameObject* go = tpl->Instantiate(canvas);
        // Only the loaded template is given back; the instance made from it lives on until
        // TearDown.
        engine::AssetStore::Instance().Release(tpl);
        return go ? go->GetComponent<PieceInBoxCellForRound>() : nullptr;
    }
    static Vector2 IconSize(const PieceInBoxCellForRound* c) {
        return static_cast<engine::RectTransform*>(c->imgIcon->transform())->sizeDelta();
    }
    PieceInBoxCellForRound* cell = nullptr;
};

TEST_F(PieceInBoxCellForRoundTest, ThePictureFitsTheCellAfterThePiecesTurn) {
    LevelGameData* level = Shaped();
    ASSERT_TRUE(level);
    cell = MakeCell();
    ASSERT_TRUE(cell);
    PieceMaskDataForRound t;
    // Id and ImagePos come from a real piece so that the texture and record lookups hit; only the
    // size is replaced, by 100 x 50.
    const PieceMaskDataForRound& shipped = level->LevelDifficultyMaskDataForRound->begin()->second;
    t.Id = shipped.Id;
    t.Pos = shipped.Pos;
    t.ImagePos = shipped.ImagePos;
    t.width = 100;
    t.height = 50;
    auto& records = *level->LevelGameSaveData->PieceDataMap;
    // The box to fit is 210 x 230. Upright, 100 x 50 grows by min(2.1, 4.6) to 210 x 105. A
    // quarter turned it covers 50 x 100, so the factor is min(4.2, 2.3) and the unturned picture
    // is 230 x 115, seen as 115 x 230.
    struct Case {
        const char* name;
        bool recorded;
        int direction;
        Vector2 picture, onScreen;
        float turn;
    } cases[] = {
        {"upright", true, 0, {210, 105}, {210, 105}, 0},
        {"a quarter turned", true, 90, {230, 115}, {115, 230}, 90},
        {"turned back a quarter", true, -90, {230, 115}, {115, 230}, 270},
        {"no record", false, 0, {210, 105}, {210, 105}, 0},
    };
    // All cases reuse one cell, so the last one also shows that a missing record resets the turn
    // left by the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.recorded)
            records[Vector2(t.ImagePos)].CurPieceDirection = c.direction;
        else
            records.erase(Vector2(t.ImagePos));
        cell->SetData(t, 230, 250, 250.0f / 199);
        EXPECT_NEAR(IconSize(cell).x, c.picture.x, 1e-3f);
        EXPECT_NEAR(IconSize(cell).y, c.picture.y, 1e-3f);
        EXPECT_NEAR(cell->GetRectSize().x, c.onScreen.x, 1e-3f);
        EXPECT_NEAR(cell->GetRectSize().y, c.onScreen.y, 1e-3f);
        // Euler angles read back within 0 to 360, so -90 appears as 270.
        EXPECT_NEAR(cell->rectIcon->localEulerAngles().z, c.turn, 1e-2f);
        EXPECT_TRUE(cell->pieceShown());
    }
    // The picture is the piece's own texture.
    auto found = level->PieceTextureMap->find(t.Id);
    ASSERT_NE(found, level->PieceTextureMap->end());
    EXPECT_EQ(cell->imgIcon->texture(), static_cast<const engine::ITexture*>(found->second.get()));
}

TEST_F(PieceInBoxCellForRoundTest, SlidesMoveByThePassedSlotsWidth) {
    ASSERT_TRUE(Shaped());
    cell = MakeCell();
    ASSERT_TRUE(cell);
    const float own = cell->rect->rect().width;
    ASSERT_GT(own, 0);
    // A slide from the right starts at half the passed width plus half the cell's own, one from
    // the left at minus the whole passed width: for 100, 50 + own / 2 against -100.
    struct Case {
        const char* name;
        bool left;
        float width, start;
    } cases[] = {
        {"in from the right past a 230 slot", true, 230, 115 + own / 2},
        {"in from the right past a 100 slot", true, 100, 50 + own / 2},
        {"in from the left past a 230 slot", false, 230, -230},
        {"in from the left past a 100 slot", false, 100, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.left ? cell->PlayMoveLeftAnim(c.width) : cell->PlayMoveRightAnim(c.width);
        // Read before any frame runs, so the call itself must set the start offset.
        EXPECT_FLOAT_EQ(cell->mIconRoot->anchoredPosition().x, c.start);
        frames_.StepSeconds(0.25f);
        EXPECT_NEAR(cell->mIconRoot->anchoredPosition().x, 0, 1e-3f);
    }
}

}  // namespace
}  // namespace tessavel
