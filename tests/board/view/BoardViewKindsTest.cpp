// What both board views do alike on their piece kind, run for the grid view and the shaped one:
// the shadow layer follows a drag and asks the held piece's shadows to follow, and a pan takes a
// lifted piece back onto the board layer, out of its drag, its shadows back in the pool.
#include <gtest/gtest.h>

#include <string_view>
#include <type_traits>

#include "board/core/DragGesture.h"
#include "board/support/BoardFixture.h"
#include "board/view/GameView.h"
#include "board/view/GameViewForRound.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

template <class P>
class BoardViewKindsTest : public testing::BoardFixture {
protected:
    static constexpr bool kShaped = std::is_same_v<P, PieceForRound>;

    void SetUp() override {
        BoardFixture::SetUp();
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
    }
    void TearDown() override {
        Leave();
        BoardFixture::TearDown();
    }

    // A board of loose pieces, and one inner piece of it: the grid's 3 x 3 board with one piece
    // away from home, or the shipped shaped board with every piece loose.
    P* OneLoose() {
        if constexpr (!kShaped) {
            auto record = NewRecord();
            (*record->PieceDataMap)[Vector2(0, 0)] = testing::PieceSpec{.position = {-100, 100}}.Make();
            if (!Build(kThree, std::move(record))) return nullptr;
            return PieceAt({0, 0});
        } else {
            auto table = RoundTemplates(int(LevelDifficultyType::Six));
            if (!table) return nullptr;
            auto record = NewRecord(GameMode::Round);
            for (auto& [cell, t] : *table)
                (*record->PieceDataMap)[cell] = testing::PieceSpec{.position = t.Pos}.Make();
            LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record));
            frames_.Step();
            if (!level) return nullptr;
            for (auto& [cell, ref] : *level->PieceTableForRound)
                if (ref && !ref->TemplateData.IsBorder()) return ref.get();
            return nullptr;
        }
    }
    BoardViewOf<P>* View() const {
        if (!view) return nullptr;
        if constexpr (!kShaped)
            return view->gridView();
        else
            return view->roundView();
    }
    static void Fire(std::string_view name, P* p) {
        EventManager::Instance().FireObjectEvent(name, EventObject(engine::Ref<P>(p)));
    }
};

using PieceKinds = ::testing::Types<Piece, PieceForRound>;
TYPED_TEST_SUITE(BoardViewKindsTest, PieceKinds);

TYPED_TEST(BoardViewKindsTest, TheShadowLayerFollowsTheDragAndAsksTheHeldPiecesShadowsToFollow) {
    TypeParam* p = this->OneLoose();
    ASSERT_TRUE(p);
    BoardViewOf<TypeParam>* v = this->View();
    ASSERT_TRUE(v);
    int asked = 0;
    TypeParam* askedFor = nullptr;
    auto onAsk = EventManager::Handler::From([&](const EventObject& data) {
        ++asked;
        if (const auto* ref = std::any_cast<engine::Ref<TypeParam>>(&data)) askedFor = ref->get();
    });
    EventManager::Instance().RegisterEvent(EventName::UpdateDragPieceShadowPositionAndScale, onAsk);
    EventManager::Instance().FireValueEvent(EventName::ShadowDrag, Vector2(40, -30));
    EXPECT_EQ(v->shadowLayer()->localPosition(), Vector3(40, -30, 0));
    EXPECT_EQ(asked, 0) << "nothing held";
    DragGesture::Current().Of<TypeParam>().Dragged = p;
    EventManager::Instance().FireValueEvent(EventName::ShadowDrag, Vector2(-10, 5));
    EXPECT_EQ(v->shadowLayer()->localPosition(), Vector3(-10, 5, 0));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedFor, p);
    EventManager::Instance().UnRegisterEvent(EventName::UpdateDragPieceShadowPositionAndScale, onAsk);
    DragGesture::Current().Of<TypeParam>().Dragged = nullptr;
}

TYPED_TEST(BoardViewKindsTest, APanTakesALiftedPieceDownOutOfItsDragAndItsShadowsBack) {
    TypeParam* p = this->OneLoose();
    ASSERT_TRUE(p);
    BoardViewOf<TypeParam>* v = this->View();
    ASSERT_TRUE(v);
    this->Fire(EventName::PickUpGameViewSingle, p);
    ASSERT_EQ(p->transform()->parent(), v->upperLayer());
    EXPECT_EQ(p->RectParent.get(), v->upperLayer());
    this->Fire(EventName::ShowShadow, p);
    ASSERT_EQ(v->shownShadows().size(), 1u);
    p->LevelData->PieceState = int(PieceStateID::Drag);
    EventManager::Instance().FireNameEvent(EventName::CheckPieceOnDrag);
    EXPECT_EQ(p->transform()->parent(), v->boardLayer());
    EXPECT_EQ(p->RectParent.get(), v->boardLayer());
    EXPECT_NE(p->LevelData->PieceState, int(PieceStateID::Drag));
    EXPECT_TRUE(v->shownShadows().empty());
}

}  // namespace
}  // namespace tessavel
