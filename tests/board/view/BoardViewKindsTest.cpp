// What both board views do alike on their piece kind, run for the grid view and the shaped one:
// the shadow layer follows a drag and asks the held piece's shadows to follow, a pan takes a
// lifted piece back onto the board layer, out of its drag, its shadows back in the pool, and the
// frame wave plays the finish sound by the level's type.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "board/core/DragGesture.h"
#include "board/core/PieceStateComplete.h"
#include "board/support/BoardFixture.h"
#include "board/support/PieceStates.h"
#include "board/view/GameView.h"
#include "board/view/GameViewForRound.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/ActivityLevelType.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

class KindSounds final : public IUiSounds {
public:
    void PlaySound(const std::string& key, bool) override { played.push_back(key); }
    int Count(const std::string& key) const { return int(std::count(played.begin(), played.end(), key)); }
    std::vector<std::string> played;
};

template <class P>
class BoardViewKindsTest : public testing::BoardFixture {
protected:
    static constexpr bool kShaped = std::is_same_v<P, PieceForRound>;
    // The grid's frame plays the finish sound on blank-mode levels too; the shaped one does not.
    static constexpr bool kFinishSoundOnBlankLevels = !kShaped;

    void SetUp() override {
        BoardFixture::SetUp();
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
        UiServices::Instance().SetSounds(&sounds_);
    }
    void TearDown() override {
        Leave();
        UiServices::Instance().ResetForTests();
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
    // A board whose frame is finished, every frame piece locked home and the inner ones loose (the
    // grid's 3 x 3 board, its centre far from home, or the shipped shaped board), and a frame
    // piece's cell in frameCell.
    LevelGameData* FrameDone(Vector2& frameCell) {
        if constexpr (!kShaped) {
            auto record = NewRecord();
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 3; ++y)
                    (*record->PieceDataMap)[Vector2(float(x), float(y))] =
                        (x == 1 && y == 1)
                            ? testing::PieceSpec{.position = {500, 500}}.Make()
                            : testing::PieceSpec{.state = testing::kComplete, .position = {}}.Make();
            frameCell = {0, 0};
            return Build(kThree, std::move(record));
        } else {
            auto table = RoundTemplates(int(LevelDifficultyType::Six));
            if (!table) return nullptr;
            auto record = NewRecord(GameMode::Round);
            bool found = false;
            for (auto& [cell, t] : *table) {
                (*record->PieceDataMap)[cell] =
                    testing::PieceSpec{.state = t.IsBorder() ? testing::kComplete : testing::kNormal,
                                       .position = t.Pos}
                        .Make();
                if (t.IsBorder() && !found) frameCell = cell, found = true;
            }
            if (!found) return nullptr;
            LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record));
            frames_.Step();
            return level;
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

    KindSounds sounds_;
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

// The frame wave's finish sound, when the wave asks for it: on normal levels, on event levels past
// their first, and on blank-mode levels where the kind plays it there, whatever the wave's own time
// lock says.
TYPED_TEST(BoardViewKindsTest, TheFrameWavePlaysTheFinishSoundOnNormalBlankAndEventLevels) {
    Vector2 frameCell;
    LevelGameData* level = this->FrameDone(frameCell);
    ASSERT_TRUE(level && level->LevelGameSaveData);
    ASSERT_TRUE(this->View());
    // Clear of the finish sound's two-second lock.
    this->frames_.StepSeconds(2.1f);
    struct Case {
        bool playSound;
        int type;
        int activityIndex;
        int sounds;  // added
    } cases[] = {
        {false, int(ActivityLevelType::Normal), 0, 0},
        {true, int(ActivityLevelType::Normal), 0, 1},
        {true, int(ActivityLevelType::CompAllLevelGamePlayBlank), 0,
         TestFixture::kFinishSoundOnBlankLevels ? 1 : 0},
        {true, int(ActivityLevelType::Tukuai), 0, 0},
        {true, int(ActivityLevelType::Tukuai), 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.playSound << " " << c.type << " " << c.activityIndex);
        level->LevelGameSaveData->ActivityLevelType = c.type;
        level->ActivityLevelIndex = c.activityIndex;
        const int before = this->sounds_.Count(BoardViewBase::kFinishSound);
        EventManager::Instance().FireValueEvent(EventName::PlayBoderAnim,
                                                BorderAnimData{frameCell, c.playSound});
        this->frames_.StepSeconds(2.5f);
        EXPECT_EQ(this->sounds_.Count(BoardViewBase::kFinishSound), before + c.sounds);
    }
}

}  // namespace
}  // namespace tessavel
