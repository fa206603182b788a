// What a tray cell does alike on both piece kinds, run for the grid cell and the shaped one: the
// reset of a recycled cell, the fly-back into the cell, the slides and pop-in, the click particle
// and its hand-over, the long press, and the picture shown and hidden.
#include <gtest/gtest.h>

#include <memory>

#include "board/support/BoardFixture.h"
#include "board/tray/PieceBoxTemplates.h"
#include "board/tray/PieceInBoxCell.h"
#include "board/tray/PieceInBoxCellForRound.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Screen.h"

namespace tessavel {
namespace {

using engine::Vector2;

struct GridTrayCell {
    using Cell = PieceInBoxCell;
    static constexpr GameMode kMode = GameMode::Normal;
    static constexpr const char* kTemplate = kPieceInBoxCellTemplate;
    static void Fill(Cell& cell, const LevelGameData& level) {
        cell.SetData(level.LevelDifficultyMaskData->begin()->second, 250.0f / PieceInBoxCell::kDesignSize);
    }
};

struct ShapedTrayCell {
    using Cell = PieceInBoxCellForRound;
    static constexpr GameMode kMode = GameMode::Round;
    static constexpr const char* kTemplate = kPieceInBoxCellForRoundTemplate;
    static void Fill(Cell& cell, const LevelGameData& level) {
        cell.SetData(level.LevelDifficultyMaskDataForRound->begin()->second, 230, 250, 250.0f / 199);
    }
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
