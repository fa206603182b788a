// What a tray cell does alike on both piece kinds, run for the grid cell and the shaped one: the
// picture turned as the piece's record says (a shaped piece's own texture also fitted into the
// cell after the turn), the reset of a recycled cell, the fly-back into the cell, the slides past
// the passed slot and the pop-in, the click particle and its hand-over, the long press, and the
// picture shown and hidden.
#include <gtest/gtest.h>

#include <memory>

#include "board/support/BoardFixture.h"
#include "board/tray/PieceBoxShared.h"
#include "board/tray/PieceBoxTemplates.h"
#include "board/tray/PieceInBoxCell.h"
#include "board/tray/PieceInBoxCellForRound.h"
#include "board/tray/TrayKindSteps.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Screen.h"

namespace tessavel {
namespace {

using engine::Vector2;

struct GridTrayCell {
    using Cell = PieceInBoxCell;
    using Template = PieceMaskData;
    using Steps = TraySteps<GridTray>;
    static constexpr bool kShaped = false;
    static constexpr GameMode kMode = GameMode::Normal;
    static constexpr const char* kTemplate = kPieceInBoxCellTemplate;
    static const Template& First(const LevelGameData& level) {
        return level.LevelDifficultyMaskData->begin()->second;
    }
    static void Fill(Cell& cell, const Template& t) { cell.SetData(t, 250.0f / PieceInBoxCell::kDesignSize); }
    static void Fill(Cell& cell, const LevelGameData& level) { Fill(cell, First(level)); }
    // Where a slide starts: a grid cell comes in past a whole cell of its own width.
    static float SlideStart(bool left, float, float own) { return left ? own : -own; }
};

struct ShapedTrayCell {
    using Cell = PieceInBoxCellForRound;
    using Template = PieceMaskDataForRound;
    using Steps = TraySteps<ShapedTray>;
    static constexpr bool kShaped = true;
    static constexpr GameMode kMode = GameMode::Round;
    static constexpr const char* kTemplate = kPieceInBoxCellForRoundTemplate;
    static const Template& First(const LevelGameData& level) {
        return level.LevelDifficultyMaskDataForRound->begin()->second;
    }
    static void Fill(Cell& cell, const Template& t) { cell.SetData(t, 230, 250, 250.0f / 199); }
    static void Fill(Cell& cell, const LevelGameData& level) { Fill(cell, First(level)); }
    // A shaped cell comes in from the right past half the passed slot and half its own width, from
    // the left past the whole passed slot.
    static float SlideStart(bool left, float width, float own) { return left ? width / 2 + own / 2 : -width; }
};

template <class K>
class TrayCellKindsTest : public testing::BoardFixture {
protected:
    using Cell = typename K::Cell;

    void SetUp() override {
        BoardFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
        RegisterPieceBoxTemplates(engine::AssetStore::Instance());
    }
    void TearDown() override {
        if (cell) engine::DestroyImmediate(cell->gameObject());
        gdm().QualityType = QualityType::Low;
        Leave();
        BoardFixture::TearDown();
    }
    // A level of the kind and one cell showing its first template.
    Cell* MakeCell() {
        level = Build(LevelDifficultyType::Six, NewRecord(K::kMode), 7,
                      std::make_unique<engine::Texture2D>(512, 512));
        if (!level) return nullptr;
        auto tpl = engine::AssetStore::Instance().Load<engine::Template>(K::kTemplate);
        if (!tpl) return nullptr;
        engine::GameObject* go = tpl->Instantiate(canvas);
        engine::AssetStore::Instance().Release(tpl);
        cell = go ? go->GetComponent<Cell>() : nullptr;
        if (cell) K::Fill(*cell, *level);
        return cell;
    }
    Vector2 CellScreen() const {
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr, cell->transform()->position());
    }

    LevelGameData* level = nullptr;
    Cell* cell = nullptr;
};

using CellKinds = ::testing::Types<GridTrayCell, ShapedTrayCell>;
TYPED_TEST_SUITE(TrayCellKindsTest, CellKinds);

// The picture turns as the piece's record says; without a record it stands upright. A shaped
// piece's own texture is also fitted into the cell after the turn: 210 x 230 for an upright
// 100 x 50 piece, the turned one's long side within the cell's 230.
TYPED_TEST(TrayCellKindsTest, ThePictureTurnsAsTheRecordSaysAndAShapedOneFitsTheCellAfterItsTurn) {
    auto* cell = this->MakeCell();
    ASSERT_TRUE(cell);
    typename TypeParam::Template t = traytools::CopyTemplate(TypeParam::First(*this->level));
    if constexpr (TypeParam::kShaped) {
        t.width = 100;
        t.height = 50;
    }
    const Vector2 key = TypeParam::Steps::KeyOf(t);
    auto& records = *this->level->LevelGameSaveData->PieceDataMap;
    struct Case {
        const char* name;
        bool recorded;
        int direction;
        float turn;
        Vector2 picture, onScreen;  // the shaped piece's fitted picture and its extent on screen
    } cases[] = {
        {"upright", true, 0, 0, {210, 105}, {210, 105}},
        {"a quarter turned", true, 90, 90, {230, 115}, {115, 230}},
        {"turned back a quarter", true, -90, 270, {230, 115}, {115, 230}},
        {"no record", false, 0, 0, {210, 105}, {210, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.recorded)
            records[key].CurPieceDirection = c.direction;
        else
            records.erase(key);
        TypeParam::Fill(*cell, t);
        EXPECT_NEAR(cell->rectIcon->localEulerAngles().z, c.turn, 1e-2f);
        EXPECT_TRUE(cell->pieceShown());
        if constexpr (TypeParam::kShaped) {
            const Vector2 icon = static_cast<engine::RectTransform*>(cell->imgIcon->transform())->sizeDelta();
            EXPECT_NEAR(icon.x, c.picture.x, 1e-3f);
            EXPECT_NEAR(icon.y, c.picture.y, 1e-3f);
            EXPECT_NEAR(cell->GetRectSize().x, c.onScreen.x, 1e-3f);
            EXPECT_NEAR(cell->GetRectSize().y, c.onScreen.y, 1e-3f);
        }
    }
    if constexpr (TypeParam::kShaped) {
        // The picture is the piece's own texture.
        auto found = this->level->PieceTextureMap->find(t.Id);
        ASSERT_NE(found, this->level->PieceTextureMap->end());
        EXPECT_EQ(cell->imgIcon->texture(), static_cast<const engine::ITexture*>(found->second.get()));
    }
}

// A slide brings the picture in from where the kind starts it, past the slot it passes, and
// lands it at rest in 0.25 s.
TYPED_TEST(TrayCellKindsTest, ASlideComesInPastThePassedSlotAndLandsAtRest) {
    auto* cell = this->MakeCell();
    ASSERT_TRUE(cell);
    const float own = cell->rect->rect().width;
    ASSERT_GT(own, 0);
    struct Case {
        const char* name;
        bool left;
        float width;
    } cases[] = {
        {"in from the right past a 230 slot", true, 230},
        {"in from the right past a 100 slot", true, 100},
        {"in from the left past a 230 slot", false, 230},
        {"in from the left past a 100 slot", false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.left)
            TypeParam::Steps::SlideLeft(*cell, c.width);
        else
            TypeParam::Steps::SlideRight(*cell, c.width);
        EXPECT_FLOAT_EQ(cell->mIconRoot->anchoredPosition().x, TypeParam::SlideStart(c.left, c.width, own));
        this->frames_.StepSeconds(0.25f);
        EXPECT_NEAR(cell->mIconRoot->anchoredPosition().x, 0, 1e-3f);
    }
}

TYPED_TEST(TrayCellKindsTest, ARecycledCellComesBackAsNew) {
    this->gdm().QualityType = QualityType::High;
    auto* cell = this->MakeCell();
    ASSERT_TRUE(cell);
    const float pre = cell->preRootScale();
    // What a previous index left: a long press, a particle under the mask, a fly-back half way, a
    // hidden picture.
    cell->transform()->SetLocalScale({1.2f, 1.2f, 1});
    cell->PlayDiffuseAnim(this->CellScreen());
    ASSERT_TRUE(cell->CheckCanPlayDiffuseAnim());
    cell->ShowPieceWithPosition(this->CellScreen() + Vector2(300, 200), 2.0f, false);
    cell->PlayAnim();
    this->frames_.StepSeconds(0.05f);
    cell->HidePiece();

    TypeParam::Fill(*cell, *this->level);
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(cell->rect->localScale().x, 1);
    EXPECT_FALSE(cell->CheckCanPlayDiffuseAnim());
    EXPECT_FALSE(cell->_iconMask->enabled());
    EXPECT_TRUE(cell->pieceShown());
    // Nothing left running moves the icon root afterwards.
    this->frames_.StepSeconds(0.5f);
    EXPECT_NEAR(cell->mIconRoot->anchoredPosition().magnitude(), 0, 1e-3f);
    EXPECT_NEAR(cell->mIconRoot->localScale().x, pre, 1e-5f);
}

TYPED_TEST(TrayCellKindsTest, APieceFliesBackFromWhereItWasDroppedAtItsScale) {
    auto* cell = this->MakeCell();
    ASSERT_TRUE(cell);
    const float pre = cell->preRootScale();
    struct Case {
        const char* name;
        bool dragIn;
    };
    for (Case c : {Case{"from where it was dropped", false}, Case{"straight down while all drag in", true}}) {
        SCOPED_TRACE(c.name);
        cell->HidePiece();
        const Vector2 dropped = this->CellScreen() + Vector2(120, 300);
        cell->ShowPieceWithPosition(dropped, 1.5f, c.dragIn);
        EXPECT_TRUE(cell->pieceShown());
        EXPECT_NEAR(cell->mIconRoot->localScale().x, pre * 1.5f, 1e-4f);
        // It starts where it was dropped, or right above the cell.
        const Vector2 from =
            engine::RectTransformUtility::WorldToScreenPoint(nullptr, cell->mIconRoot->position());
        EXPECT_NEAR(from.x, c.dragIn ? this->CellScreen().x : dropped.x, 0.5f);
        EXPECT_NEAR(from.y, dropped.y, 0.5f);
        this->frames_.StepSeconds(0.25f);
        EXPECT_NEAR(cell->mIconRoot->localScale().x, pre, 1e-4f);
        EXPECT_NEAR(Vector2(cell->mIconRoot->localPosition()).magnitude(), 0, 1e-3f);
    }
}

TYPED_TEST(TrayCellKindsTest, ACellSlidesOutOfTheWayOfAClearAndBackInAfterAResort) {
    auto* cell = this->MakeCell();
    ASSERT_TRUE(cell);
    const float own = cell->rect->rect().width;
    ASSERT_GT(own, 0);
    cell->PlayWaitOtherIn();
    this->frames_.StepSeconds(0.25f);
    EXPECT_NEAR(cell->mIconRoot->anchoredPosition().x, own, 1e-3f);

    cell->PlayAllInAnim(0.1f);
    EXPECT_GT(cell->mIconRoot->anchoredPosition().x, own) << "starts off the screen's right edge";
    this->frames_.StepSeconds(0.6f);
    EXPECT_NEAR(cell->mIconRoot->anchoredPosition().x, 0, 1e-3f);

    cell->PlayAnim();
    EXPECT_FLOAT_EQ(cell->rect->localScale().x, 0);
    this->frames_.StepSeconds(0.35f);
    EXPECT_NEAR(cell->rect->localScale().x, 1, 1e-4f);
}

TYPED_TEST(TrayCellKindsTest, TheClickParticlePlaysOnHighOnlyAndIsHandedOverOrReturned) {
    struct Case {
        const char* name;
        QualityType tier;
        bool handOver;
        bool plays;
    } cases[] = {
        {"low", QualityType::Low, false, false},
        {"high, returned after 2 s", QualityType::High, false, true},
        {"high, taken by the pulled-out piece", QualityType::High, true, true},
    };
    auto* cell = this->MakeCell();
    ASSERT_TRUE(cell);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->gdm().QualityType = c.tier;
        cell->PlayDiffuseAnim(this->CellScreen());
        EXPECT_EQ(cell->CheckCanPlayDiffuseAnim(), c.plays);
        EXPECT_EQ(cell->_iconMask->enabled(), c.plays);
        if (!c.plays) continue;
        engine::Transform* particle = cell->GetCurrentDiffuseAnim();
        ASSERT_TRUE(particle);
        EXPECT_EQ(particle->parent(), cell->rectIcon.get());
        if (c.handOver) {
            cell->ResetDiffuseData();
            EXPECT_FALSE(cell->CheckCanPlayDiffuseAnim());
            EXPECT_FALSE(cell->_iconMask->enabled());
            this->frames_.StepSeconds(2.1f);
            EXPECT_EQ(particle->parent(), cell->rectIcon.get()) << "the piece owns it now, not the pool";
            engine::DestroyImmediate(particle->gameObject());
        } else {
            this->frames_.StepSeconds(2.1f);
            EXPECT_FALSE(cell->CheckCanPlayDiffuseAnim());
            EXPECT_FALSE(cell->_iconMask->enabled());
        }
    }
}

TYPED_TEST(TrayCellKindsTest, ALongPressGrowsTheCellAndItsReleaseShrinksIt) {
    this->gdm().QualityType = QualityType::High;
    auto* cell = this->MakeCell();
    ASSERT_TRUE(cell);
    cell->Press(this->CellScreen());
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 1.1f);
    EXPECT_TRUE(cell->CheckCanPlayDiffuseAnim());
    cell->Release();
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 1);
    EXPECT_FALSE(cell->CheckCanPlayDiffuseAnim());
    EXPECT_FALSE(cell->_iconMask->enabled());
}

TYPED_TEST(TrayCellKindsTest, APictureIsShownAndHidden) {
    auto* cell = this->MakeCell();
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->pieceShown());
    cell->HidePiece();
    EXPECT_FALSE(cell->pieceShown());
    cell->ShowPiece();
    EXPECT_TRUE(cell->pieceShown());
}

}  // namespace
}  // namespace tessavel
