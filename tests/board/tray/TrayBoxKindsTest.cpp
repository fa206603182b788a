// What the tray does alike on both piece kinds, run for the grid tray and the shaped one: a piece
// pulled out of a cell keeps its slot, gives it up above the band, gets one again over the tray and
// is taken back into it; a piece taken back without a slot is listed once; the slot is given up or
// forgotten once. Each step is checked on both tray lists, the cells and the reservation. The
// finger's pull-out is held by the drag gesture on the tray's own kind until the finger lifts. The
// drop test widens the band by half the kind's height; the hint takes the first tray entry home,
// or with an empty tray a loose board piece, never the one under the finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/core/DragGesture.h"
#include "board/tray/PieceBoxForRound.h"
#include "board/tray/PieceBoxShared.h"
#include "board/tray/PieceInBoxCellForRound.h"
#include "board/tray/TrayFixture.h"
#include "board/tray/TrayKindSteps.h"
#include "board/tray/TrayTouch.h"
#include "engine/assets/Texture2D.h"
#include "framework/EventName.h"

namespace tessavel {
namespace {

using engine::Vector2;

struct GridTrayKind {
    using Kind = GridTray;
    using Other = PieceForRound;
    using Box = PieceBox;
    using Mask = PieceMaskData;
    static constexpr bool kShaped = false;
    static std::vector<Mask>& Curr(LevelGameData& lv) { return *lv.CurrInBoxPieceData; }
    static std::vector<Mask>& All(LevelGameData& lv) { return *lv.AllInBoxPieceData; }
    // The hinted piece of this kind and of the other.
    static bool PutOther(const LevelGameData& lv) { return bool(lv.PutPieceForRound); }
    static const Piece* Put(const LevelGameData& lv) { return lv.PutPiece.get(); }
};

struct ShapedTrayKind {
    using Kind = ShapedTray;
    using Other = Piece;
    using Box = PieceBoxForRound;
    using Mask = PieceMaskDataForRound;
    static constexpr bool kShaped = true;
    static std::vector<Mask>& Curr(LevelGameData& lv) { return *lv.CurrInBoxPieceDataForRound; }
    static std::vector<Mask>& All(LevelGameData& lv) { return *lv.AllInBoxPieceDataForRound; }
    static bool PutOther(const LevelGameData& lv) { return bool(lv.PutPiece); }
    static const PieceForRound* Put(const LevelGameData& lv) { return lv.PutPieceForRound.get(); }
};

template <class K>
class TrayBoxKindsTest : public testing::TrayFixture {
protected:
    using Box = typename K::Box;
    using Mask = typename K::Mask;

    bool CountsGridJoinTests() const override { return !K::kShaped; }

    void SetUp() override {
        TrayFixture::SetUp();
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
    }

    // The grid's 3 x 3 board with every piece in the tray, or the shipped 28-piece shaped board with
    // its frame placed and the rest in the tray. With `allLoose` every piece lies loose on the board
    // instead, the tray empty.
    Box* Build(bool allLoose = false) {
        if constexpr (!K::kShaped) {
            std::vector<std::pair<Vector2, testing::PieceSpec>> loose;
            if (allLoose)
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 3; ++x) loose.push_back({{float(x), float(y)}, Loose({200, -200})});
            box_ = BuildTray(loose);
        } else {
            if (host_) engine::DestroyImmediate(host_.get());
            auto record = NewRecord(GameMode::Round);
            if (allLoose) {
                const auto table = RoundTemplates(0);
                for (auto& [cell, t] : *table)
                    (*record->PieceDataMap)[cell] = testing::PieceSpec{.position = t.Pos + Vector2(7, 0)}.Make();
            }
            LevelGameData* level = Build(LevelDifficultyType::Six, std::move(record), 7,
                                         std::make_unique<engine::Texture2D>(1024, 1024));
            if (!level) return nullptr;
            auto* host = engine::GameObject::CreateWith<engine::RectTransform>("TrayHost", canvas);
            host_ = host;
            auto* rect = static_cast<engine::RectTransform*>(host->transform());
            rect->SetAnchorMin({0.5f, 0});
            rect->SetAnchorMax({0.5f, 0});
            rect->SetPivot({0.5f, 0});
            rect->SetSizeDelta({1024, 400});
            box_ = BuildPieceBoxForRound(host->transform());
            level->SetPieceAreaType(PieceAreaType::All, true, false, false);
            frames_.Step();
        }
        return box_;
    }
    using TrayFixture::Build;

    std::vector<Mask>& curr() const { return K::Curr(*level()); }
    std::vector<Mask>& all() const { return K::All(*level()); }
    int IndexOf(const Mask& t) const {
        auto it = std::find(curr().begin(), curr().end(), t);
        return it == curr().end() ? -1 : int(it - curr().begin());
    }
    int AllCount(const Mask& t) const { return int(std::count(all().begin(), all().end(), t)); }
    // x in the tray content's space half a cell into slot `slot`.
    float SlotX(int slot) const { return (float(slot) + 0.5f) * box_->CellWidth(0); }

    Box* box_ = nullptr;
    engine::Ref<engine::GameObject> host_;
};

using TrayKinds = ::testing::Types<GridTrayKind, ShapedTrayKind>;
TYPED_TEST_SUITE(TrayBoxKindsTest, TrayKinds);

// One pulled-out piece through a drag: each step and what the tray then holds.
TYPED_TEST(TrayBoxKindsTest, APulledOutPieceKeepsGivesUpRegainsAndFillsItsSlot) {
    auto* box = this->Build();
    ASSERT_TRUE(box);
    const int n = int(this->curr().size());
    ASSERT_GE(n, 3);
    const auto t = traytools::CopyTemplate(this->curr()[1]);

    auto* piece = PullOutOfTray<typename TypeParam::Kind>(1);
    ASSERT_TRUE(piece);
    DragGesture::Current().PreDragX = 0;
    DragGesture::Current().PreDragIndex = 0;
    this->fired.clear();
    struct Step {
        const char* name;
        std::function<void()> act;
        bool reserved;
        int index;  // of the template in the shown list, −1 when not listed
        int allCount;
        bool cellHidden;  // the cell of that index shows no piece
    };
    const std::vector<Step> steps = {
        {"pulled out: its cell stays, empty", [] {}, true, 1, 1, true},
        {"above the band: the slot goes", [&] { box->CloseGap(); }, false, -1, 0, false},
        {"over the tray at the left end: a slot there",
         [&] {
             box->OpenGap(typename TypeParam::Kind::DragIn{this->SlotX(0), traytools::CopyTemplate(t)});
         },
         true, 0, 1, true},
        {"over the tray again in the same slot: nothing moves",
         [&] {
             box->OpenGap(typename TypeParam::Kind::DragIn{this->SlotX(0), traytools::CopyTemplate(t)});
         },
         true, 0, 1, true},
        {"dropped on the tray: back in its slot", [&] { box->TakeBack(*piece); }, false, 0, 1, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(box->hasReservation(), s.reserved);
        EXPECT_EQ(this->IndexOf(t), s.index);
        EXPECT_EQ(this->AllCount(t), s.allCount);
        EXPECT_EQ(int(this->curr().size()), s.index >= 0 ? n : n - 1);
        if (s.index >= 0) {
            auto* cell = box->VisibleCell(s.index);
            ASSERT_TRUE(cell) << "the slot's cell is on screen";
            EXPECT_EQ(cell->pieceShown(), !s.cellHidden);
        }
    }
    EXPECT_EQ(this->Fired(EventName::HideShadow), 1) << "the shadow goes once the piece is back";
    EXPECT_EQ(box->dragInIndex(), -1);
}

// The drag's other answers: the slot given up when the piece stays on the board over the tray,
// an entry forgotten when the piece was put while listed, and a piece dropped on the tray without
// a slot listed once where it was dropped.
TYPED_TEST(TrayBoxKindsTest, ASlotIsGivenUpOrForgottenOnceAndAForcedPutIsListedOnce) {
    struct Case {
        const char* name;
        const char* call;
        int index;              // of the template afterwards, −1 when not listed
        bool keepsReservation;  // the drag's slot stays reserved (the repair after release frees it)
    } cases[] = {
        {"stays on the board over the tray", "GiveUpSlot", -1, false},
        {"put on the board while listed", "ForgetEntry", -1, true},
        {"dropped on the tray after its slot went", "TakeBack", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = this->Build();
        ASSERT_TRUE(box);
        const int n = int(this->curr().size());
        const auto t = traytools::CopyTemplate(this->curr()[1]);
        auto* piece = PullOutOfTray<typename TypeParam::Kind>(1);
        ASSERT_TRUE(piece);
        const std::string call = c.call;
        if (call == "GiveUpSlot") {
            box->GiveUpSlot(*piece);
            box->GiveUpSlot(*piece);
        } else if (call == "ForgetEntry") {
            box->ForgetEntry(*piece);
            box->ForgetEntry(*piece);
        } else {
            box->CloseGap();
            // Dropped at the tray's left edge, inside its first cell.
            piece->transform()->SetPosition(
                box->scroller->scrollRect()->content()->TransformPoint({this->SlotX(0), 0, 0}));
            box->TakeBack(*piece);
        }
        EXPECT_EQ(box->hasReservation(), c.keepsReservation);
        EXPECT_EQ(box->dragInIndex(), -1);
        EXPECT_EQ(this->IndexOf(t), c.index);
        EXPECT_EQ(this->AllCount(t), c.index >= 0 ? 1 : 0);
        EXPECT_EQ(int(this->curr().size()), c.index >= 0 ? n : n - 1);
        this->Leave();
        this->frames_.Step();
    }
}

// A piece is pulled out of a cell shown on screen only, and only while no other is out.
TYPED_TEST(TrayBoxKindsTest, APullOutNeedsACellOnScreenAndNoOtherPieceOut) {
    using Kind = typename TypeParam::Kind;
    auto* box = this->Build();
    ASSERT_TRUE(box);
    const int n = int(this->curr().size());
    int offScreen = -1;
    for (int i = 0; i < n && offScreen < 0; ++i)
        if (!box->VisibleCell(i)) offScreen = i;
    ASSERT_GE(offScreen, 1) << "the tray lists more than it shows";
    EXPECT_EQ(PullOutOfTray<Kind>(-1), nullptr);
    EXPECT_EQ(PullOutOfTray<Kind>(n), nullptr) << "past the list";
    EXPECT_EQ(PullOutOfTray<Kind>(offScreen), nullptr) << "index " << offScreen << " is off screen";
    EXPECT_NE(PullOutOfTray<Kind>(0), nullptr);
    EXPECT_EQ(PullOutOfTray<Kind>(offScreen - 1), nullptr) << "one piece out at a time";
}

// The finger on a cell: the pulled piece and its cell are held by the gesture on the tray's own
// kind (never the other's) while the finger is down, kept to its cell's x inside the band, and let
// go with the finger.
TYPED_TEST(TrayBoxKindsTest, TheGestureHoldsThePulledPieceOnItsKindUntilTheFingerLifts) {
    using PieceType = typename TypeParam::Kind::PieceType;
    auto* box = this->Build();
    ASSERT_TRUE(box);
    const size_t inTray = this->curr().size();
    const DragGesture& gesture = DragGesture::Current();
    const KindGesture<PieceType>& held = gesture.Of<PieceType>();
    const KindGesture<typename TypeParam::Other>& other = gesture.Of<typename TypeParam::Other>();
    const Vector2 at = this->ScreenOf(box->VisibleCell(1)->transform());
    this->Finger(at, true);
    this->Finger(at + Vector2(0, 60), true);
    this->frames_.StepSeconds(0.25f);
    ASSERT_TRUE(held.Dragged) << "60 units up pulls the piece out";
    EXPECT_EQ(held.DraggedIndex, 1);
    EXPECT_TRUE(held.LockX) << "still inside the band";
    EXPECT_TRUE(held.AllIn);
    EXPECT_TRUE(gesture.CheckCenter) << "a drag from the tray tests the band at the piece's centre";
    EXPECT_FALSE(other.Dragged || other.LockX || other.AllIn) << "the other kind holds nothing";
    this->Finger(at + Vector2(0, 60), false);
    this->frames_.StepSeconds(1.0f);
    EXPECT_FALSE(held.Dragged);
    EXPECT_EQ(held.DraggedIndex, -1);
    EXPECT_FALSE(held.LockX);
    EXPECT_FALSE(held.AllIn);
    EXPECT_EQ(this->curr().size(), inTray) << "let go over its cell: back in the tray";
}

// Whether a dragged piece is over the tray is told by the point it is held by, the tray band's
// top widened by half the kind's height: a grid cell's, a shaped piece's own rectangle. Asking
// changes nothing.
TYPED_TEST(TrayBoxKindsTest, TheDropTestAddsHalfTheKindsHeight) {
    auto* box = this->Build();
    ASSERT_TRUE(box);
    auto* p = PullOutOfTray<typename TypeParam::Kind>(0);
    ASSERT_TRUE(p && p->RectParent);
    LevelGameData* lv = this->level();
    ASSERT_NE(p->RectParent.get(), lv->ScaleRoot.get()) << "lifted into the drag layer";
    const float boardScale = lv->ScaleTarget ? lv->ScaleTarget->localScale().x : 1.0f;
    const float cellHalf = lv->PieceSize.y * 0.5f * boardScale;
    float half = cellHalf;
    if constexpr (TypeParam::kShaped) {
        half = p->GetRectTransSize().y * 0.5f * boardScale;
        ASSERT_GT(std::abs(half - cellHalf), 4.0f) << "the fixture tells the two apart";
    }
    const float limit = box->rectBox->rect().height * 0.5f + half;
    struct Case {
        float y;
        bool inBox;
    } cases[] = {{limit - 2, true}, {limit + 2, false}};
    DragGesture::Current().CheckCenter = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        p->LevelData->PieceState = int(PieceStateID::Drag);
        p->RectParent->SetPosition(box->rectBox->TransformPoint({0, c.y, 0}));
        EXPECT_EQ(box->IsOverTray(*p), c.inBox);
        EXPECT_EQ(p->LevelData->PieceState, int(PieceStateID::Drag)) << "the question changes nothing";
    }
}

// A free hint takes the first tray entry off both lists and sends its piece home, keyed by the
// kind's key; only the kind's own hinted piece is set.
TYPED_TEST(TrayBoxKindsTest, TheHintTakesTheFirstTrayEntryAndSetsOnlyItsKindsHintedPiece) {
    ASSERT_TRUE(this->Build());
    LevelGameData* lv = this->level();
    const auto t = traytools::CopyTemplate(this->curr().front());
    const Vector2 key = TraySteps<typename TypeParam::Kind>::KeyOf(t);
    const size_t before = this->curr().size();
    EventManager::Instance().FireValueEvent(EventName::HintPiece, HintData{});
    EXPECT_EQ(this->IndexOf(t), -1);
    EXPECT_EQ(this->curr().size(), before - 1);
    EXPECT_EQ(this->AllCount(t), 0);
    auto* found = TraySteps<typename TypeParam::Kind>::Table(*lv)->find(key);
    ASSERT_TRUE(found && found->get());
    EXPECT_EQ(TypeParam::Put(*lv), found->get());
    EXPECT_EQ(lv->CurrPiecePos, key);
    EXPECT_FALSE(TypeParam::PutOther(*lv));
    // The grid's hinted piece is also the put-back border piece; the shaped hint puts none back.
    if constexpr (TypeParam::kShaped) {
        EXPECT_FALSE(lv->PutBackBorderPiece);
    } else {
        EXPECT_EQ(lv->PutBackBorderPiece.get(), found->get());
    }
    this->frames_.StepSeconds(3.0f);
    EXPECT_EQ(found->get()->LevelData->PieceState, int(PieceStateID::Complete)) << "it flew home";
}


// Mended: an empty-tray hint once could take the piece under the player's finger. Every piece is
// on the board, the first candidate in table order being dragged, the next one loose and the rest
// home: the hint takes the loose one and leaves the dragged one to the finger. (The shaped frame
// pieces are no candidates: they start placed.)
TYPED_TEST(TrayBoxKindsTest, AnEmptyTrayHintNeverTakesThePieceUnderTheFinger) {
    ASSERT_TRUE(this->Build(/*allLoose=*/true));
    ASSERT_TRUE(this->curr().empty());
    LevelGameData* lv = this->level();
    using PieceType = typename TypeParam::Kind::PieceType;
    std::vector<PieceType*> candidates;
    for (auto& [key, ref] : *TraySteps<typename TypeParam::Kind>::Table(*lv)) {
        PieceType* p = ref.get();
        if (!p) continue;
        const bool candidate = !TypeParam::kShaped || !p->TemplateData.IsBorder();
        if (candidate && candidates.size() < 2)
            candidates.push_back(p);
        else
            p->LevelData->PieceState = int(PieceStateID::Complete);
    }
    ASSERT_EQ(candidates.size(), 2u);
    candidates[0]->LevelData->PieceState = int(PieceStateID::Drag);
    EventManager::Instance().FireValueEvent(EventName::HintPiece, HintData{});
    EXPECT_EQ(TypeParam::Put(*lv), candidates[1]);
    EXPECT_EQ(lv->CurrPiecePos, candidates[1]->Key());
    EXPECT_FALSE(TypeParam::PutOther(*lv));
    EXPECT_EQ(candidates[0]->LevelData->PieceState, int(PieceStateID::Drag)) << "left to the finger";
}

}  // namespace
}  // namespace tessavel
