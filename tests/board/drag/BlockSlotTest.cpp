// A block level: a group dropped below the board goes into a free block slot, centred, scaled so
// the group plus one cell fits the slot's frame and drawn in sort order; otherwise it is put.
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "board/core/DragGesture.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

class BlockSlotTest : public testing::DragFixture {
protected:
    // Three slots in a row below the board: drop areas 280 x 280 centred 700 below the board's
    // centre, each with its holder, and 300 x 300 frames.
    void MakeSlots(LevelGameData& level) {
        for (int i = 0; i < 3; ++i) {
            auto* area = Rect("Slot", canvas, {280, 280});
            area->SetLocalPosition({float(i - 1) * 300, -700, 0});
            level.BlockShowItemRootParentlist->emplace_back(Rect("Holder", area, {0, 0}));
            level.BlockShowItemRootlist->emplace_back(Rect("Frame", canvas, {300, 300}));
        }
    }
    static engine::RectTransform* Rect(const char* name, engine::Transform* parent, Vector2 size) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetSizeDelta(size);
        return rt;
    }
};

enum class Slot { Free, Occupied, Undealt };
struct SlotCase {
    const char* name;
    Slot slot;
    bool laidIn;
};

TEST_F(BlockSlotTest, AGroupDroppedOnAFreeSlotIsLaidIntoIt) {
    const SlotCase cases[] = {
        {"free slot", Slot::Free, true},
        {"occupied slot", Slot::Occupied, false},
        {"blocks still to deal", Slot::Undealt, false},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A column of two joined pieces on the board, away from home.
        LevelGameData* level = BuildBoard(kThree, {{{0, 0}, {.position = {0, 0}, .up = true}},
                                                   {{0, 1}, {.position = {0, 200}, .down = true}}});
        ASSERT_TRUE(level);
        level->ActivityLevelType = ActivityLevelType::Block;
        MakeSlots(*level);
        if (c.slot == Slot::Occupied)
            (*level->BlockShowMap)[1] = ListCache::GetFreeList<engine::Ref<Piece>>(4);
        if (c.slot == Slot::Undealt)
            level->BlockBoxList->push_back(ListCache::GetFreeList<engine::Ref<Piece>>(4));
        Piece* bottom = PieceAt({0, 0});
        Piece* top = PieceAt({0, 1});

        // Dropped with the group's centre on the middle slot's area.
        const Vector2 grab = ScreenOf(bottom->transform());
        BeginDrag(grab);
        frames_.StepSeconds(0.3f);
        const Vector2 offset = DragGesture::Current().Offset;
        const float lifted = 200 * GameDataManager::Instance().KeepGameData.PiecePickUpScale;
        const Vector2 slotCentre = ScreenOf(level->BlockShowItemRootParentlist->at(1)->parent());
        const Vector2 target = slotCentre - Vector2(0, lifted / 2) + offset;
        Finger(target, true);
        Finger(target, false);

        EXPECT_EQ(Asked("IsOverTray"), 1);
        if (!c.laidIn) {
            // Put on: the put decision ran on the group where it lay.
            EXPECT_EQ(level->PutPiece.get(), bottom);
            EXPECT_FALSE(In<PieceStateDrag>(bottom));
            EXPECT_TRUE(level->PieceTable->contains({0, 0}));
            EXPECT_EQ(Fired(EventName::HideShadow), 0);
        } else {
            engine::RectTransform* holder = level->BlockShowItemRootParentlist->at(1).get();
            for (Piece* p : {bottom, top}) {
                EXPECT_TRUE(In<PieceStateNormal>(p));
                EXPECT_EQ(p->transform()->parent(), holder);
                EXPECT_FALSE(level->PieceTable->contains(p->TemplateData.Pos));
                EXPECT_TRUE(level->BlockPieceTable->contains(p->TemplateData.Pos));
                EXPECT_FALSE(p->LevelData->BlockInTable);
            }
            ASSERT_TRUE(level->BlockShowMap->contains(1));
            EXPECT_EQ((*level->BlockShowMap->find(1))->size(), 2u);
            EXPECT_EQ(Fired(EventName::HideShadow), 1);
            EXPECT_EQ(joinTests, 0) << "back in a slot without a join test";
            // Centred on the slot: the group plus one cell fits its frame.
            frames_.StepSeconds(0.3f);
            EXPECT_NEAR((bottom->transform()->localPosition() - Vector3(0, -100, 0)).magnitude(), 0, 1e-3);
            EXPECT_NEAR((top->transform()->localPosition() - Vector3(0, 100, 0)).magnitude(), 0, 1e-3);
            EXPECT_FLOAT_EQ(bottom->transform()->localScale().x, 1.0f);
            EXPECT_FLOAT_EQ(holder->localScale().x, std::min(300.0f / 400.0f, 300.0f / 600.0f));
            // Drawn in sort order: the higher piece first.
            EXPECT_EQ(top->transform()->GetSiblingIndex(), 0);
            EXPECT_EQ(bottom->transform()->GetSiblingIndex(), 1);
        }
        engine::Input::ResetForTests();
        fired.clear();
        tray.calls.clear();
        joinTests = 0;
        Leave();
        frames_.Step();
    }
}

// A group lifted out of a block slot grows from the slot's scale to 1 in the drag layer; one lifted
// off the board is there at 1 at once. Whether the lift is out of a slot is the gesture's, for
// that lift only.
TEST_F(BlockSlotTest, AGroupLiftedOutOfASlotGrowsFromTheSlotsScale) {
    for (bool inSlot : {true, false}) {
        SCOPED_TRACE(inSlot ? "out of a slot" : "off the board");
        LevelGameData* level = BuildBoard(kThree, {{{0, 0}, {.position = {0, 0}}}});
        ASSERT_TRUE(level);
        level->ActivityLevelType = ActivityLevelType::Block;
        MakeSlots(*level);
        Piece* piece = PieceAt({0, 0});
        ASSERT_TRUE(piece && level->LayerUp);
        if (inSlot) {
            engine::RectTransform* holder = level->BlockShowItemRootParentlist->at(1).get();
            holder->SetLocalScale({0.5f, 0.5f, 1});
            piece->transform()->SetParent(holder, false);
            level->PieceTable->erase(piece->TemplateData.Pos);
            (*level->BlockPieceTable)[piece->TemplateData.Pos] = piece;
        }
        piece->StateMachine->SwitchState(PieceStateID::Drag, 1);
        EXPECT_EQ(piece->transform()->parent(), level->LayerUp.get());
        EXPECT_FLOAT_EQ(level->LayerUp->localScale().x, inSlot ? 0.5f : 1.0f);
        EXPECT_FALSE(DragGesture::Current().FromSlot) << "for the lift only";
        frames_.StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(level->LayerUp->localScale().x, 1.0f);
        engine::Input::ResetForTests();
        Leave();
        frames_.Step();
    }
}

TEST_F(BlockSlotTest, TheNeutralBlockToolsReadTheSlotsOffTheModel) {
    LevelGameData* level = BuildBoard(kThree, {{{0, 0}, {.position = {0, 0}}}});
    ASSERT_TRUE(level);
    BoardPlayServices::Instance().InstallNeutral();
    EXPECT_TRUE(GameTools::CheckBlockHaveBlankPosition()) << "three free slots, nothing to deal";
    for (int i = 0; i < 4; ++i) {
        auto block = ListCache::GetFreeList<engine::Ref<Piece>>(4);
        block->emplace_back(PieceAt({0, 0}));
        level->BlockBoxList->push_back(std::move(block));
    }
    EXPECT_FALSE(GameTools::CheckBlockHaveBlankPosition()) << "blocks to deal";
    (*level->BlockShowMap)[1] = ListCache::GetFreeList<engine::Ref<Piece>>(4);
    GameTools::UpdateBlockSuggestList();
    EXPECT_EQ(level->BlockBoxList->size(), 2u);
    for (int slot : {0, 1, 2}) EXPECT_TRUE(level->BlockShowMap->contains(slot));
    EXPECT_TRUE((*level->BlockShowMap->find(1))->empty()) << "a filled slot keeps its block";
    EXPECT_EQ((*level->BlockShowMap->find(0))->size(), 1u);
    EXPECT_FALSE(GameTools::CheckBlockHaveBlankPosition());
}

}  // namespace
}  // namespace tessavel
